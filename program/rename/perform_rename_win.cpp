#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "file_name_check.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "message_box.h"
#include "move_or_ask.h"
#include "perform_rename.h"
#include "resource.h"
#include "restore_moves.h"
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

// One journal of the batch. Once a record could not be written the journal
// takes no more: what follows a record cut short would be misread.
class BatchJournal {
public:
    bool Open(const char16_t* path, const std::u16string& folder) {
        intact_ = journal_.Open(path, true) && journal_.WriteFolder(folder);
        return intact_;
    }
    bool Write(const std::u16string& from, const std::u16string& to) {
        intact_ = intact_ && journal_.WriteMove(from, to);
        return intact_;
    }
    // With the trailer; false when the journal is not whole on disk.
    bool Close() {
        const bool whole = intact_ && journal_.Close();
        journal_.Discard();
        intact_ = false;
        return whole;
    }
    void Discard() {
        journal_.Discard();
        intact_ = false;
    }
    bool IsIntact() const { return intact_; }

private:
    UndoJournal journal_;
    bool intact_ = false;
};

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

    const RenameContext& context_;
    std::vector<ChosenRow> chosen_;
    std::u16string folder_;
    BatchJournal working_;
    BatchJournal final_;
    std::u16string tempName_;
};

void BatchRun::Run() {
    // Nothing is touched until the subfolder exists and the store has made
    // room: either failure leaves the store and the files as they were.
    if (!CreateUniqueSubfolder(folder_, tempName_)) {
        tempName_.clear();
        AppMessageBox(context_.owner, SystemErrorText(GetLastError()), MB_OK | MB_ICONERROR);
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
    return AppMessageBox(context_.owner, IDS_UNDO_WRITE_FAILED,
                         MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2) == IDOK;
}

void BatchRun::ReportJournalError() const {
    AppMessageBox(context_.owner, IDS_UNDO_WRITE_FAILED, MB_OK | MB_ICONERROR);
}

// Every chosen file into the temporary subfolder under its new name. False
// when the user cancelled. The record goes to the working journal before
// the move, so that a program stopped at any point leaves no moved file
// unrecorded; a move that then fails gets a second record that takes the
// first back (subfolder name -> old name: the two join into old -> old).
bool BatchRun::StageOne() {
    for (ChosenRow& row : chosen_) {
        // A name that fails the check never reaches the journal: its move
        // is refused before it is tried.
        const bool validName = IsValidFileName(row.newName);
        const bool recorded = validName && working_.Write(row.oldName, Journalled(row.newName));
        if (validName && !recorded) {
            ReportJournalError();
        }
        const MoveOutcome outcome = MoveOrAsk(context_.owner, InFolder(row.oldName),
                                              InTempFolder(row.newName), row.newName);
        if (outcome == MoveOutcome::Moved) {
            row.state = RowState::InSubfolder;
        } else if (recorded && !working_.Write(Journalled(row.newName), row.oldName)) {
            ReportJournalError();
        }
        if (outcome == MoveOutcome::Cancelled) {
            return false;
        }
    }
    return true;
}

// Everything in the temporary subfolder back into the folder, in the order
// the file system lists it. False when the user cancelled.
bool BatchRun::StageTwo() {
    std::unordered_map<std::u16string, ChosenRow*> byNewName;
    for (ChosenRow& row : chosen_) {
        if (row.state == RowState::InSubfolder) {
            byNewName[row.newName] = &row;
        }
    }
    for (const std::u16string& name : EntriesOf(folder_ + tempName_ + u"\\")) {
        const MoveOutcome outcome =
            MoveOrAsk(context_.owner, InTempFolder(name), InFolder(name), name);
        if (outcome == MoveOutcome::Cancelled) {
            return false;
        }
        if (outcome != MoveOutcome::Moved) {
            continue;  // the file stays in the subfolder, where the journal will say it is
        }
        if (const auto row = byNewName.find(name); row != byNewName.end()) {
            row->second->state = RowState::Back;
        }
        if (!working_.Write(Journalled(name), name)) {
            ReportJournalError();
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
// replaces the working journal as the newest of the store; otherwise the
// working journal, closed with its trailer, stands for the batch. Every
// record, trailer or rename of the store that fails is reported.
void BatchRun::StoreJournals() {
    for (const JournalMove& move : MovesMade()) {
        if (!final_.Write(move.from, move.to)) {
            ReportJournalError();
        }
    }
    const bool finalWasIntact = final_.IsIntact();
    const bool finalWhole = final_.Close();
    if (finalWasIntact && !finalWhole) {
        ReportJournalError();
    }
    if (finalWhole) {
        working_.Discard();
        if (!StoreAsNewest(kScratchJournal)) {
            ReportJournalError();
        }
    } else if (working_.IsIntact()) {
        if (!working_.Close()) {
            ReportJournalError();
        }
    } else {
        working_.Discard();
    }
    // With no journal of this batch at level 1, the older ones go back to
    // where they were.
    if (!JournalExists(kNewestJournal) && !ShiftAfterUndo()) {
        ReportJournalError();
    }
}

// Cancel on a failed move: every file the batch moved gets its old name back
// through a second fresh subfolder, from what the run knows, whatever the
// journals hold; then the working journal leaves the store. Reported like an
// undo: 611 or 612.
void BatchRun::RollBack() {
    std::u16string undoTemp;
    if (!CreateUniqueSubfolder(folder_, undoTemp)) {
        // Nothing can move back now: the batch stays recorded for a later Undo.
        StoreJournals();
        AppMessageBox(context_.owner, IDS_UNDO_INCOMPLETE, MB_OK | MB_ICONWARNING);
        return;
    }
    const bool allMoved = RestoreMoves(folder_, MovesMade(), undoTemp);
    DropJournals();
    AppMessageBox(context_.owner, allMoved ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
                  MB_OK | (allMoved ? MB_ICONINFORMATION : MB_ICONWARNING));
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
    // Locked before the question: its box runs messages, and a refresh that
    // started under it would change the preview the user is asked about.
    FlagGuard locked(context.refreshLocked);
    if (context.settings.Confirm &&
        AppMessageBox(context.owner, IDS_CONFIRM_RENAME, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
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
