#include "file_system_win.h"
#include "undo_last_rename.h"
#include "undo_run.h"
#include "wide_path.h"

namespace norvalex {
namespace {

// What every undo that moved files (or tried) ends with: the progress goes,
// and the lists show the folder again when it is the one shown.
void EndOfUndo(const RenameContext& context, const UndoReport& report) {
    if (report.end != UndoEnd::Ran) {
        return;
    }
    CloseProgress(context.progress);
    if (report.folder == FromWide(context.settings.LastPath)) {
        RefreshFileLists(context.currentNames, context.previewNames, context.host, true,
                         context.progress);
    }
}

}  // namespace

JournalState ReadNewestJournal(JournalContents& contents) {
    return ReadNewestJournal(SystemFileSystem(), contents);
}

void UndoLastRename(const RenameContext& context) {
    ContextDialogs dialogs(context);
    const UndoReport report =
        UndoNewest(SystemFileSystem(), dialogs, context.progress, context.settings.ConfirmUndo);
    EndOfUndo(context, report);
}

bool OfferInterruptedUndo(const RenameContext& context) {
    ContextDialogs dialogs(context);
    const UndoReport report = OfferInterruptedUndo(SystemFileSystem(), dialogs, context.progress);
    EndOfUndo(context, report);
    return report.end != UndoEnd::NoJournal && report.end != UndoEnd::Refused &&
           report.end != UndoEnd::Busy;
}

}  // namespace norvalex
