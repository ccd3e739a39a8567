#include <string>
#include <vector>

#include "journal_contents.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"
#include "restore_moves.h"
#include "undo_last_rename.h"
#include "unique_subfolder.h"
#include "wide_path.h"

namespace norvalex {
namespace {

enum class Outcome { Corrupt, Done, NoSubfolder, StoreLocked };

// Text `id` with its "%s" replaced by `value`.
std::wstring FormatText(UINT id, const std::wstring& value) {
    std::wstring text = LoadText(id);
    const std::size_t at = text.find(L"%s");
    if (at != std::wstring::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// The end of every run that got past the question: refreshLocked is cleared
// once the main window has finished its start-up, also when an exception
// (out of memory) leaves the run.
class UnlockWhenReady {
public:
    explicit UnlockWhenReady(const RenameContext& context) : context_(context) {}
    ~UnlockWhenReady() {
        if (context_.settings.ready) {
            context_.refreshLocked = false;
        }
    }
    UnlockWhenReady(const UnlockWhenReady&) = delete;
    UnlockWhenReady& operator=(const UnlockWhenReady&) = delete;

private:
    const RenameContext& context_;
};

// Takes the journal out of the store, then moves the files back. The
// journal leaves the store first: one that cannot leave it would be
// replayed by the next Undo, so then nothing moves at all.
Outcome MoveBack(const JournalContents& contents, bool& allMoved) {
    std::u16string tempName;
    if (!CreateUniqueSubfolder(contents.folder, tempName)) {
        return Outcome::NoSubfolder;  // the journal stays for a later try
    }
    if (!ShiftAfterUndo()) {
        RemoveDirectoryW(WidePtr(contents.folder + tempName));
        return Outcome::StoreLocked;
    }
    allMoved = RestoreMoves(contents.folder, contents.moves, tempName);
    return Outcome::Done;
}

}  // namespace

JournalState ReadNewestJournal(JournalContents& contents) {
    UndoJournal journal;
    if (!journal.Open(kNewestJournal, false, true)) {
        return JournalState::Corrupt;
    }
    const JournalState state = ReadJournalContents(journal, contents);
    // A folder that is not absolute would make every name relative to
    // whatever the current directory is.
    return IsJournalFolder(contents.folder) ? state : JournalState::Corrupt;
}

void UndoLastRename(const RenameContext& context) {
    if (CountUndoJournals() == 0) {
        return;
    }
    CAppSettings& settings = context.settings;
    JournalContents contents;
    const bool readable = ReadNewestJournal(contents) != JournalState::Corrupt;
    if (readable && settings.ConfirmUndo &&
        AppMessageBox(context.owner, FormatText(IDS_CONFIRM_UNDO, ToWide(contents.folder)),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;  // the store and the files stay as they are
    }
    Outcome outcome = Outcome::Corrupt;
    bool allMoved = false;
    {
        UnlockWhenReady unlock(context);
        if (readable) {
            context.refreshLocked = true;
            outcome = MoveBack(contents, allMoved);
        }
    }
    switch (outcome) {
        case Outcome::Corrupt:
            ShiftAfterUndo();
            AppMessageBox(context.owner, IDS_UNDO_CORRUPT, MB_OK | MB_ICONERROR);
            return;
        case Outcome::StoreLocked:
            AppMessageBox(context.owner, IDS_UNDO_WRITE_FAILED, MB_OK | MB_ICONERROR);
            return;
        case Outcome::Done:
        case Outcome::NoSubfolder:
            break;
    }
    AppMessageBox(context.owner, allMoved ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
                  MB_OK | (allMoved ? MB_ICONINFORMATION : MB_ICONWARNING));
    if (contents.folder == FromWide(settings.LastPath)) {
        RefreshFileLists(context.currentNames, context.previewNames, context.host, true);
    }
}

bool OfferInterruptedUndo(const RenameContext& context) {
    JournalContents contents;
    if (ReadNewestJournal(contents) != JournalState::Interrupted ||
        AppMessageBox(context.owner, FormatText(IDS_INTERRUPTED_BATCH, ToWide(contents.folder)),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    // The user has just answered; the undo does not ask again.
    const bool confirmUndo = context.settings.ConfirmUndo;
    context.settings.ConfirmUndo = false;
    UndoLastRename(context);
    context.settings.ConfirmUndo = confirmUndo;
    return true;
}

}  // namespace norvalex
