// A move of the batch, and the question on a failed one: the system's text
// for the error, with Cancel, Try Again and Continue.
#pragma once

#include <string>
#include <string_view>

#include "file_system.h"
#include "run_dialogs.h"

namespace norvalex {

enum class MoveOutcome { Moved, Skipped, Cancelled };

// Moves (renames) `from` to `to`, never over an existing target. `newName` is
// the name the entry gets there: one that fails IsValidFileName is never
// handed to the system (it could lead out of the folder or be stored under
// another name) and fails like a move the system refuses with
// ERROR_INVALID_NAME. On failure the user chooses: Try Again repeats the
// move, Continue skips the file, Cancel asks for a roll-back. The dialogs
// may stop the batch before the move (as Cancel does); the move is then not
// made.
MoveOutcome MoveOrAsk(FileSystem& fs, RunDialogs& dialogs, const std::u16string& from,
                      const std::u16string& to, std::u16string_view newName);

}  // namespace norvalex
