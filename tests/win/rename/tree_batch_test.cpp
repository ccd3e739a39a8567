// The batch and the undo on whole trees of real folders under Wine: the
// entries of a folder and the folder itself renamed in one batch, with one
// journal and one undo level; paths longer than MAX_PATH. Every test ends
// in a census of the whole tree with contents.
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "journal_store.h"
#include "language.h"
#include "name_conflicts.h"
#include "resource.h"
#include "tree_files.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

using FileMap = std::map<std::wstring, std::string>;

// The fixture for whole trees: `entries` holds the tree that MakeTree builds or a test fills in,
// and ExpectTree checks the disk against it.
class TreeBatchTest : public BatchTest {
protected:
    void MakeTree(int files) {
        entries = MakeBig5Tree(files);
        ASSERT_TRUE(CreateTree(work.Path(), entries));
        // Keeps the sorted contents of the tree's files in the fixture's initialContents, taken
        // from the entries rather than from the disk.
        initialContents = TreeContents(entries);
        FillTreeLists(entries, current, preview);
    }
    // The census: every file of the tree once, under the names of `renamed`,
    // with its contents; no temporary subfolder anywhere.
    void ExpectTree(bool renamed) {
        // TreeFiles puts every file under the old names of all folders or the new names of all, so
        // a batch that renamed only part of the tree fails here.
        EXPECT_EQ(FilesBelow(work.Path()), TreeFiles(entries, renamed));
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{});
    }
    std::vector<TreeEntry> entries;
};

TEST_F(TreeBatchTest, Big5RepairOfAThreeLevelTreeIsOneBatchAndOneUndo) {
    MakeTree(500);
    // 4 + 12 + 24 = 40 folders plus 500 files gives 540 entries.
    ASSERT_EQ(entries.size(), 540u);
    // Names meet only within their folder: the same new names in forty
    // folders are no conflict.
    std::vector<PreviewRowNames> rows;
    // Three strings per entry (old name, new name, folder), so row r reads indices 3r, 3r+1 and
    // 3r+2.
    std::vector<std::u16string> names;
    names.reserve(3 * entries.size());
    for (const TreeEntry& entry : entries) {
        names.push_back(FromWide(entry.oldName));
        names.push_back(FromWide(entry.newName));
        names.push_back(FromWide(entry.folder));
    }
    for (std::size_t row = 0; row < entries.size(); ++row) {
        rows.push_back({names[3 * row], names[3 * row + 1], true, names[3 * row + 2]});
    }
    // MakeBig5Tree gives the same new file names in every folder, so any check that compared names
    // across folders would report conflicts here.
    EXPECT_EQ(FindNameConflicts(rows, work.Path().size()),
              std::vector<NameConflict>(entries.size(), NameConflict::None));
    // Without this, a repair that renamed nothing would pass both censuses.
    ASSERT_NE(TreeFiles(entries, true), TreeFiles(entries, false));

    Rename();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{});
    ExpectTree(true);
    // All 540 moves, folders included, go into a single journal.
    EXPECT_EQ(CountUndoJournals(), 1) << "one undo level for the whole tree";

    // The undo brings up one box, answered with OK, and reports success.
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    ExpectTree(false);
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(TreeBatchTest, FolderAndItsEntriesInAnyOrderOfRows) {
    // The folder's row before, between and after its entries' rows.
    CreateFiles({{L"a\\x", "X"}, {L"a\\y", "Y"}, {L"a\\b\\z", "Z"}, {L"top", "T"}});
    // The orders put the folder `a` (row 0) first, last and in the middle of its entries' rows.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 0, 4, 1, 5, 3}};
    struct Row {
        const wchar_t* folder;
        const wchar_t* oldName;
        const wchar_t* newName;
        bool isFolder;
    };
    // Rows 1 and 2 swap x and y inside `a`, and row 5 gives the root file the name `x`, which is
    // no clash because that `x` lives in another folder.
    const std::vector<Row> all = {{L"", L"a", L"A2", true},      {L"a", L"x", L"y", false},
                                  {L"a", L"y", L"x", false},     {L"a", L"b", L"B2", true},
                                  {L"a\\b", L"z", L"Z2", false}, {L"", L"top", L"x", false}};
    for (const std::vector<int>& order : orders) {
        std::vector<TreeEntry> tree;
        for (const int index : order) {
            const Row& row = all[static_cast<std::size_t>(index)];
            // Each row names its folder by the old folder names ("a", "a\\b"), whatever order the
            // rows come in.
            tree.push_back({row.folder, row.oldName, row.newName, row.isFolder, {}});
        }
        FillTreeLists(tree, current, preview);
        Rename();
        EXPECT_EQ(FilesBelow(work.Path()),
                  (FileMap{{L"A2\\x", "Y"}, {L"A2\\y", "X"}, {L"A2\\B2\\Z2", "Z"}, {L"x", "T"}}));
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{});
        Answer({{IDOK}});
        Undo();
        EXPECT_EQ(FilesBelow(work.Path()),
                  (FileMap{{L"a\\x", "X"}, {L"a\\y", "Y"}, {L"a\\b\\z", "Z"}, {L"top", "T"}}));
        EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{});
        EXPECT_EQ(CountUndoJournals(), 0);
    }
    // The boxes are never cleared, so each of the three undos adds one success box.
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>(3, LoadText(IDS_UNDO_SUCCESS)));
}

TEST_F(TreeBatchTest, JournalNamesPathsFromTheBatchFolder) {
    CreateFiles({{L"a\\x", "X"}, {L"top", "T"}});
    FillTreeLists({{L"", L"a", L"b", true, {}},
                   {L"a", L"x", L"y", false, {}},
                   {L"", L"top", L"pot", false, {}}},
                  current, preview);
    Rename();
    // The expected text has the move inside `a` written as a\x>a\y, under a's old name, before the
    // record a>b of the folder itself.
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"),
              Narrow(work.Path()) + "|*folder a>|a\\x>a\\y|*folder>|a>b|top>pot");
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(FilesBelow(work.Path()), (FileMap{{L"a\\x", "X"}, {L"top", "T"}}));
}

TEST_F(TreeBatchTest, JournalOfAnEarlierVersionIsStillUndone) {
    // The working journal of an earlier version, stopped after its second
    // stage began: its folder holds sub-folders, which it never names.
    CreateFiles({{L"new1", "1"}, {L"0123456789ABCDEF0123\\new2", "2"}, {L"sub\\new1", "S"}});
    std::string bytes = std::string("UD\0\0\x08\0\0\0", 8);
    // Writes each unit low byte first, then high byte, including a terminating zero unit.
    const auto utf16 = [](const std::wstring& text) {
        std::string out;
        for (const wchar_t unit : text + L'\0') {
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
        return out;
    };
    bytes += utf16(work.Path());
    // The journal ends without a trailer. old1 and old2 went into the subfolder, then new1 came
    // back out.
    for (const auto& [from, to] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"old1", L"0123456789ABCDEF0123\\new1"},
             {L"old2", L"0123456789ABCDEF0123\\new2"},
             {L"0123456789ABCDEF0123\\new1", L"new1"}}) {
        bytes += utf16(from) + utf16(to);
    }
    // The result is ignored because the undo folder may already exist.
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(Program(L"undo\\undo01.undo"), bytes));
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(FilesBelow(work.Path()),
              (FileMap{{L"old1", "1"}, {L"old2", "2"}, {L"sub\\new1", "S"}}));
    EXPECT_EQ(TempFoldersBelow(work.Path()), std::vector<std::wstring>{});
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(TreeBatchTest, TreeDeeperThanFourHundredUnits) {
    // Three folders of 110 units and a file of 120 below the work folder:
    // every renamed path is longer than MAX_PATH, the deepest over 400 units.
    const std::wstring level(110, L'd');
    const std::wstring leaf(120, L'f');
    std::vector<TreeEntry> tree = {
        {L"", level + L"1", level + L"A", true, {}},
        {level + L"1", level + L"2", level + L"B", true, {}},
        {level + L"1\\" + level + L"2", level + L"3", level + L"C", true, {}},
        {level + L"1\\" + level + L"2\\" + level + L"3", leaf, leaf + L"X", false, "deep"},
        {level + L"1\\" + level + L"2", leaf, leaf + L"Y", false, "middle"},
        {L"", L"top", L"pot", false, "top"}};
    for (const TreeEntry& entry : tree) {
        // The "\\?\" prefix lets CreateDirectoryW and the file write take paths beyond MAX_PATH.
        // The vector lists the parent folders before what they hold, so each parent already
        // exists.
        const std::wstring path = L"\\\\?\\" + work.Path() +
                                  (entry.folder.empty() ? L"" : entry.folder + L"\\") +
                                  entry.oldName;
        ASSERT_TRUE(entry.isFolder ? CreateDirectoryW(path.c_str(), nullptr) != FALSE
                                   : WriteBytes(path, entry.contents));
    }
    initialContents = TreeContents(tree);
    // tree[3].folder is 3 × 111 + 2 = 335 units, plus "\\", 120 and 1, giving 457 units after the
    // work folder.
    const std::wstring deepest = work.Path() + tree[3].folder + L"\\" + leaf + L"X";
    ASSERT_GT(deepest.size(), 400u);
    FillTreeLists(tree, current, preview);
    // The census reads the tree through the prefixed root as well, since plain paths this long
    // would not open.
    const std::wstring root = L"\\\\?\\" + work.Path();
    Rename();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{});
    EXPECT_EQ(FilesBelow(root), TreeFiles(tree, true));
    EXPECT_EQ(TempFoldersBelow(root), std::vector<std::wstring>{});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(FilesBelow(root), TreeFiles(tree, false));
    EXPECT_EQ(TempFoldersBelow(root), std::vector<std::wstring>{});
    EXPECT_EQ(CountUndoJournals(), 0);
}

}  // namespace
}  // namespace norvalex::test
