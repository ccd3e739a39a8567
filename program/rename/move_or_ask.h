// A move of the batch, and the box for a failed one: the system's text for
// the error, with Cancel, Try Again and Continue.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "rename_context.h"

namespace norvalex {

// The system's text for `error` (default language); the error number when the
// system has no text for it.
std::wstring SystemErrorText(DWORD error);

enum class MoveOutcome { Moved, Skipped, Cancelled };

// Moves (renames) `from` to `to`, never over an existing target. `newName` is
// the name the entry gets there: one that fails IsValidFileName is never
// handed to the system (it could lead out of the folder or be stored under
// another name) and fails like a move the system refuses with
// ERROR_INVALID_NAME. On failure the user chooses: Try Again repeats the
// move, Continue skips the file, Cancel asks for a roll-back. A box that
// cannot be shown skips the file. The context's dialogs may stop the batch
// before the move (as Cancel does); the move is then not made.
MoveOutcome MoveOrAsk(const RenameContext& context, const std::wstring& from,
                      const std::wstring& to, std::u16string_view newName);

}  // namespace norvalex
