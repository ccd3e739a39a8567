// A 500-file batch in a real process that is terminated at 20 points spread
// over both stages of its moves; after each, this process (a new one, as
// after a restart) finds the batch interrupted, undoes it, and every file
// has its old name back: the census holds and nothing stays in a temporary
// subfolder. The same for the undo of such a batch and for the roll-back of
// a cancelled one, each terminated at 20 points inside its parking, its
// unparking and the rotation of a store of ten journals: this process
// finishes the job, and the older journals are where they were.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "batch_census.h"
#include "batch_fixture.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"
#include "start_process.h"
#include "tree_files.h"
#include "undo_last_rename.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

constexpr int kFiles = 500;
constexpr int kKillPoints = 20;

std::wstring HelperPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length);
    return self.substr(0, self.rfind(L'\\') + 1) + L"rename_kill_helper.exe";
}

// Runs the helper to the end (killAt 0) or until it is terminated; its exit
// code, and the operations it began in order ('A' + FileOp).
DWORD RunHelper(const std::wstring& work, const std::wstring& program, int killAt,
                std::string& operations, const std::wstring& mode = L"batch", int failAt = 0,
                const std::wstring& fixture = L"files") {
    const std::wstring log = program + L"operations.log";
    // A backslash before a closing quote is doubled, or it would escape it.
    std::wstring commandLine = L"\"" + HelperPath() + L"\" \"" + work + L"\\\" \"" + program +
                               L"\\\" " + std::to_wstring(killAt) + L" \"" + log + L"\" " + mode +
                               L" " + std::to_wstring(failAt) + L" " + fixture;
    PROCESS_INFORMATION process{};
    if (!test::StartProcess(commandLine, process)) {
        return static_cast<DWORD>(-1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    operations = ReadBytes(log).value_or("");
    DeleteFileW(log.c_str());
    return exitCode;
}

constexpr int kOlderJournals = kJournalLevels - 1;

class KillTest : public BatchTest {
protected:
    void Reset() {
        RemoveTree(work.Path());
        CreateDirectoryW(work.Path().c_str(), nullptr);
        ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
        RemoveTree(Program(L"undo\\"));
    }
    // The files, and nine older journals at levels 1 ... 9 (their bytes never
    // matter), so that a batch fills the store to ten levels.
    void ResetWithOlderJournals() {
        Reset();
        CreateDirectoryW(Program(L"undo").c_str(), nullptr);
        for (int level = 1; level <= kOlderJournals; ++level) {
            ASSERT_TRUE(WriteBytes(Program(ToWide(UndoJournalPath(level))),
                                   "older " + std::to_string(level)));
        }
    }
    // The older journals at levels 1 ... 9 and nothing else in the store
    // but the scratch journal of a batch.
    std::string StoreFault() const {
        for (int level = 1; level <= kOlderJournals; ++level) {
            if (ReadBytes(Program(ToWide(UndoJournalPath(level)))) !=
                "older " + std::to_string(level)) {
                return "level " + std::to_string(level) + " is not the older journal";
            }
        }
        std::vector<std::wstring> names = ListNames(Program(L"undo\\"));
        std::erase(names, std::wstring(L"tmp"));
        return names.size() == static_cast<std::size_t>(kOlderJournals)
                   ? ""
                   : "the store holds " + std::to_string(names.size()) + " files";
    }
    // The batch of `files`, renamed in this process.
    void RenameAll() {
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        for (const BatchFile& file : files) {
            rows.emplace_back(file.oldName, file.newName);
        }
        SetRows(rows);
        Rename();
    }
    // What a new start does after a stopped run: the offer to finish, or
    // (when nothing is offered) the user's Undo while the journal is there.
    // The census and the store are checked after it. True when offered.
    bool FinishAndCheck() {
        std::vector<std::wstring> texts;
        const bool offered = FinishAsANewStart(texts);
        const CensusResult census = TakeCensus(work.Path(), files);
        for (const std::string& fault : census.faults) {
            ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(census.allOld) << "every name restored";
        EXPECT_TRUE(TempFolders().empty()) << "no program-made subfolder left";
        EXPECT_EQ(StoreFault(), "");
        if (!texts.empty()) {
            EXPECT_EQ(texts.back(), LoadText(IDS_UNDO_SUCCESS));
        }
        censuses += 1;
        return offered;
    }
    // `count` operations of `positions` spread from its first to its last,
    // at varied offsets (before an operation, at it, after it), none after
    // the last.
    static std::vector<int> Spread(const std::vector<int>& positions, int count) {
        std::vector<int> points;
        for (int point = 0; point < count && !positions.empty(); ++point) {
            const std::size_t at = count == 1
                                       ? 0
                                       : static_cast<std::size_t>(point) * (positions.size() - 1) /
                                             static_cast<std::size_t>(count - 1);
            points.push_back(std::min(positions[at] + (point % 3) - 1, positions.back()));
        }
        return points;
    }

    // `tree` made afresh in the work folder, with an empty undo store.
    void MakeTree(const std::vector<TreeEntry>& tree) {
        RemoveTree(work.Path());
        CreateDirectoryW(work.Path().c_str(), nullptr);
        ASSERT_TRUE(CreateTree(work.Path(), tree));
        RemoveTree(Program(L"undo\\"));
    }

    // What a new start does after a killed run: the offer to finish an
    // unfinished undo, else (when nothing is offered) the user's Undo while
    // the run's journal is the newest; every question answered Yes. Whether
    // it offered; the texts of the boxes in `texts`.
    bool FinishAsANewStart(std::vector<std::wstring>& texts) {
        SetMessageBoxHook([&texts](HWND, const std::wstring& text, UINT type) {
            texts.push_back(text);
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
        const bool offered = OfferInterruptedUndo(context);
        JournalContents contents;
        if (!offered && ReadNewestJournal(contents) != JournalState::Corrupt &&
            contents.folder == FromWide(work.Path())) {
            Undo();
        }
        return offered;
    }

    // The census of `tree` with its old names back: every file once, under
    // its old path, with its contents; no temporary subfolder, no journal.
    void ExpectTreeAsBefore(const std::vector<TreeEntry>& tree) {
        EXPECT_EQ(FilesBelow(work.Path()), TreeFiles(tree, false));
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{});
        EXPECT_EQ(CountUndoJournals(), 0);
        ++censuses;
    }

    // After a run of `mode` to its end: the census and the store hold. Then
    // for each kill point: `prepare`, the run killed there, and the finish.
    void KillRestoreAt(const std::vector<int>& killPoints, const std::string& operations,
                       const std::function<void()>& prepare, const std::wstring& mode, int failAt) {
        ASSERT_TRUE(TakeCensus(work.Path(), files).allOld);
        ASSERT_EQ(StoreFault(), "");
        ASSERT_EQ(killPoints.size(), 20u);
        int offered = 0;
        for (const int killAt : killPoints) {
            SCOPED_TRACE(Narrow(mode) + " killed before operation " + std::to_string(killAt) +
                         " of " + std::to_string(operations.size()));
            prepare();
            std::string begun;
            ASSERT_EQ(RunHelper(work.Path(), program.Path(), killAt, begun, mode, failAt), 9u);
            offered += FinishAndCheck() ? 1 : 0;
        }
        std::printf("%s: %d kill points, %d finished through the offer at start-up, %d censuses\n",
                    Narrow(mode).c_str(), static_cast<int>(killPoints.size()), offered, censuses);
        EXPECT_GE(offered, 14) << "every stop in parking or unparking is offered";
        initialContents = SortedContents(files);
    }

    std::vector<BatchFile> files = MakeBatchFiles(kFiles);
    int censuses = 0;
};

// The numbers (1-based) of the operations of the kinds `kinds` from the
// operation numbered `after` on.
std::vector<int> Positions(const std::string& operations, std::initializer_list<FileOp> kinds,
                           int after = 0) {
    std::vector<int> positions;
    for (std::size_t i = static_cast<std::size_t>(after); i < operations.size(); ++i) {
        for (const FileOp kind : kinds) {
            if (operations[i] == 'A' + static_cast<int>(kind)) {
                positions.push_back(static_cast<int>(i) + 1);
            }
        }
    }
    return positions;
}

std::vector<int> MovePositions(const std::string& operations) {
    return Positions(operations, {FileOp::Move});
}

// Kill points inside a restore that begins after operation `after`: its
// parking (the first `files` moves), its unparking (the next ones) and the
// rotation of the store that ends it.
std::vector<int> RestoreKillPoints(
    const std::string& operations, int after, int files,
    const std::function<std::vector<int>(const std::vector<int>&, int)>& spread) {
    const std::vector<int> moves = Positions(operations, {FileOp::Move}, after);
    const std::vector<int> parks(moves.begin(), moves.begin() + files);
    const std::vector<int> unparks(moves.begin() + files, moves.end());
    const std::vector<int> rotation =
        Positions(operations, {FileOp::StoreMove, FileOp::StoreDelete}, moves.back());
    std::vector<int> points = spread(parks, 7);
    for (const int point : spread(unparks, 7)) {
        points.push_back(point);
    }
    for (const int point : spread(rotation, 6)) {
        points.push_back(point);
    }
    return points;
}

TEST_F(KillTest, BatchKilledInEitherStageIsUndoneByTheNextProcess) {
    CreateFiles({});
    Reset();
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations), 0u);
    EXPECT_TRUE(TakeCensus(work.Path(), files).faults.empty());
    const std::vector<int> moves = MovePositions(operations);
    ASSERT_EQ(moves.size(), 2u * kFiles) << "one move out and one back per file";

    // Ten points in each stage, at varied offsets from the moves (before a
    // move, between a move and its record, between a record's write and
    // its flush), from the first file to the last.
    std::vector<int> killPoints;
    for (int point = 0; point < kKillPoints; ++point) {
        const int stage = point % 2;
        const int file = (point / 2) * (kFiles - 1) / 9;
        const int move = moves[static_cast<std::size_t>(stage * kFiles + file)];
        killPoints.push_back(move + (point % 3) - 1);
    }
    int interrupted = 0;
    int successes = 0;
    int emptyFolders = 0;
    for (const int killAt : killPoints) {
        SCOPED_TRACE("killed before operation " + std::to_string(killAt) + " of " +
                     std::to_string(operations.size()));
        Reset();
        std::string begun;
        ASSERT_EQ(RunHelper(work.Path(), program.Path(), killAt, begun), 9u);
        ASSERT_EQ(begun.size(), static_cast<std::size_t>(killAt));

        JournalContents contents;
        const JournalState state = ReadNewestJournal(contents);
        EXPECT_EQ(state, JournalState::Interrupted);
        interrupted += state == JournalState::Interrupted;
        boxes.clear();
        Answer({{IDOK}});
        Undo();
        ASSERT_EQ(boxes.size(), 1u);
        successes += boxes[0].text == LoadText(IDS_UNDO_SUCCESS);
        const CensusResult census = TakeCensus(work.Path(), files);
        for (const std::string& fault : census.faults) {
            ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(census.allOld) << "every name restored";
        // The report tells what the census found.
        EXPECT_EQ(boxes[0].text,
                  LoadText(census.allOld && census.faults.empty() ? IDS_UNDO_SUCCESS
                                                                  : IDS_UNDO_INCOMPLETE));
        emptyFolders += census.emptyFolders;
        EXPECT_EQ(CountUndoJournals(), 0);
    }
    // A batch stopped before its first record leaves its subfolder empty
    // and unnamed; nothing is hidden in it.
    std::printf(
        "%d kill points, %d interrupted journals found, %d undone with 611, %d empty "
        "subfolders left\n",
        static_cast<int>(killPoints.size()), interrupted, successes, emptyFolders);
    EXPECT_LE(emptyFolders, 1);
    initialContents = SortedContents(files);
}

TEST_F(KillTest, UndoKilledAnywhereIsFinishedByTheNextProcess) {
    CreateFiles({});
    const auto prepare = [this] {
        ResetWithOlderJournals();
        RenameAll();
    };
    prepare();
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations, L"undo"), 0u);
    ASSERT_EQ(MovePositions(operations).size(), 2u * kFiles) << "one park and one unpark per file";
    KillRestoreAt(RestoreKillPoints(operations, 0, kFiles, Spread), operations, prepare, L"undo",
                  0);
}

TEST_F(KillTest, RollBackKilledAnywhereIsFinishedByTheNextProcess) {
    CreateFiles({});
    ResetWithOlderJournals();
    std::string batch;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, batch), 0u);
    // The move of the 251st file back out of the subfolder fails; the
    // batch is cancelled there, half of its files back under new names.
    const int failAt = MovePositions(batch)[static_cast<std::size_t>(kFiles + kFiles / 2)];
    const auto prepare = [this] { ResetWithOlderJournals(); };
    prepare();
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations, L"rollback", failAt), 0u);
    KillRestoreAt(RestoreKillPoints(operations, failAt, kFiles, Spread), operations, prepare,
                  L"rollback", failAt);
}

// The Big5 repair of a 500-file tree of three levels (folders and their
// files renamed in one batch) killed at 20 points spread over the moves of
// both stages in every level; after each, this process undoes it: every
// file has its old path back, with its contents, and no temporary subfolder
// is left anywhere in the tree.
TEST_F(KillTest, TreeBatchKilledAnywhereIsUndoneByTheNextProcess) {
    const std::vector<TreeEntry> tree = MakeBig5Tree(kFiles);
    CreateFiles({});
    MakeTree(tree);
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations, L"batch", 0, L"tree"), 0u);
    EXPECT_EQ(FilesBelow(work.Path()), TreeFiles(tree, true));
    const std::vector<int> moves = MovePositions(operations);
    ASSERT_EQ(moves.size(), 2u * tree.size()) << "one move out and one back per entry";
    int interrupted = 0;
    int successes = 0;
    for (const int killAt : Spread(moves, kKillPoints)) {
        SCOPED_TRACE("tree killed before operation " + std::to_string(killAt) + " of " +
                     std::to_string(operations.size()));
        MakeTree(tree);
        std::string begun;
        ASSERT_EQ(RunHelper(work.Path(), program.Path(), killAt, begun, L"batch", 0, L"tree"), 9u);
        JournalContents contents;
        interrupted += ReadNewestJournal(contents) == JournalState::Interrupted;
        boxes.clear();
        Answer({{IDOK}});
        Undo();
        ASSERT_EQ(boxes.size(), 1u);
        successes += boxes[0].text == LoadText(IDS_UNDO_SUCCESS);
        EXPECT_EQ(boxes[0].text, LoadText(IDS_UNDO_SUCCESS));
        ExpectTreeAsBefore(tree);
    }
    std::printf(
        "tree: %d kill points, %d interrupted journals found, %d undone with 611, %d "
        "censuses\n",
        kKillPoints, interrupted, successes, censuses);
    initialContents = TreeContents(tree);
}

// The undo of that tree killed at 20 points spread over its parking and
// unparking in every folder; after each, this process does what a new start
// does (the offer, else Undo): every file has its old path back.
TEST_F(KillTest, TreeUndoKilledAnywhereIsFinishedByTheNextProcess) {
    const std::vector<TreeEntry> tree = MakeBig5Tree(kFiles);
    CreateFiles({});
    const auto prepare = [&] {
        MakeTree(tree);
        FillTreeLists(tree, current, preview);
        Rename();
        ASSERT_EQ(FilesBelow(work.Path()), TreeFiles(tree, true));
    };
    prepare();
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations, L"undo", 0, L"tree"), 0u);
    ASSERT_EQ(FilesBelow(work.Path()), TreeFiles(tree, false));
    const std::vector<int> moves = MovePositions(operations);
    // Entries whose name the repair keeps are home already: not moved.
    const auto renamed = std::count_if(tree.begin(), tree.end(), [](const TreeEntry& entry) {
        return entry.newName != entry.oldName;
    });
    ASSERT_EQ(moves.size(), 2u * static_cast<std::size_t>(renamed))
        << "one park and one unpark per renamed entry";
    int offered = 0;
    for (const int killAt : Spread(moves, kKillPoints)) {
        SCOPED_TRACE("tree undo killed before operation " + std::to_string(killAt) + " of " +
                     std::to_string(operations.size()));
        prepare();
        std::string begun;
        ASSERT_EQ(RunHelper(work.Path(), program.Path(), killAt, begun, L"undo", 0, L"tree"), 9u);
        std::vector<std::wstring> texts;
        offered += FinishAsANewStart(texts) ? 1 : 0;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), LoadText(IDS_UNDO_SUCCESS));
        ExpectTreeAsBefore(tree);
    }
    std::printf(
        "tree undo: %d kill points, %d finished through the offer at start-up, %d "
        "censuses\n",
        kKillPoints, offered, censuses);
    initialContents = TreeContents(tree);
}

// The batch of that tree cancelled on a failed move halfway through its
// moves, its roll-back killed at 20 points spread over the roll-back's
// moves; after each, this process does what a new start does (the offer,
// else Undo): every file has its old path back, with its contents.
TEST_F(KillTest, TreeRollBackKilledAnywhereIsFinishedByTheNextProcess) {
    const std::vector<TreeEntry> tree = MakeBig5Tree(kFiles);
    CreateFiles({});
    MakeTree(tree);
    std::string batch;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, batch, L"batch", 0, L"tree"), 0u);
    const std::vector<int> batchMoves = MovePositions(batch);
    const int failAt = batchMoves[batchMoves.size() / 2];
    MakeTree(tree);
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations, L"rollback", failAt, L"tree"),
              0u);
    ASSERT_EQ(FilesBelow(work.Path()), TreeFiles(tree, false));
    const std::vector<int> rollBackMoves = Positions(operations, {FileOp::Move}, failAt);
    ASSERT_GE(rollBackMoves.size(), static_cast<std::size_t>(kKillPoints));
    int offered = 0;
    for (const int killAt : Spread(rollBackMoves, kKillPoints)) {
        SCOPED_TRACE("tree roll-back killed before operation " + std::to_string(killAt) + " of " +
                     std::to_string(operations.size()));
        MakeTree(tree);
        std::string begun;
        ASSERT_EQ(
            RunHelper(work.Path(), program.Path(), killAt, begun, L"rollback", failAt, L"tree"),
            9u);
        std::vector<std::wstring> texts;
        offered += FinishAsANewStart(texts) ? 1 : 0;
        ExpectTreeAsBefore(tree);
    }
    std::printf(
        "tree roll-back: %d kill points, %d finished through the offer at start-up, %d "
        "censuses\n",
        kKillPoints, offered, censuses);
    initialContents = TreeContents(tree);
}

}  // namespace
}  // namespace norvalex::test
