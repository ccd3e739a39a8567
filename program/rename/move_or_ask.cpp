/*
 * Runs the same move-or-ask loop as the Windows build, written against FileSystem and RunDialogs.
 * An invalid name fails with fs_error::kInvalidName and never reaches fs.Move.
 */
#include "move_or_ask.h"

#include "file_name_check.h"

namespace norvalex {

MoveOutcome MoveOrAsk(FileSystem& fs, RunDialogs& dialogs, const std::u16string& from,
                      const std::u16string& to, std::u16string_view newName) {
    if (!dialogs.BeforeMove(from, to)) {
        return MoveOutcome::Cancelled;
    }
    for (;;) {
        const bool validName = IsValidFileName(newName);
        if (validName && fs.Move(from, to)) {
            return MoveOutcome::Moved;
        }
        const std::uint32_t error = validName ? fs.LastError() : fs_error::kInvalidName;
        const RunAnswer answer = dialogs.Ask({RenameMessage::MoveFailed, {}, error});
        if (answer == RunAnswer::Cancel) {
            return MoveOutcome::Cancelled;
        }
        // Any answer other than Cancel or TryAgain skips the file.
        if (answer != RunAnswer::TryAgain) {
            return MoveOutcome::Skipped;
        }
    }
}

}  // namespace norvalex
