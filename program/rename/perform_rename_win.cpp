#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "file_name_check.h"
#include "file_ops.h"
#include "file_places.h"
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

// The chosen rows of one folder of the tree: every move of the batch stays
// inside the folder of its entry, through a temporary subfolder of that
// folder.
struct FolderRun {
    std::u16string relative;  // from the batch's folder; empty: that folder
    std::vector<ChosenRow> rows;
    std::u16string tempName;  // once made
};

// The selected rows in list order, or every row when none is selected, by
// the folder they are in. The folders come deepest first: a folder's
// entries are all renamed before the folder itself (a row of its parent),
// so every path the journal records is the entry's path at the moment of
// its move, and an undo that takes the folders back the other way round
// (shallowest first, file_places.h) finds them there again. Folders of one
// depth keep the order in which the list shows them.
std::vector<FolderRun> ChooseRows(const FileList& current, const FileList& preview) {
    const int rows = std::min(current.RowCount(), preview.RowCount());
    std::vector<FolderRun> folders;
    std::unordered_map<std::u16string, std::size_t> folderOf;
    auto choose = [&](int row) {
        const CFileItem& entry = current.Entry(row);
        const auto [known, added] = folderOf.try_emplace(entry.folder, folders.size());
        if (added) {
            folders.push_back({entry.folder, {}, {}});
        }
        folders[known->second].rows.push_back({entry.name, preview.Entry(row).name});
    };
    const std::vector<int> selected = current.SelectedRows();
    if (selected.empty()) {
        for (int row = 0; row < rows; ++row) choose(row);
    }
    for (int row : selected) {
        if (row < rows) choose(row);
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](const FolderRun& one, const FolderRun& other) {
                         return FolderDepth(one.relative) > FolderDepth(other.relative);
                     });
    return folders;
}

// One run of the batch, from the temporary subfolders to the store of its
// journal; the caller does what every run ends with.
class BatchRun {
public:
    BatchRun(const RenameContext& context, std::vector<FolderRun> folders)
        : context_(context),
          folders_(std::move(folders)),
          folder_(FromWide(context.settings.LastPath)),
          tree_(std::any_of(folders_.begin(), folders_.end(),
                            [](const FolderRun& run) { return !run.relative.empty(); })) {}

    void Run();
    // The temporary subfolders made: each removed unless something was left
    // in it (those of a finished batch are gone already).
    void RemoveTempFolders() const;

private:
    bool MakeTempFolder(FolderRun& run);
    bool OpenJournals();
    bool StageOne(FolderRun& run);
    bool StageTwo(FolderRun& run);
    void StoreJournals();
    void KeepWorkingJournal();
    void RollBack();
    void DropJournals();
    void ReportJournalError() const;
    // The folder of `run`, ending with a backslash.
    std::u16string Base(const FolderRun& run) const {
        return run.relative.empty() ? folder_ : folder_ + run.relative + u"\\";
    }
    std::wstring InFolder(const FolderRun& run, const std::u16string& name) const {
        return SystemPath(Base(run) + name);
    }
    std::wstring InTempFolder(const FolderRun& run, const std::u16string& name) const {
        return SystemPath(Base(run) + run.tempName + u"\\" + name);
    }
    // A name of `run`'s folder as the journal records it: from the batch's
    // folder.
    static std::u16string Recorded(const FolderRun& run, const std::u16string& name) {
        return run.relative.empty() ? name : run.relative + u"\\" + name;
    }
    static std::u16string Journalled(const FolderRun& run, const std::u16string& name) {
        return Recorded(run, run.tempName + u"\\" + name);
    }
    // Old name -> where the file is now, for every file of `run` the batch
    // moved, relative to `run`'s folder.
    static std::vector<JournalMove> MovesMade(const FolderRun& run);

    // Reports the first failed write of `journal`: once per journal, since
    // the user knows of the later ones then.
    void Announce(JournalWriter& journal) const {
        if (journal.TakeFailure()) {
            ReportJournalError();
        }
    }

    const RenameContext& context_;
    std::vector<FolderRun> folders_;
    std::u16string folder_;
    // Some chosen row is in a sub-folder: the journals name the folder of
    // each record ("*folder" notes); a batch of the folder alone writes
    // its journals as they always were.
    bool tree_;
    JournalWriter working_;
    JournalWriter final_;
    // The folders begun so far, in order: the last one may be part-done.
    std::size_t begun_ = 0;
};

// A temporary subfolder in the folder of `run`; false after telling the user.
bool BatchRun::MakeTempFolder(FolderRun& run) {
    if (CreateUniqueSubfolder(Base(run), run.tempName)) {
        return true;
    }
    run.tempName.clear();
    ShowRenameMessage(context_, RenameMessage::NoSubfolder, SystemErrorText(GetLastError()),
                      MB_OK | MB_ICONERROR);
    return false;
}

void BatchRun::Run() {
    // Nothing is touched until the first subfolder exists and the store has
    // made room: either failure leaves the store and the files as they were.
    if (folders_.empty() || !MakeTempFolder(folders_.front())) {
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
    if (tree_) {
        std::size_t files = 0;
        for (const FolderRun& run : folders_) {
            files += run.rows.size();
        }
        BeginTreeRun(context_.progress, RunActivity::Renaming, files);
    }
    for (FolderRun& run : folders_) {
        // The subfolder of each further folder is made when its turn comes,
        // so that a stopped batch leaves none that no record names; one
        // that cannot be made stops the batch like Cancel.
        if (begun_ > 0 && !MakeTempFolder(run)) {
            RollBack();
            return;
        }
        ++begun_;
        if (tree_) {
            working_.EnterFolder(run.relative);
        }
        if (!StageOne(run) || !StageTwo(run)) {
            RollBack();
            return;
        }
        // Removed while its path is still the one it was made under (a
        // later folder may be this folder's parent and rename it); one that
        // stage 2 left something in stays, where the journal says it is.
        RemoveFolder(Base(run) + run.tempName);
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

// Every chosen file of `run` into its temporary subfolder under its new
// name, a group of files at a time: the records of a group reach the disk
// before any of its moves, and a move that fails is noted after them. False
// when the user cancelled or stopped.
bool BatchRun::StageOne(FolderRun& run) {
    std::vector<ChosenRow>& chosen = run.rows;
    BeginStage(context_.progress, RunActivity::Renaming, 1, chosen.size(), true);
    for (std::size_t start = 0; start < chosen.size(); start += kMovesPerGroup) {
        const std::size_t end = std::min(chosen.size(), start + kMovesPerGroup);
        // A name that fails the check never reaches the journal: its move
        // is refused before it is tried.
        std::vector<JournalMove> records;
        std::vector<std::size_t> recordOf(end - start, SIZE_MAX);
        for (std::size_t k = start; k < end; ++k) {
            if (IsValidFileName(chosen[k].newName)) {
                recordOf[k - start] = records.size();
                records.push_back(
                    {Recorded(run, chosen[k].oldName), Journalled(run, chosen[k].newName)});
            }
        }
        working_.Group(records);
        Announce(working_);
        for (std::size_t k = start; k < end; ++k) {
            ChosenRow& row = chosen[k];
            const std::size_t record = recordOf[k - start];
            const MoveOutcome outcome = MoveOrAsk(context_, InFolder(run, row.oldName),
                                                  InTempFolder(run, row.newName), row.newName);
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

// Everything in the temporary subfolder of `run` back into its folder, in
// the order the file system lists it, a group at a time like the first
// stage. False when the user cancelled or stopped.
bool BatchRun::StageTwo(FolderRun& run) {
    std::unordered_map<std::u16string, ChosenRow*> byNewName;
    for (ChosenRow& row : run.rows) {
        if (row.state == RowState::InSubfolder) {
            byNewName[row.newName] = &row;
        }
    }
    const std::vector<std::u16string> names = EntriesOf(Base(run) + run.tempName + u"\\");
    BeginStage(context_.progress, RunActivity::Renaming, 2, names.size(), true);
    for (std::size_t start = 0; start < names.size(); start += kMovesPerGroup) {
        const std::size_t end = std::min(names.size(), start + kMovesPerGroup);
        std::vector<JournalMove> records;
        for (std::size_t k = start; k < end; ++k) {
            records.push_back({Journalled(run, names[k]), Recorded(run, names[k])});
        }
        working_.Group(records);
        Announce(working_);
        for (std::size_t k = start; k < end; ++k) {
            const std::u16string& name = names[k];
            const MoveOutcome outcome =
                MoveOrAsk(context_, InTempFolder(run, name), InFolder(run, name), name);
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

std::vector<JournalMove> BatchRun::MovesMade(const FolderRun& run) {
    std::vector<JournalMove> moves;
    for (const ChosenRow& row : run.rows) {
        if (row.state != RowState::NotMoved) {
            moves.push_back({row.oldName, row.state == RowState::InSubfolder
                                              ? run.tempName + u"\\" + row.newName
                                              : row.newName});
        }
    }
    return moves;
}

// The final journal gets old name -> new name for every file the batch
// moved, folder by folder in the order of the run and the chosen rows; a
// file that stage 2 left in the subfolder is recorded where it is, so that
// an undo brings it back instead of taking the untouched file that holds
// its new name. When it is whole it replaces the working journal as the
// newest of the store; otherwise it goes (which also gives its room back to
// the working journal on a full disk) and the working journal, closed with
// its trailer, stands for the batch.
void BatchRun::StoreJournals() {
    for (std::size_t index = 0; index < begun_; ++index) {
        const FolderRun& run = folders_[index];
        if (tree_) {
            final_.EnterFolder(run.relative);
        }
        for (const JournalMove& move : MovesMade(run)) {
            final_.Write(Recorded(run, move.from), Recorded(run, move.to));
        }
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

// Cancel on a failed move, or Stop: every file the batch moved gets its old
// name back through a second fresh subfolder of its folder, from what the
// run knows, each move announced in the working journal first. The folders
// go back the other way round from the batch (the one begun last first),
// so that each folder has its old path again before its entries are taken
// back. The working journal leaves the store once nothing is left in a
// subfolder; otherwise it stays, so that a later Undo brings the rest back.
// Reported like an undo: 611 or 612.
void BatchRun::RollBack() {
    bool allRestored = true;
    bool noSubfolder = false;
    bool leftInSubfolder = false;
    if (tree_) {
        std::size_t files = 0;
        for (std::size_t index = 0; index < begun_; ++index) {
            files += MovesMade(folders_[index]).size();
        }
        BeginTreeRun(context_.progress, RunActivity::MovingBack, files);
    }
    for (std::size_t index = begun_; index-- > 0;) {
        const FolderRun& run = folders_[index];
        FilePlaces places;
        for (const JournalMove& move : MovesMade(run)) {
            places.files.push_back({move.from, move.to});
        }
        if (!run.tempName.empty()) {
            places.subfolders.push_back(run.tempName);
        }
        const std::u16string base = Base(run);
        const RestoreResult result =
            RestoreFiles(base, places, FolderNames(base, context_.progress), working_,
                         [this] { ReportJournalError(); }, context_.progress,
                         RunActivity::MovingBack, {run.relative, tree_});
        allRestored = allRestored && result.allRestored;
        noSubfolder = noSubfolder || result.noSubfolder;
        leftInSubfolder = leftInSubfolder || result.leftInSubfolder;
    }
    if (noSubfolder && !tree_) {
        // Nothing can move back now: the batch stays recorded for a later Undo.
        StoreJournals();
    } else if (leftInSubfolder || noSubfolder) {
        // The working journal holds every move of the batch and of the
        // roll-back so far: a later Undo brings the rest back from it.
        final_.Discard();
        DeleteFileW(WidePtr(kScratchJournal));
        KeepWorkingJournal();
    } else {
        DropJournals();
    }
    ShowRenameMessage(context_,
                      allRestored ? RenameMessage::RollBackDone : RenameMessage::RollBackIncomplete,
                      allRestored ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
                      MB_OK | (allRestored ? MB_ICONINFORMATION : MB_ICONWARNING));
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

void BatchRun::RemoveTempFolders() const {
    for (const FolderRun& run : folders_) {
        if (!run.tempName.empty()) {
            RemoveFolder(Base(run) + run.tempName);
        }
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
        run.RemoveTempFolders();
    }
    context.refreshLocked = false;
    CloseProgress(context.progress);
    RefreshFileLists(context.currentNames, context.previewNames, context.host, true,
                     context.progress);
}

}  // namespace norvalex
