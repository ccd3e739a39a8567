#include "batch_run.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "file_name_check.h"
#include "file_places.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "journal_writer.h"
#include "move_or_ask.h"
#include "restore_moves.h"
#include "unique_subfolder.h"

namespace norvalex {
namespace {

// Whether the journal at `path` may leave the store: not while a file it
// names may still be inside one of its temporary subfolders, which only
// its undo can bring out. A corrupt one is of no use to any undo; one
// that cannot be read now may hold anything.
bool JournalMayLeave(FileSystem& fs, const std::u16string& path) {
    std::unique_ptr<JournalStream> stream = fs.Open(path, OpenMode::Read);
    if (!stream) {
        return false;
    }
    UndoJournal journal;
    JournalContents contents;
    if (!journal.Attach(path.c_str(), false, std::move(stream), true)) {
        return !journal.ReadFailed();
    }
    const JournalState state = ReadJournalContents(journal, contents);
    if (state != JournalState::Finished && state != JournalState::Interrupted) {
        return state == JournalState::Corrupt;
    }
    for (const FolderRecords& folder : SplitByFolder(contents.moves)) {
        const std::u16string base =
            folder.folder.empty() ? contents.folder : contents.folder + folder.folder + u"\\";
        const FilePlaces places =
            PlaceFiles(folder.records, true, [](const std::u16string&) { return false; });
        for (const std::u16string& subfolder : places.subfolders) {
            if (!IsGone(fs, base + subfolder)) {
                return false;
            }
        }
    }
    return true;
}

// Where a chosen file is: the run's own knowledge of every move it made,
// which a roll-back uses whatever became of the journals.
enum class RowState { NotMoved, InSubfolder, Back };

struct ChosenRow {
    std::u16string oldName;
    std::u16string newName;
    RowState state = RowState::NotMoved;
};

struct FolderRun {
    std::u16string relative;
    std::vector<ChosenRow> rows;
    // Drawn when the folder's turn comes; made once the first records that
    // name it are on the disk, so that no stop leaves a subfolder that no
    // journal names.
    std::u16string tempName;
    bool tempMade = false;
};

// How a stage ended.
enum class StageEnd { Done, Cancelled, JournalFailed, NoSubfolder };

// One run of the batch, from the temporary subfolders to the store of its
// journal.
class BatchRun {
public:
    BatchRun(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress, std::u16string folder,
             const std::vector<BatchFolder>& folders)
        : fs_(fs), dialogs_(dialogs), progress_(progress), folder_(std::move(folder)) {
        for (const BatchFolder& chosen : folders) {
            FolderRun run{chosen.relative, {}, {}};
            for (const BatchRow& row : chosen.rows) {
                run.rows.push_back({row.oldName, row.newName});
            }
            tree_ = tree_ || !chosen.relative.empty();
            folders_.push_back(std::move(run));
        }
    }

    BatchEnd Run();
    // The temporary subfolders made: each removed unless something was left
    // in it (those of a finished batch are gone already).
    void RemoveTempFolders();

private:
    bool DrawTempName(FolderRun& run);
    bool MakeTempFolder(FolderRun& run);
    bool OpenJournals();
    StageEnd StageOne(FolderRun& run);
    StageEnd StageTwo(FolderRun& run);
    void StoreJournals();
    void KeepWorkingJournal();
    void RollBack();
    void DropJournals();
    void ReportJournalError() { dialogs_.Ask({RenameMessage::JournalWriteFailed}); }
    bool AnyMoved() const;
    // The folder of `run`, ending with a backslash.
    std::u16string Base(const FolderRun& run) const {
        return run.relative.empty() ? folder_ : folder_ + run.relative + u"\\";
    }
    std::u16string InFolder(const FolderRun& run, const std::u16string& name) const {
        return Base(run) + name;
    }
    std::u16string InTempFolder(const FolderRun& run, const std::u16string& name) const {
        return Base(run) + run.tempName + u"\\" + name;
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
    // Announces the next group of the working journal; false when its
    // records did not reach the disk, and then none of its moves may be
    // made. The first failed write of a journal is reported, once.
    bool Announce(const std::vector<JournalMove>& records);
    void ReportFailure(JournalWriter& journal) {
        if (journal.TakeFailure()) {
            ReportJournalError();
        }
    }

    FileSystem& fs_;
    RunDialogs& dialogs_;
    RunProgress* progress_;
    std::vector<FolderRun> folders_;
    std::u16string folder_;
    // Some chosen row is in a sub-folder: the journals name the folder of
    // each record ("*folder" notes); a batch of the folder alone writes
    // its journals as they always were.
    bool tree_ = false;
    JournalWriter working_;
    JournalWriter final_;
    // The folders begun so far, in order: the last one may be part-done.
    std::size_t begun_ = 0;
};

// A name that no entry of the folder has.
bool BatchRun::DrawTempName(FolderRun& run) {
    for (int attempt = 0; attempt < kSubfolderAttempts; ++attempt) {
        run.tempName = DrawSubfolderName();
        if (!Exists(fs_, Base(run) + run.tempName)) {
            return true;
        }
    }
    run.tempName.clear();
    dialogs_.Ask({RenameMessage::NoSubfolder, {}, fs_error::kAlreadyExists});
    return false;
}

bool BatchRun::MakeTempFolder(FolderRun& run) {
    if (run.tempMade) {
        return true;
    }
    if (fs_.MakeFolder(Base(run) + run.tempName)) {
        run.tempMade = true;
        return true;
    }
    dialogs_.Ask({RenameMessage::NoSubfolder, {}, fs_.LastError()});
    return false;
}

bool BatchRun::AnyMoved() const {
    for (std::size_t index = 0; index < begun_; ++index) {
        if (!MovesMade(folders_[index]).empty()) {
            return true;
        }
    }
    return false;
}

BatchEnd BatchRun::Run() {
    // Nothing is moved until the store has made room and the journals are
    // open: either failure leaves the store and the files as they were.
    if (folders_.empty()) {
        return BatchEnd::NotBegun;
    }
    if (!ShiftForNewBatch(
            fs_, [this](const std::u16string& path) { return JournalMayLeave(fs_, path); })) {
        ReportJournalError();
        return BatchEnd::NotBegun;
    }
    if (!OpenJournals()) {
        DropJournals();
        return BatchEnd::NotBegun;
    }
    if (tree_) {
        std::size_t files = 0;
        for (const FolderRun& run : folders_) {
            files += run.rows.size();
        }
        BeginTreeRun(progress_, RunActivity::Renaming, files);
    }
    for (FolderRun& run : folders_) {
        // The subfolder of each folder is made when its turn comes; one that
        // cannot be made stops the batch like Cancel.
        StageEnd end = DrawTempName(run) ? StageEnd::Done : StageEnd::NoSubfolder;
        ++begun_;
        if (tree_) {
            working_.EnterFolder(run.relative);
        }
        if (end == StageEnd::Done) {
            end = StageOne(run);
        }
        if (end == StageEnd::Done) {
            end = StageTwo(run);
        }
        if ((end == StageEnd::JournalFailed || end == StageEnd::NoSubfolder) && !AnyMoved()) {
            // Stopped before its first move: nothing of it stays.
            DropJournals();
            fs_.Delete(kScratchJournal);
            return BatchEnd::NotBegun;
        }
        if (end != StageEnd::Done) {
            RollBack();
            return BatchEnd::RolledBack;
        }
        // Removed while its path is still the one it was made under (a
        // later folder may be this folder's parent and rename it); one that
        // stage 2 left something in stays, where the journal says it is.
        if (run.tempMade) {
            fs_.RemoveFolder(Base(run) + run.tempName);
        }
    }
    StoreJournals();
    return BatchEnd::Stored;
}

// The working journal records the real moves (through the temporary
// subfolder) before they are made, so that a batch stopped midway can be
// undone; the final journal records old name -> new name and becomes the
// stored journal of the batch. No move is made that the working journal
// cannot announce: false stops the batch before its first move.
bool BatchRun::OpenJournals() {
    // Level 1 was made free: a journal there is one the rotation could not
    // see, and stays.
    if (!working_.Open(fs_, kNewestJournal, folder_, OpenMode::CreateNew)) {
        ReportJournalError();
        return false;
    }
    if (final_.Open(fs_, kScratchJournal, folder_)) {
        return true;
    }
    // Without the final journal the working journal stands for the batch:
    // OK goes on, Cancel (the default button) stops before any move.
    return dialogs_.Ask({RenameMessage::JournalOpenFailed}) == RunAnswer::Ok;
}

bool BatchRun::Announce(const std::vector<JournalMove>& records) {
    if (working_.Group(records)) {
        return true;
    }
    working_.NeverTried(0);
    ReportFailure(working_);
    return false;
}

// Every chosen file of `run` into its temporary subfolder under its new
// name, a group of files at a time: the records of a group reach the disk
// before any of its moves, and a move that fails is noted after them. A
// group never holds two moves onto one name: only one of them can be made,
// and a journal cut off after them could not tell which.
StageEnd BatchRun::StageOne(FolderRun& run) {
    std::vector<ChosenRow>& chosen = run.rows;
    BeginStage(progress_, RunActivity::Renaming, 1, chosen.size(), true);
    for (std::size_t start = 0; start < chosen.size();) {
        // A name that fails the check never reaches the journal: its move
        // is refused before it is tried.
        std::vector<JournalMove> records;
        std::vector<std::size_t> recordOf;
        std::unordered_set<std::u16string> targets;
        std::size_t end = start;
        for (; end < chosen.size() && records.size() < kMovesPerGroup; ++end) {
            if (!IsValidFileName(chosen[end].newName)) {
                recordOf.push_back(SIZE_MAX);
                continue;
            }
            if (!targets.insert(FoldedName(chosen[end].newName)).second) {
                break;
            }
            recordOf.push_back(records.size());
            records.push_back(
                {Recorded(run, chosen[end].oldName), Journalled(run, chosen[end].newName)});
        }
        if (!Announce(records)) {
            return StageEnd::JournalFailed;
        }
        if (!records.empty() && !MakeTempFolder(run)) {
            working_.NeverTried(0);
            return StageEnd::NoSubfolder;
        }
        for (std::size_t k = start; k < end; ++k) {
            ChosenRow& row = chosen[k];
            const std::size_t record = recordOf[k - start];
            const MoveOutcome outcome = MoveOrAsk(fs_, dialogs_, InFolder(run, row.oldName),
                                                  InTempFolder(run, row.newName), row.newName);
            if (outcome == MoveOutcome::Moved) {
                row.state = RowState::InSubfolder;
            } else if (record != SIZE_MAX) {
                working_.Failed(record);
            }
            if (outcome == MoveOutcome::Cancelled || StopAsked(progress_, k + 1, row.oldName)) {
                // The records of the rows after this one were never tried.
                std::size_t untried = 0;
                for (std::size_t done = start; done <= k; ++done) {
                    untried += recordOf[done - start] != SIZE_MAX ? 1 : 0;
                }
                working_.NeverTried(untried);
                return StageEnd::Cancelled;
            }
        }
        start = end;
    }
    return StageEnd::Done;
}

// Everything in the temporary subfolder of `run` back into its folder, in
// the order the file system lists it, a group at a time like the first
// stage.
StageEnd BatchRun::StageTwo(FolderRun& run) {
    std::unordered_map<std::u16string, ChosenRow*> byNewName;
    for (ChosenRow& row : run.rows) {
        if (row.state == RowState::InSubfolder) {
            byNewName[row.newName] = &row;
        }
    }
    const std::vector<std::u16string> names = run.tempMade
                                                  ? NamesIn(fs_, Base(run) + run.tempName + u"\\")
                                                  : std::vector<std::u16string>{};
    BeginStage(progress_, RunActivity::Renaming, 2, names.size(), true);
    for (std::size_t start = 0; start < names.size(); start += kMovesPerGroup) {
        const std::size_t end = std::min(names.size(), start + kMovesPerGroup);
        std::vector<JournalMove> records;
        for (std::size_t k = start; k < end; ++k) {
            records.push_back({Journalled(run, names[k]), Recorded(run, names[k])});
        }
        if (!Announce(records)) {
            return StageEnd::JournalFailed;
        }
        for (std::size_t k = start; k < end; ++k) {
            const std::u16string& name = names[k];
            const MoveOutcome outcome =
                MoveOrAsk(fs_, dialogs_, InTempFolder(run, name), InFolder(run, name), name);
            if (outcome != MoveOutcome::Moved) {
                // The file stays in the subfolder, where the journal will say it is.
                working_.Failed(k - start);
            } else if (const auto row = byNewName.find(name); row != byNewName.end()) {
                row->second->state = RowState::Back;
            }
            if (outcome == MoveOutcome::Cancelled || StopAsked(progress_, k + 1, name)) {
                working_.NeverTried(k - start + 1);
                return StageEnd::Cancelled;
            }
        }
    }
    return StageEnd::Done;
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
// its new name. When it is whole (and on the disk) it replaces the working
// journal as the newest of the store; otherwise it goes (which also gives
// its room back to the working journal on a full disk) and the working
// journal, closed with its trailer, stands for the batch.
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
    if (finalWhole) {
        working_.Discard();
        if (!StoreAsNewest(fs_, kScratchJournal)) {
            ReportJournalError();
        }
    } else {
        fs_.Delete(kScratchJournal);
        KeepWorkingJournal();
    }
}

// The working journal, closed with its trailer, stands for the batch;
// without one at level 1 the older journals go back to where they were.
void BatchRun::KeepWorkingJournal() {
    if (working_.IsIntact()) {
        working_.Close();
        ReportFailure(working_);
    } else {
        // Records were lost: the journal still says that the batch ended.
        working_.Seal();
    }
    if (JournalAbsent(fs_, kNewestJournal) && !ShiftAfterUndo(fs_)) {
        ReportJournalError();
    }
}

// Cancel on a failed move, Stop, or a group the journal could not take:
// every file the batch moved gets its old name back through a second fresh
// subfolder of its folder, from what the run knows, each move announced in
// the working journal first. The folders go back the other way round from
// the batch (the one begun last first), so that each folder has its old
// path again before its entries are taken back. The working journal leaves
// the store once nothing is left in a subfolder; otherwise it stays, so
// that a later Undo brings the rest back. Reported like an undo: 611 or 612.
void BatchRun::RollBack() {
    bool allRestored = true;
    bool noSubfolder = false;
    bool leftInSubfolder = false;
    bool journalStopped = false;
    if (tree_) {
        std::size_t files = 0;
        for (std::size_t index = 0; index < begun_; ++index) {
            files += MovesMade(folders_[index]).size();
        }
        BeginTreeRun(progress_, RunActivity::MovingBack, files);
    }
    const RestoreRun restore{fs_, working_, [this] { ReportJournalError(); }, progress_,
                             RunActivity::MovingBack};
    for (std::size_t index = begun_; index-- > 0 && !journalStopped;) {
        const FolderRun& run = folders_[index];
        FilePlaces places;
        for (const JournalMove& move : MovesMade(run)) {
            places.files.push_back({move.from, move.to});
        }
        if (run.tempMade) {
            places.subfolders.push_back(run.tempName);
        }
        const std::u16string base = Base(run);
        const RestoreResult result = RestoreFiles(
            restore, base, places, FolderNames(fs_, base, progress_), {run.relative, tree_});
        allRestored = allRestored && result.allRestored;
        noSubfolder = noSubfolder || result.noSubfolder;
        leftInSubfolder = leftInSubfolder || result.leftInSubfolder;
        journalStopped = result.journalStopped;
    }
    if (journalStopped) {
        // The journal holds every move made so far and no more: left
        // unfinished, it is finished by the next Undo or the next start.
        final_.Discard();
        fs_.Delete(kScratchJournal);
        working_.Suspend();
        allRestored = false;
    } else if (noSubfolder && !tree_) {
        // Nothing can move back now: the batch stays recorded for a later Undo.
        StoreJournals();
    } else if (leftInSubfolder || noSubfolder) {
        // The working journal holds every move of the batch and of the
        // roll-back so far: a later Undo brings the rest back from it.
        final_.Discard();
        fs_.Delete(kScratchJournal);
        KeepWorkingJournal();
    } else {
        DropJournals();
    }
    dialogs_.Ask({allRestored ? RenameMessage::RollBackDone : RenameMessage::RollBackIncomplete});
}

// A batch that ends without a journal of its own (stopped before its
// moves, or rolled back) leaves the store as it was before it.
void BatchRun::DropJournals() {
    working_.Discard();
    final_.Discard();
    // A rotation that fails is taken back whole: one more try gets past a
    // passing failure, so that the store is left as the batch found it.
    if (!ShiftAfterUndo(fs_) && !ShiftAfterUndo(fs_)) {
        ReportJournalError();
    }
}

void BatchRun::RemoveTempFolders() {
    for (const FolderRun& run : folders_) {
        if (run.tempMade) {
            fs_.RemoveFolder(Base(run) + run.tempName);
        }
    }
}

}  // namespace

std::vector<BatchFolder> ChooseRows(const FileList& current, const FileList& preview) {
    const int rows = std::min(current.RowCount(), preview.RowCount());
    std::vector<BatchFolder> folders;
    std::unordered_map<std::u16string, std::size_t> folderOf;
    auto choose = [&](int row) {
        const CFileItem& entry = current.Entry(row);
        const std::u16string& newName = preview.Entry(row).name;
        if (newName == entry.name) {
            return;
        }
        const auto [known, added] = folderOf.try_emplace(entry.folder, folders.size());
        if (added) {
            folders.push_back({entry.folder, {}});
        }
        folders[known->second].rows.push_back({entry.name, newName});
    };
    const std::vector<int> selected = current.SelectedRows();
    if (selected.empty()) {
        for (int row = 0; row < rows; ++row) choose(row);
    }
    for (int row : selected) {
        if (row < rows) choose(row);
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](const BatchFolder& one, const BatchFolder& other) {
                         return FolderDepth(one.relative) > FolderDepth(other.relative);
                     });
    return folders;
}

BatchEnd RunBatch(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress,
                  const std::u16string& folder, std::vector<BatchFolder> folders) {
    const std::unique_ptr<StoreLock> lock = LockUndoStore(fs);
    if (!lock) {
        dialogs.Ask({RenameMessage::StoreBusy});
        return BatchEnd::NotBegun;
    }
    BatchRun run(fs, dialogs, progress, folder, folders);
    const BatchEnd end = run.Run();
    run.RemoveTempFolders();
    return end;
}

}  // namespace norvalex
