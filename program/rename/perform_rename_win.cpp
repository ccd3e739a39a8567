#include <string>

#include "batch_run.h"
#include "file_system_win.h"
#include "format_text.h"
#include "journal_paths.h"
#include "perform_rename.h"
#include "resource.h"
#include "wide_path.h"

namespace norvalex {
namespace {

class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

// Clears a flag when the scope ends, whichever way it ends.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

void PerformRename(const RenameContext& context) {
    if (context.batchRenameRunning) {
        return;
    }
    FlagGuard running(context.batchRenameRunning);
    // Locked before any box: a box runs messages, and a refresh that
    // started under it would change the preview the user is asked about.
    FlagGuard locked(context.refreshLocked);
    ContextDialogs dialogs(context);
    // A batch whose journal the undo would refuse is not begun: it could
    // never be taken back.
    const std::u16string folder = FromWide(context.settings.LastPath);
    if (context.currentNames.RowCount() > 0 && !IsUndoableFolder(folder)) {
        dialogs.Ask({RenameMessage::FolderNotUndoable, folder});
        return;
    }
    std::vector<BatchFolder> chosen = ChooseRows(context.currentNames, context.previewNames);
    if (context.currentNames.RowCount() > 0 && chosen.empty()) {
        // Every chosen name stays as it is: no move, no journal.
        dialogs.Ask({RenameMessage::NothingToRename});
        return;
    }
    if (context.settings.Confirm && dialogs.Ask({RenameMessage::ConfirmRename}) != RunAnswer::Ok) {
        return;
    }
    WaitCursor wait;
    if (context.currentNames.RowCount() == 0) {
        return;  // nothing to do: no journal is touched, nothing is refreshed
    }
    RunBatch(SystemFileSystem(), dialogs, context.progress, folder, std::move(chosen));
    context.refreshLocked = false;
    CloseProgress(context.progress);
    RefreshFileLists(context.currentNames, context.previewNames, context.host, true,
                     context.progress);
}

}  // namespace norvalex
