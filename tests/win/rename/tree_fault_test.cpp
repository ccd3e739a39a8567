// The Big5 repair of a 500-file tree of real files with one file operation
// made to fail: positions of every kind of operation of a reference run
// (moves in both stages of several folders, the subfolders, the journal's
// writes, flushes and close, the store), each with an answer of the box it
// brings up in turn, then the offered Undo. After the batch every file is
// there once with its contents; after the Undo every file has its old path
// back and no temporary subfolder is left anywhere in the tree (or, when the
// failure fell into the undo, whatever the undo could not move is still
// recorded for the next one).
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "message_box.h"
#include "tree_files.h"
#include "undo_last_rename.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

constexpr int kFiles = 500;
// Failures tried per kind of operation, spread over the reference run.
constexpr int kPerKind = 10;
constexpr int kParts = 2;

struct TreeRun {
    std::vector<FileOp> operations;
    bool faultReached = false;
    bool faultInUndo = false;
    int choices = 0;
};

class TreeFaults : public BatchTest, public ::testing::WithParamInterface<int> {
protected:
    void Reset() {
        if (FilesBelow(work.Path()) != TreeFiles(entries, false) ||
            !TempFoldersBelow(work.Path()).empty()) {
            RemoveTree(work.Path());
            CreateDirectoryW(work.Path().c_str(), nullptr);
            ASSERT_TRUE(CreateTree(work.Path(), entries));
        }
        RemoveTree(Program(L"undo\\"));
        FillTreeLists(entries, current, preview);
    }
    bool NewestIsThisBatch() const {
        JournalContents contents;
        return ReadNewestJournal(contents) != JournalState::Corrupt &&
               contents.folder == FromWide(work.Path());
    }
    TreeRun Run(int failAt, int answer);

    std::vector<TreeEntry> entries = MakeBig5Tree(kFiles);
    std::vector<std::string> contents = TreeContents(entries);
    int censuses = 0;
};

TreeRun TreeFaults::Run(int failAt, int answer) {
    TreeRun run;
    bool undoing = false;
    SetFileFaultHook([&](FileOp op) {
        run.operations.push_back(op);
        const bool fail = static_cast<int>(run.operations.size()) == failAt;
        run.faultReached = run.faultReached || fail;
        run.faultInUndo = run.faultInUndo || (fail && undoing);
        return fail;
    });
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT type) {
        const UINT buttons = type & MB_TYPEMASK;
        if (buttons == MB_CANCELTRYCONTINUE) {
            run.choices = 3;
            return std::vector<int>{IDCANCEL, IDTRYAGAIN, IDCONTINUE}[answer % 3];
        }
        if (buttons == MB_OKCANCEL) {
            run.choices = 2;
            return std::vector<int>{IDOK, IDCANCEL}[answer % 2];
        }
        return IDOK;
    });
    const std::string where =
        "operation " + std::to_string(failAt) + ", answer " + std::to_string(answer);
    Rename();
    // Every file once, with its contents, wherever the batch left it.
    EXPECT_EQ(ContentsBelow(work.Path()), contents) << "after the batch, " << where;
    ++censuses;
    undoing = true;
    for (int undo = 0; undo < 2 && NewestIsThisBatch(); ++undo) {
        Undo();
    }
    EXPECT_EQ(ContentsBelow(work.Path()), contents) << "after the undo, " << where;
    ++censuses;
    if (!run.faultInUndo) {
        EXPECT_EQ(FilesBelow(work.Path()), TreeFiles(entries, false)) << where;
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{}) << where;
        EXPECT_EQ(CountUndoJournals(), 0) << where;
    } else if (!TempFoldersBelow(work.Path()).empty()) {
        // Something is still in a subfolder: its journal is there for the
        // next Undo, which brings it out.
        EXPECT_TRUE(NewestIsThisBatch()) << where;
        SetFileFaultHook(nullptr);
        Undo();
        EXPECT_EQ(ContentsBelow(work.Path()), contents) << where;
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{}) << where;
        ++censuses;
    }
    SetFileFaultHook(nullptr);
    return run;
}

TEST_P(TreeFaults, OfATreeBatchAndItsUndoMayFail) {
    CreateFiles({});
    ASSERT_TRUE(CreateTree(work.Path(), entries));
    Reset();
    const TreeRun reference = Run(0, 0);
    ASSERT_EQ(reference.choices, 0) << "the reference run met a failure";
    // The positions of each kind, kPerKind of them spread from its first to
    // its last; this part takes every kParts-th of them.
    std::map<FileOp, std::vector<int>> positions;
    for (std::size_t index = 0; index < reference.operations.size(); ++index) {
        positions[reference.operations[index]].push_back(static_cast<int>(index) + 1);
    }
    std::vector<std::pair<int, FileOp>> plan;
    for (const auto& [kind, at] : positions) {
        const std::size_t count = std::min<std::size_t>(kPerKind, at.size());
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t index = count == 1 ? 0 : k * (at.size() - 1) / (count - 1);
            plan.emplace_back(at[index], kind);
        }
    }
    std::map<FileOp, int> failed;
    int runs = 0;
    for (std::size_t k = static_cast<std::size_t>(GetParam()); k < plan.size(); k += kParts) {
        Reset();
        const TreeRun run = Run(plan[k].first, static_cast<int>(k / kParts));
        ++runs;
        failed[plan[k].second] += run.faultReached ? 1 : 0;
    }
    std::printf(
        "tree part %d of %d (%d operations): %d runs, %d censuses; failed by kind:", GetParam() + 1,
        kParts, static_cast<int>(reference.operations.size()), runs, censuses);
    for (const auto& [kind, count] : failed) {
        std::printf(" %d:%d", static_cast<int>(kind), count);
        EXPECT_GT(count, 0) << "operation kind " << static_cast<int>(kind);
    }
    std::printf("\n");
    Reset();
    initialContents = contents;
}

INSTANTIATE_TEST_SUITE_P(Parts, TreeFaults, ::testing::Range(0, kParts));

}  // namespace
}  // namespace norvalex::test
