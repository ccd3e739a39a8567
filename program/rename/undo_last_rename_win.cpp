#include <algorithm>
#include <string>
#include <vector>

#include "file_ops.h"
#include "file_places.h"
#include "format_text.h"
#include "journal_contents.h"
#include "journal_notes.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "journal_writer.h"
#include "language.h"
#include "resource.h"
#include "restore_moves.h"
#include "undo_last_rename.h"
#include "unique_subfolder.h"
#include "wide_path.h"

namespace norvalex {
namespace {

enum class Outcome { Corrupt, Done, NoSubfolder, StoreLocked, Stopped };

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

bool FolderExists(const std::u16string& folder) {
    const DWORD attributes = GetFileAttributesW(SystemPath(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What the restores of a journal's folders came to together.
struct TreeResult {
    bool allRestored = true;
    // Some restore could not make its subfolder, and none could: nothing moved.
    bool noSubfolder = false;
    bool leftInSubfolder = false;
    bool stopped = false;
};

// Takes back the records of every folder a journal names, the shallower
// folders first (SplitByFolder), each restore announced in `journal`. A
// folder that is not there (its parent could not get its old name back)
// keeps its records for a later Undo when they name a subfolder.
TreeResult RestoreTree(const RenameContext& context, const JournalContents& contents,
                       JournalState state, JournalWriter& journal) {
    const std::vector<FolderRecords> folders = SplitByFolder(contents.moves);
    const bool tree = folders.size() > 1 || !folders.front().folder.empty();
    if (tree) {
        // As many files as the records name: those already home do not
        // move, so the bar may end short of its end.
        std::size_t files = 0;
        for (const FolderRecords& folder : folders) {
            files += PlaceFiles(folder.records, true, [](const std::u16string&) {
                         return false;
                     }).files.size();
        }
        BeginTreeRun(context.progress, RunActivity::Undoing, files);
    }
    TreeResult total;
    int tried = 0;
    int made = 0;  // restores that made their subfolder
    for (const FolderRecords& folder : folders) {
        const std::u16string base =
            folder.folder.empty() ? contents.folder : contents.folder + folder.folder + u"\\";
        if (!folder.safe || (tree && !FolderExists(base))) {
            const FilePlaces places =
                PlaceFiles(folder.records, true, [](const std::u16string&) { return false; });
            total.allRestored = total.allRestored && places.files.empty();
            total.leftInSubfolder =
                total.leftInSubfolder || (folder.safe && !places.subfolders.empty());
            continue;
        }
        const FolderNames names(base, context.progress);
        const FilePlaces places =
            PlaceFiles(folder.records, state == JournalState::Finished || !folder.holdsLast,
                       [&names](const std::u16string& name) { return names.Holds(name); });
        if (tree && places.files.empty() && places.subfolders.empty()) {
            continue;  // nothing of this folder to take back or to clear
        }
        ++tried;
        const RestoreResult result =
            RestoreFiles(base, places, names, journal,
                         [&context] {
                             ShowRenameMessage(context, RenameMessage::JournalWriteFailed,
                                               IDS_UNDO_WRITE_FAILED, MB_OK | MB_ICONERROR);
                         },
                         context.progress, RunActivity::Undoing, {folder.folder, tree});
        total.allRestored = total.allRestored && result.allRestored;
        made += result.noSubfolder ? 0 : 1;
        total.leftInSubfolder = total.leftInSubfolder || result.leftInSubfolder ||
                                (tree && result.noSubfolder && !places.subfolders.empty());
        if (result.stopped) {
            total.stopped = true;
            break;
        }
    }
    total.noSubfolder = tried > 0 && made == 0;
    return total;
}

// Moves the files back, recording every move in the journal itself before
// it is made (an undo section after its records), and takes the journal out
// of the store only once no file is left inside a subfolder of it: an undo
// stopped by the user (or by a crash) is finished from the same journal by
// the next Undo.
Outcome MoveBack(const RenameContext& context, const JournalContents& contents, JournalState state,
                 bool& allMoved, bool& stayed) {
    if (!FolderExists(contents.folder)) {
        return Outcome::NoSubfolder;  // the journal stays for a later try
    }
    JournalWriter journal;
    if (!journal.Continue(kNewestJournal)) {
        return Outcome::StoreLocked;  // no move is made that no journal records
    }
    const TreeResult result = RestoreTree(context, contents, state, journal);
    allMoved = result.allRestored;
    if (result.stopped) {
        // Unfinished, as after a crash: the next Undo, or the offer at the
        // next start, finishes it.
        journal.Suspend();
        return Outcome::Stopped;
    }
    if (result.noSubfolder) {
        // The journal is left as finished, or as unfinished, as it was.
        if (journal.HadTrailer()) {
            journal.Close();
        } else {
            journal.Discard();
        }
        return Outcome::NoSubfolder;
    }
    journal.Close();
    // When it cannot leave, the journal that says the files are back stays,
    // and a later Undo finds nothing left to move.
    stayed = !result.leftInSubfolder && !ShiftAfterUndo();
    return Outcome::Done;
}

bool UndoWasBegun(const JournalContents& contents) {
    return std::any_of(contents.moves.begin(), contents.moves.end(), [](const JournalMove& move) {
        return ReadNote(move).kind == NoteKind::Undo;
    });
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
    RepairStore();
    JournalContents contents;
    const JournalState state = ReadNewestJournal(contents);
    const bool readable = state != JournalState::Corrupt;
    if (readable && settings.ConfirmUndo &&
        ShowRenameMessage(context, RenameMessage::ConfirmUndo,
                          FormatText(IDS_CONFIRM_UNDO, ToWide(contents.folder)),
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;  // the store and the files stay as they are
    }
    Outcome outcome = Outcome::Corrupt;
    bool allMoved = false;
    bool stayed = false;
    {
        UnlockWhenReady unlock(context);
        if (readable) {
            context.refreshLocked = true;
            outcome = MoveBack(context, contents, state, allMoved, stayed);
        }
    }
    switch (outcome) {
        case Outcome::Corrupt:
            DropCorruptNewest();
            ShowRenameMessage(context, RenameMessage::UndoCorrupt, IDS_UNDO_CORRUPT,
                              MB_OK | MB_ICONERROR);
            return;
        case Outcome::StoreLocked:
            ShowRenameMessage(context, RenameMessage::JournalWriteFailed, IDS_UNDO_WRITE_FAILED,
                              MB_OK | MB_ICONERROR);
            return;
        case Outcome::Stopped:
            ShowRenameMessage(context, RenameMessage::UndoStopped, IDS_UNDO_STOPPED,
                              MB_OK | MB_ICONINFORMATION);
            break;
        case Outcome::Done:
        case Outcome::NoSubfolder:
            ShowRenameMessage(context,
                              allMoved ? RenameMessage::UndoDone : RenameMessage::UndoIncomplete,
                              allMoved ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
                              MB_OK | (allMoved ? MB_ICONINFORMATION : MB_ICONWARNING));
            if (stayed) {
                ShowRenameMessage(context, RenameMessage::JournalWriteFailed, IDS_UNDO_WRITE_FAILED,
                                  MB_OK | MB_ICONERROR);
            }
            break;
    }
    CloseProgress(context.progress);
    if (contents.folder == FromWide(settings.LastPath)) {
        RefreshFileLists(context.currentNames, context.previewNames, context.host, true,
                         context.progress);
    }
}

bool OfferInterruptedUndo(const RenameContext& context) {
    RepairStore();
    JournalContents contents;
    if (ReadNewestJournal(contents) != JournalState::Interrupted ||
        ShowRenameMessage(
            context, RenameMessage::InterruptedBatch,
            FormatText(UndoWasBegun(contents) ? IDS_INTERRUPTED_UNDO : IDS_INTERRUPTED_BATCH,
                       ToWide(contents.folder)),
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
