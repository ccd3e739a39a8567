#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "file_name_check.h"
#include "file_ops.h"
#include "format_text.h"
#include "journal_contents.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "journal_writer.h"
#include "move_or_ask.h"
#include "perform_rename.h"
#include "resource.h"
#include "restore_moves.h"
#include "run_progress.h"
#include "undo_journal.h"
#include "unique_subfolder.h"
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

// Where a chosen file is: the run's own knowledge of every move it made,
// which a roll-back uses whatever became of the journals.
enum class RowState { NotMoved, InSubfolder, Back };

struct ChosenRow {
    std::u16string oldName;
    std::u16string newName;
    RowState state = RowState::NotMoved;
};

// The selected rows in list order, or every row when none is selected.
std::vector<ChosenRow> ChooseRows(const FileList& current, const FileList& preview) {
    const int rows = std::min(current.RowCount(), preview.RowCount());
    std::vector<ChosenRow> chosen;
    auto choose = [&](int row) {
        chosen.push_back({current.Entry(row).name, preview.Entry(row).name});
    };
    const std::vector<int> selected = current.SelectedRows();
    if (selected.empty()) {
        for (int row = 0; row < rows; ++row) choose(row);
    }
    for (int row : selected) {
        if (row < rows) choose(row);
    }
    return chosen;
}

// One run of the batch, from the temporary subfolder to the store of its
// journal; the caller does what every run ends with.
class BatchRun {
public:
    BatchRun(const RenameContext& context, std::vector<ChosenRow> chosen)
        : context_(context),
          chosen_(std::move(chosen)),
          folder_(FromWide(context.settings.LastPath)) {}

    void Run();
    // The temporary subfolder, when one was made: removed unless something
    // was left in it.
    void RemoveTempFolder() const;

private:
    bool OpenJournals();
    bool StageOne();
    bool StageTwo();
    void StoreJournals();
    void KeepWorkingJournal();
    void RollBack();
    void DropJournals();
    void ReportJournalError() const;
    std::wstring InFolder(const std::u16string& name) const { return ToWide(folder_ + name); }
    std::wstring InTempFolder(const std::u16string& name) const {
        return ToWide(folder_ + tempName_ + u"\\" + name);
    }
    std::u16string Journalled(const std::u16string& name) const { return tempName_ + u"\\" + name; }
    // Old name -> where the file is now, for every file the batch moved.
    std::vector<JournalMove> MovesMade() const;

    // Reports the first failed write of `journal`: once per journal, since
    // the user knows of the later ones then.
    void Announce(JournalWriter& journal) const {
        if (journal.TakeFailure()) {
            ReportJournalError();
        }
    }

    const RenameContext& context_;
    std::vector<ChosenRow> chosen_;
    std::u16string folder_;
    JournalWriter working_;
    JournalWriter final_;
    std::u16string tempName_;
};

void BatchRun::Run() {
    // Nothing is touched until the subfolder exists and the store has made
    // room: either failure leaves the store and the files as they were.
    if (!CreateUniqueSubfolder(folder_, tempName_)) {
        tempName_.clear();
        ShowRenameMessage(context_, RenameMessage::NoSubfolder, SystemErrorText(GetLastError()),
                          MB_OK | MB_ICONERROR);
        return;
    }
    if (!ShiftForNewBatch()) {
        ReportJournalError();
        return;
    }
    if (!OpenJournals()) {
        DropJournals();
        return;
    }
    if (!StageOne() || !StageTwo()) {
        RollBack();
        return;
    }
    StoreJournals();
}

// The working journal records the real moves (through the temporary
// subfolder) as they happen, so that a batch stopped midway can be undone;
// the final journal records old name -> new name and becomes the stored
// journal of the batch. False: stop the batch.
bool BatchRun::OpenJournals() {
    const bool workingOpen = working_.Open(kNewestJournal, folder_);
    const bool finalOpen = final_.Open(kScratchJournal, folder_);
    if (workingOpen && finalOpen) {
        return true;
    }
    // OK goes on with renames that may not be undoable; Cancel, the default
    // button (so that Enter stops), stops before anything moves.
    return ShowRenameMessage(context_, RenameMessage::JournalOpenFailed, IDS_UNDO_WRITE_FAILED,
                             MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) == IDOK;
}

void BatchRun::ReportJournalError() const {
    ShowRenameMessage(context_, RenameMessage::JournalWriteFailed, IDS_UNDO_WRITE_FAILED,
                      MB_OK | MB_ICONERROR);
}

// Every chosen file into the temporary subfolder under its new name, a
// group of files at a time: the records of a group reach the disk before any
// of its moves, and a move that fails is noted after them. False when the
// user cancelled or stopped.
bool BatchRun::StageOne() {
    BeginStage(context_.progress, RunActivity::Renaming, 1, chosen_.size(), true);
    for (std::size_t start = 0; start < chosen_.size(); start += kMovesPerGroup) {
        const std::size_t end = std::min(chosen_.size(), start + kMovesPerGroup);
        // A name that fails the check never reaches the journal: its move
        // is refused before it is tried.
        std::vector<JournalMove> records;
        std::vector<std::size_t> recordOf(end - start, SIZE_MAX);
        for (std::size_t k = start; k < end; ++k) {
            if (IsValidFileName(chosen_[k].newName)) {
                recordOf[k - start] = records.size();
                records.push_back({chosen_[k].oldName, Journalled(chosen_[k].newName)});
            }
        }
        working_.Group(records);
        Announce(working_);
        for (std::size_t k = start; k < end; ++k) {
            ChosenRow& row = chosen_[k];
            const std::size_t record = recordOf[k - start];
            const MoveOutcome outcome =
                MoveOrAsk(context_, InFolder(row.oldName), InTempFolder(row.newName), row.newName);
            if (outcome == MoveOutcome::Moved) {
                row.state = RowState::InSubfolder;
            } else if (record != SIZE_MAX) {
                working_.Failed(record);
            }
            if (outcome == MoveOutcome::Cancelled ||
                StopAsked(context_.progress, k + 1, row.oldName)) {
                // The records of the rows after this one were never tried.
                std::size_t untried = 0;
                for (std::size_t done = start; done <= k; ++done) {
                    untried += recordOf[done - start] != SIZE_MAX ? 1 : 0;
                }
                working_.NeverTried(untried);
                return false;
            }
        }
    }
    return true;
}

// Everything in the temporary subfolder back into the folder, in the order
// the file system lists it, a group at a time like the first stage. False
// when the user cancelled or stopped.
bool BatchRun::StageTwo() {
    std::unordered_map<std::u16string, ChosenRow*> byNewName;
    for (ChosenRow& row : chosen_) {
        if (row.state == RowState::InSubfolder) {
            byNewName[row.newName] = &row;
        }
    }
    const std::vector<std::u16string> names = EntriesOf(folder_ + tempName_ + u"\\");
    BeginStage(context_.progress, RunActivity::Renaming, 2, names.size(), true);
    for (std::size_t start = 0; start < names.size(); start += kMovesPerGroup) {
        const std::size_t end = std::min(names.size(), start + kMovesPerGroup);
        std::vector<JournalMove> records;
        for (std::size_t k = start; k < end; ++k) {
            records.push_back({Journalled(names[k]), names[k]});
        }
        working_.Group(records);
        Announce(working_);
        for (std::size_t k = start; k < end; ++k) {
            const std::u16string& name = names[k];
            const MoveOutcome outcome =
                MoveOrAsk(context_, InTempFolder(name), InFolder(name), name);
            if (outcome != MoveOutcome::Moved) {
                // The file stays in the subfolder, where the journal will say it is.
                working_.Failed(k - start);
            } else if (const auto row = byNewName.find(name); row != byNewName.end()) {
                row->second->state = RowState::Back;
            }
            if (outcome == MoveOutcome::Cancelled || StopAsked(context_.progress, k + 1, name)) {
                working_.NeverTried(k - start + 1);
                return false;
            }
        }
    }
    return true;
}

std::vector<JournalMove> BatchRun::MovesMade() const {
    std::vector<JournalMove> moves;
    for (const ChosenRow& row : chosen_) {
        if (row.state != RowState::NotMoved) {
            moves.push_back({row.oldName, row.state == RowState::InSubfolder
                                              ? Journalled(row.newName)
                                              : row.newName});
        }
    }
    return moves;
}

// The final journal gets old name -> new name for every file the batch
// moved, in the order of the chosen rows; a file that stage 2 left in the
// subfolder is recorded where it is, so that an undo brings it back instead
// of taking the untouched file that holds its new name. When it is whole it
// replaces the working journal as the newest of the store; otherwise it goes
// (which also gives its room back to the working journal on a full disk) and
// the working journal, closed with its trailer, stands for the batch.
void BatchRun::StoreJournals() {
    for (const JournalMove& move : MovesMade()) {
        final_.Write(move.from, move.to);
    }
    const bool finalWhole = final_.Close();
    Announce(final_);
    if (finalWhole) {
        working_.Discard();
        if (!StoreAsNewest(kScratchJournal)) {
            ReportJournalError();
        }
    } else {
        DeleteFileW(WidePtr(kScratchJournal));
        KeepWorkingJournal();
    }
}

// The working journal, closed with its trailer, stands for the batch;
// without one at level 1 the older journals go back to where they were.
void BatchRun::KeepWorkingJournal() {
    if (working_.IsIntact()) {
        working_.Close();
        Announce(working_);
    } else {
        // Records were lost: the journal still says that the batch ended.
        working_.Seal();
    }
    if (!JournalExists(kNewestJournal) && !ShiftAfterUndo()) {
        ReportJournalError();
    }
}

// Cancel on a failed move, or Stop: every file the batch moved gets its old name back
// through a second fresh subfolder, from what the run knows, each move
// announced in the working journal first. The working journal leaves the
// store once nothing is left in a subfolder; otherwise it stays, so that a
// later Undo brings the rest back. Reported like an undo: 611 or 612.
void BatchRun::RollBack() {
    FilePlaces places;
    for (const JournalMove& move : MovesMade()) {
        places.files.push_back({move.from, move.to});
    }
    places.subfolders.push_back(tempName_);
    const RestoreResult result = RestoreFiles(
        folder_, places, FolderNames(folder_), working_, [this] { ReportJournalError(); },
        context_.progress, RunActivity::MovingBack);
    if (result.noSubfolder) {
        // Nothing can move back now: the batch stays recorded for a later Undo.
        StoreJournals();
    } else if (result.leftInSubfolder) {
        final_.Discard();
        DeleteFileW(WidePtr(kScratchJournal));
        KeepWorkingJournal();
    } else {
        DropJournals();
    }
    ShowRenameMessage(
        context_,
        result.allRestored ? RenameMessage::RollBackDone : RenameMessage::RollBackIncomplete,
        result.allRestored ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
        MB_OK | (result.allRestored ? MB_ICONINFORMATION : MB_ICONWARNING));
}

// A batch that ends without a journal of its own (stopped before its
// moves, or rolled back) leaves the store as it was before it.
void BatchRun::DropJournals() {
    working_.Discard();
    final_.Discard();
    if (!ShiftAfterUndo()) {
        ReportJournalError();
    }
}

void BatchRun::RemoveTempFolder() const {
    if (!tempName_.empty()) {
        RemoveDirectoryW(ToWide(folder_ + tempName_).c_str());
    }
}

}  // namespace

void PerformRename(const RenameContext& context) {
    if (context.batchRenameRunning) {
        return;
    }
    FlagGuard running(context.batchRenameRunning);
    // Locked before any box: a box runs messages, and a refresh that
    // started under it would change the preview the user is asked about.
    FlagGuard locked(context.refreshLocked);
    // A batch whose journal the undo would refuse is not begun: it could
    // never be taken back.
    const std::u16string folder = FromWide(context.settings.LastPath);
    if (context.currentNames.RowCount() > 0 && !IsUndoableFolder(folder)) {
        ShowRenameMessage(context, RenameMessage::FolderNotUndoable,
                          FormatText(IDS_FOLDER_NOT_UNDOABLE, context.settings.LastPath),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    if (context.settings.Confirm &&
        ShowRenameMessage(context, RenameMessage::ConfirmRename, IDS_CONFIRM_RENAME,
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;
    }
    WaitCursor wait;
    if (context.currentNames.RowCount() == 0) {
        return;  // nothing to do: no journal is touched, nothing is refreshed
    }
    {
        BatchRun run(context, ChooseRows(context.currentNames, context.previewNames));
        run.Run();
        run.RemoveTempFolder();
    }
    context.refreshLocked = false;
    RefreshFileLists(context.currentNames, context.previewNames, context.host, true);
}

}  // namespace norvalex
