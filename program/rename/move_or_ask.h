// A move of the batch, and the box for a failed one: the system's text for
// the error, with Cancel, Try Again and Continue.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

// The system's text for `error` (default language); the error number when the
// system has no text for it.
std::wstring SystemErrorText(DWORD error);

enum class MoveOutcome { Moved, Skipped, Cancelled };

// Moves (renames) `from` to `to`, never over an existing target. On failure
// the user chooses: Try Again repeats the move, Continue skips the file,
// Cancel asks for a roll-back. A box that cannot be shown skips the file.
MoveOutcome MoveOrAsk(HWND owner, const std::wstring& from, const std::wstring& to);

}  // namespace norvalex
