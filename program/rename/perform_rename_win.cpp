#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "journal_store.h"
#include "message_box.h"
#include "move_or_ask.h"
#include "perform_rename.h"
#include "resource.h"
#include "undo_journal.h"
#include "undo_last_rename.h"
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

struct ChosenRow {
    std::u16string oldName;
    std::u16string newName;
    // Moved in stage 1 and recorded in the working journal.
    bool journalled = false;
};

// The selected rows in list order, or every row when none is selected.
std::vector<ChosenRow> ChooseRows(const FileList& current, const FileList& preview) {
    const int rows = std::min(current.RowCount(), preview.RowCount());
    std::vector<ChosenRow> chosen;
    auto choose = [&](int row) {
        chosen.push_back({current.Entry(row).name, preview.Entry(row).name, false});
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

// One run of the batch, from the rotation of the store to the end of the
// moves; the caller does what every run ends with.
class BatchRun {
public:
    BatchRun(const RenameContext& context, std::vector<ChosenRow> chosen)
        : context_(context),
          chosen_(std::move(chosen)),
          folder_(FromWide(context.settings.LastPath)),
          savedConfirmUndo_(context.settings.ConfirmUndo) {}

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
    void Stop();
    void ReportUnwrittenRecord() const;
    std::wstring InFolder(const std::u16string& name) const { return ToWide(folder_ + name); }
    std::wstring InTempFolder(const std::u16string& name) const {
        return ToWide(folder_ + tempName_ + u"\\" + name);
    }
    std::u16string Journalled(const std::u16string& name) const { return tempName_ + u"\\" + name; }

    const RenameContext& context_;
    std::vector<ChosenRow> chosen_;
    std::u16string folder_;
    bool savedConfirmUndo_;
    UndoJournal working_;
    UndoJournal final_;
    std::u16string tempName_;
    // New names that stage 2 could not move back out of the subfolder.
    std::unordered_set<std::u16string> leftInSubfolder_;
};

void BatchRun::Run() {
    ShiftForNewBatch();
    if (!OpenJournals() || !CreateUniqueSubfolder(folder_, tempName_)) {
        Stop();
        return;
    }
    // A roll-back must not ask whether to undo.
    context_.settings.ConfirmUndo = false;
    if (!StageOne() || !StageTwo()) {
        RollBack();
        Stop();
        return;
    }
    context_.settings.ConfirmUndo = savedConfirmUndo_;
    StoreJournals();
}

// The working journal records the real moves (through the temporary
// subfolder) for a roll-back; the final journal records old name -> new name
// and becomes the stored journal of the batch. False: stop the batch.
bool BatchRun::OpenJournals() {
    const bool workingOpen = working_.Open(kNewestJournal, true);
    const bool finalOpen = final_.Open(kScratchJournal, true);
    if (workingOpen) {
        working_.WriteFolder(folder_);
        if (finalOpen) {
            final_.WriteFolder(folder_);
        }
    }
    if (workingOpen && finalOpen) {
        return true;
    }
    // Cancel must never lead to renames that cannot be undone: only OK goes
    // on without complete journals.
    return AppMessageBox(context_.owner, IDS_UNDO_WRITE_FAILED, MB_OKCANCEL | MB_ICONERROR) == IDOK;
}

void BatchRun::ReportUnwrittenRecord() const {
    AppMessageBox(context_.owner, IDS_UNDO_WRITE_FAILED, MB_OK | MB_ICONERROR);
}

// Every chosen file into the temporary subfolder under its new name. False
// when the user cancelled.
bool BatchRun::StageOne() {
    for (ChosenRow& row : chosen_) {
        switch (MoveOrAsk(context_.owner, InFolder(row.oldName), InTempFolder(row.newName),
                          row.newName)) {
            case MoveOutcome::Cancelled:
                return false;
            case MoveOutcome::Skipped:
                break;
            case MoveOutcome::Moved:
                row.journalled = working_.WriteMove(row.oldName, Journalled(row.newName));
                if (!row.journalled) {
                    ReportUnwrittenRecord();
                }
                break;
        }
    }
    return true;
}

// Everything in the temporary subfolder back into the folder, in the order
// the file system lists it. False when the user cancelled.
bool BatchRun::StageTwo() {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(InTempFolder(u"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return true;
    }
    bool cancelled = false;
    do {
        const std::u16string name = FromWide(found.cFileName);
        if (name == u"." || name == u"..") {
            continue;
        }
        const MoveOutcome outcome =
            MoveOrAsk(context_.owner, InTempFolder(name), InFolder(name), name);
        if (outcome == MoveOutcome::Moved && !working_.WriteMove(Journalled(name), name)) {
            ReportUnwrittenRecord();
        }
        if (outcome == MoveOutcome::Skipped) {
            leftInSubfolder_.insert(name);
        }
        cancelled = outcome == MoveOutcome::Cancelled;
    } while (!cancelled && FindNextFileW(search, &found));
    FindClose(search);
    return !cancelled;
}

// The final journal gets old name -> new name for every file the working
// journal recorded, in the order of the chosen rows; a file that stage 2 left
// in the subfolder is recorded where it is, so that an undo brings it back
// instead of taking the untouched file that holds its new name. Then the
// final journal becomes the newest of the store. One that was not written
// whole (or not at all) is not stored: whatever "undo\tmp" holds then is not
// this batch.
void BatchRun::StoreJournals() {
    for (const ChosenRow& row : chosen_) {
        if (!row.journalled) {
            continue;
        }
        const bool inSubfolder = leftInSubfolder_.contains(row.newName);
        if (!final_.WriteMove(row.oldName, inSubfolder ? Journalled(row.newName) : row.newName)) {
            ReportUnwrittenRecord();
        }
    }
    working_.Discard();
    const bool finalWritten = final_.Close();
    DeleteFileW(WidePtr(kNewestJournal));
    if (finalWritten) {
        MoveFileW(WidePtr(kScratchJournal), WidePtr(kNewestJournal));
    }
}

// Undoes what the batch did so far through its working journal. Without a
// working journal written whole, "undo\undo01.undo" is not this batch's and
// must not be undone: the files stay where the moves left them.
void BatchRun::RollBack() {
    if (working_.Close()) {
        UndoLastRename(context_);
    }
}

void BatchRun::Stop() {
    context_.settings.ConfirmUndo = savedConfirmUndo_;
    if (working_.IsOpen()) {
        working_.Close();
    }
    if (final_.IsOpen()) {
        final_.Close();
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
    if (context.settings.Confirm &&
        AppMessageBox(context.owner, IDS_CONFIRM_RENAME, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;
    }
    WaitCursor wait;
    FlagGuard locked(context.refreshLocked);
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
