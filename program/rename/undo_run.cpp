#include "undo_run.h"

#include <algorithm>
#include <vector>

#include "file_places.h"
#include "journal_notes.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "journal_writer.h"
#include "restore_moves.h"

namespace norvalex {
namespace {

enum class Outcome { Done, NoSubfolder, StoreLocked, Stopped, JournalStopped, NothingMoved };

bool FolderExists(FileSystem& fs, const std::u16string& folder) {
    FsEntry entry;
    return fs.Look(folder, entry) && entry.folder;
}

// What the restores of a journal's folders came to together.
struct TreeResult {
    bool allRestored = true;
    // Some restore could not make its subfolder, and none could: nothing moved.
    bool noSubfolder = false;
    bool leftInSubfolder = false;
    bool stopped = false;
    bool journalStopped = false;
    bool nothingMoved = true;
    bool blocked = false;
};

class UndoRun {
public:
    UndoRun(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress)
        : fs_(fs), dialogs_(dialogs), progress_(progress) {}

    Outcome MoveBack(const JournalContents& contents, JournalState state, bool& allMoved,
                     bool& stayed);

private:
    TreeResult RestoreTree(const JournalContents& contents, JournalState state,
                           JournalWriter& journal);

    FileSystem& fs_;
    RunDialogs& dialogs_;
    RunProgress* progress_;
};

// Takes back the records of every folder a journal names, the shallower
// folders first (SplitByFolder), each restore announced in `journal`. A
// folder that is not there (its parent could not get its old name back)
// keeps its records for a later Undo when they name a subfolder.
TreeResult UndoRun::RestoreTree(const JournalContents& contents, JournalState state,
                                JournalWriter& journal) {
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
        BeginTreeRun(progress_, RunActivity::Undoing, files);
    }
    const RestoreRun restore{fs_, journal,
                             [this] { dialogs_.Ask({RenameMessage::JournalWriteFailed}); },
                             progress_, RunActivity::Undoing};
    TreeResult total;
    int tried = 0;
    int made = 0;  // restores that made their subfolder
    for (const FolderRecords& folder : folders) {
        const std::u16string base =
            folder.folder.empty() ? contents.folder : contents.folder + folder.folder + u"\\";
        if (!folder.safe || (tree && !FolderExists(fs_, base))) {
            const FilePlaces places =
                PlaceFiles(folder.records, true, [](const std::u16string&) { return false; });
            total.allRestored = total.allRestored && places.files.empty();
            total.leftInSubfolder =
                total.leftInSubfolder || (folder.safe && !places.subfolders.empty());
            continue;
        }
        const FolderNames names(fs_, base, progress_);
        const FilePlaces places =
            PlaceFiles(folder.records, state == JournalState::Finished || !folder.holdsLast,
                       [&names](const std::u16string& name) { return names.Holds(name); });
        if (tree && places.files.empty() && places.subfolders.empty()) {
            continue;  // nothing of this folder to take back or to clear
        }
        ++tried;
        const RestoreResult result =
            RestoreFiles(restore, base, places, names, {folder.folder, tree});
        total.allRestored = total.allRestored && result.allRestored;
        made += result.noSubfolder ? 0 : 1;
        total.leftInSubfolder = total.leftInSubfolder || result.leftInSubfolder ||
                                (tree && result.noSubfolder && !places.subfolders.empty());
        total.nothingMoved = total.nothingMoved && result.nothingMoved;
        total.blocked = total.blocked || result.blocked;
        if (result.stopped || result.journalStopped) {
            total.stopped = result.stopped;
            total.journalStopped = result.journalStopped;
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
Outcome UndoRun::MoveBack(const JournalContents& contents, JournalState state, bool& allMoved,
                          bool& stayed) {
    if (!FolderExists(fs_, contents.folder)) {
        return Outcome::NoSubfolder;  // the journal stays for a later try
    }
    JournalWriter journal;
    if (!journal.Continue(fs_, kNewestJournal)) {
        return Outcome::StoreLocked;  // no move is made that no journal records
    }
    const TreeResult result = RestoreTree(contents, state, journal);
    allMoved = result.allRestored;
    if (result.stopped || result.journalStopped) {
        // Unfinished, as after a crash: the next Undo, or the offer at the
        // next start, finishes it.
        journal.Suspend();
        return result.stopped ? Outcome::Stopped : Outcome::JournalStopped;
    }
    if (result.noSubfolder || (result.nothingMoved && result.blocked)) {
        // The journal is left as finished, or as unfinished, as it was.
        if (journal.HadTrailer()) {
            journal.Close();
        } else {
            journal.Discard();
        }
        return result.noSubfolder ? Outcome::NoSubfolder : Outcome::NothingMoved;
    }
    journal.Close();
    // When it cannot leave, the journal that says the files are back stays,
    // and a later Undo finds nothing left to move.
    stayed = !result.leftInSubfolder && !ShiftAfterUndo(fs_);
    return Outcome::Done;
}

bool UndoWasBegun(const JournalContents& contents) {
    return std::any_of(contents.moves.begin(), contents.moves.end(), [](const JournalMove& move) {
        return ReadNote(move).kind == NoteKind::Undo;
    });
}

// The undo of the newest journal, the store locked by the caller and
// repaired; `contents` and `state` as ReadNewestJournal gave them.
UndoReport UndoRead(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress,
                    const JournalContents& contents, JournalState state, bool confirm) {
    UndoReport report{UndoEnd::Ran, contents.folder};
    if (state == JournalState::Unreadable) {
        // It stays: nothing is known of what it holds, and it may read later.
        dialogs.Ask({RenameMessage::UndoUnreadable});
        report.end = UndoEnd::Failed;
        return report;
    }
    if (state == JournalState::Corrupt) {
        DropCorruptNewest(fs);
        dialogs.Ask({RenameMessage::UndoCorrupt});
        report.end = UndoEnd::Corrupt;
        return report;
    }
    if (confirm && dialogs.Ask({RenameMessage::ConfirmUndo, contents.folder}) != RunAnswer::Ok) {
        report.end = UndoEnd::Refused;  // the store and the files stay as they are
        return report;
    }
    bool allMoved = false;
    bool stayed = false;
    dialogs.MovesBegin();
    const Outcome outcome =
        UndoRun(fs, dialogs, progress).MoveBack(contents, state, allMoved, stayed);
    dialogs.MovesEnd();
    switch (outcome) {
        case Outcome::StoreLocked:
            dialogs.Ask({RenameMessage::JournalWriteFailed});
            report.end = UndoEnd::Failed;
            return report;
        case Outcome::Stopped:
            dialogs.Ask({RenameMessage::UndoStopped});
            break;
        case Outcome::JournalStopped:
        case Outcome::Done:
        case Outcome::NoSubfolder:
        case Outcome::NothingMoved:
            dialogs.Ask({allMoved ? RenameMessage::UndoDone : RenameMessage::UndoIncomplete});
            if (stayed) {
                dialogs.Ask({RenameMessage::JournalWriteFailed});
            }
            break;
    }
    return report;
}

}  // namespace

JournalState ReadNewestJournal(FileSystem& fs, JournalContents& contents) {
    std::unique_ptr<JournalStream> stream = fs.Open(kNewestJournal, OpenMode::Read);
    if (!stream) {
        return JournalState::Unreadable;
    }
    UndoJournal journal;
    if (!journal.Attach(kNewestJournal, false, std::move(stream), true)) {
        return journal.ReadFailed() ? JournalState::Unreadable : JournalState::Corrupt;
    }
    const JournalState state = ReadJournalContents(journal, contents);
    if (state == JournalState::Unreadable) {
        return state;
    }
    // A folder that is not absolute would make every name relative to
    // whatever the current directory is.
    return IsJournalFolder(contents.folder) ? state : JournalState::Corrupt;
}

UndoReport UndoNewest(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress, bool confirm) {
    if (CountUndoJournals(fs) == 0) {
        return {};
    }
    const std::unique_ptr<StoreLock> lock = LockUndoStore(fs);
    if (!lock) {
        dialogs.Ask({RenameMessage::StoreBusy});
        return {UndoEnd::Busy, {}};
    }
    RepairStore(fs);
    JournalContents contents;
    const JournalState state = ReadNewestJournal(fs, contents);
    return UndoRead(fs, dialogs, progress, contents, state, confirm);
}

UndoReport OfferInterruptedUndo(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress) {
    if (CountUndoJournals(fs) == 0) {
        return {};
    }
    const std::unique_ptr<StoreLock> lock = LockUndoStore(fs);
    if (!lock) {
        dialogs.Ask({RenameMessage::StoreBusy});
        return {UndoEnd::Busy, {}};
    }
    RepairStore(fs);
    JournalContents contents;
    const JournalState state = ReadNewestJournal(fs, contents);
    if (state != JournalState::Interrupted) {
        return {};
    }
    if (dialogs.Ask({RenameMessage::InterruptedBatch, contents.folder, 0,
                     UndoWasBegun(contents)}) != RunAnswer::Yes) {
        return {UndoEnd::Refused, contents.folder};
    }
    // The user has just answered; the undo does not ask again.
    return UndoRead(fs, dialogs, progress, contents, state, false);
}

}  // namespace norvalex
