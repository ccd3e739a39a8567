// A listed tree in plain memory: the order of its rows whatever the column,
// folders that are not listed themselves, and the preview of its rows with
// ":folder" and ":num".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_path.h"
#include "file_list.h"
#include "preview_list.h"
#include "tree_order.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

using Paths = std::vector<std::u16string>;

// Rows given as relative paths; a trailing "\" makes a folder.
VectorFileList Rows(const Paths& paths) {
    // Builds the rows from relative paths: the last part becomes the name and the rest the folder.
    // The modified times count down from 1000, so each row is older than the one before it, which
    // the modified cases rely on.
    VectorFileList list;
    FileTimeTicks modified = 1000;
    for (std::u16string path : paths) {
        // A trailing backslash marks a folder and is dropped before the path is split.
        const bool folder = path.back() == u'\\';
        if (folder) path.pop_back();
        auto item = std::make_unique<CFileItem>(std::u16string(LastPart(path)),
                                                folder ? ATTR_FOLDER : 0, 0);
        item->folder = std::u16string(ParentPart(path));
        item->modified = modified--;
        list.Append(std::move(item));
    }
    return list;
}

// Collects the rows' relative paths in list order, so one vector shows both a sort's result and
// the tree's shape.
Paths RowPaths(const FileList& list) {
    Paths paths;
    for (int row = 0; row < list.RowCount(); ++row) paths.push_back(RelativePath(list.Entry(row)));
    return paths;
}

const OrderingOptions kOrdering{true, u"Folder"};

TEST(TreeRows, EachColumnSortsWithinEachFolderAndKeepsTheShape) {
    const Paths scanned = {u"b.txt",    u"x\\",           u"x\\b.doc", u"x\\a.txt",
                           u"x\\sub\\", u"x\\sub\\z.doc", u"a.doc",    u"ab\\"};
    // Ascending puts folders before files within each folder, descending mirrors that, and each
    // folder's contents always follow it. For modified ascending at the top level, "ab" (993)
    // comes before "x" (999) among the folders, then "a.doc" (994) before "b.txt" (1000).
    const struct {
        const char* what;
        int key;
        Paths expected;
    } cases[] = {
        {"name ascending",
         SortKey(ListColumns::Name, true),
         {u"ab", u"x", u"x\\sub", u"x\\sub\\z.doc", u"x\\a.txt", u"x\\b.doc", u"a.doc", u"b.txt"}},
        {"name descending",
         SortKey(ListColumns::Name, false),
         {u"b.txt", u"a.doc", u"x", u"x\\b.doc", u"x\\a.txt", u"x\\sub", u"x\\sub\\z.doc", u"ab"}},
        // Equal types keep their order within the folder.
        {"type ascending",
         SortKey(ListColumns::Type, true),
         {u"x", u"x\\sub", u"x\\sub\\z.doc", u"x\\b.doc", u"x\\a.txt", u"ab", u"a.doc", u"b.txt"}},
        // The test's rows are older the later they come.
        {"modified ascending",
         SortKey(ListColumns::Modified, true),
         {u"ab", u"x", u"x\\sub", u"x\\sub\\z.doc", u"x\\a.txt", u"x\\b.doc", u"a.doc", u"b.txt"}},
        {"modified descending",
         SortKey(ListColumns::Modified, false),
         {u"b.txt", u"a.doc", u"x", u"x\\b.doc", u"x\\a.txt", u"x\\sub", u"x\\sub\\z.doc", u"ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VectorFileList list = Rows(scanned);
        list.SortRows(c.key, kOrdering);
        EXPECT_EQ(RowPaths(list), c.expected);
    }
}

// The top level "a, b, c" becomes "c, b, a", and inside "a", "1, 2" becomes "2, 1", each still
// after its folder.
TEST(TreeRows, AReversalMirrorsEachFolderAndKeepsItsContentsAfterIt) {
    VectorFileList list = Rows({u"a\\", u"a\\1", u"a\\2", u"b", u"c\\", u"c\\3"});
    list.ReverseRows();
    EXPECT_EQ(RowPaths(list), (Paths{u"c", u"c\\3", u"b", u"a", u"a\\2", u"a\\1"}));
}

TEST(TreeRows, AFolderThatIsNotListedHoldsItsContentsPlaceByItsName) {
    // The folder filter: no folder rows, yet each folder's files stay
    // together, ordered among their siblings as their folder would be.
    VectorFileList list =
        Rows({u"m.txt", u"b\\deep\\y.txt", u"a\\x.txt", u"b\\w.txt", u"b\\deep\\v.txt"});
    // The files of "b" sit where a folder "b" would, between "a" and "m". Inside it, the files of
    // "deep" come before "w.txt" when ascending and after it when descending.
    list.SortRows(SortKey(ListColumns::Name, true), kOrdering);
    EXPECT_EQ(RowPaths(list),
              (Paths{u"a\\x.txt", u"b\\deep\\v.txt", u"b\\deep\\y.txt", u"b\\w.txt", u"m.txt"}));
    list.SortRows(SortKey(ListColumns::Name, false), kOrdering);
    EXPECT_EQ(RowPaths(list),
              (Paths{u"m.txt", u"b\\w.txt", u"b\\deep\\y.txt", u"b\\deep\\v.txt", u"a\\x.txt"}));
}

TEST(TreeRows, AListWithoutSubFoldersIsSortedAsAlways) {
    const std::vector<CFileItem*> none;
    // An empty list holds no tree, and neither does one whose rows all sit in the top folder, even
    // with a folder row among them.
    EXPECT_FALSE(HoldsTree(none));
    VectorFileList list = Rows({u"b", u"a\\", u"c"});
    std::vector<CFileItem*> entries{&list.Entry(0), &list.Entry(1), &list.Entry(2)};
    EXPECT_FALSE(HoldsTree(entries));
    // A whole mirror, as before: equal keys change places too.
    list.ReverseRows();
    // Reversing such a list gives a plain mirror of its rows.
    EXPECT_EQ(RowPaths(list), (Paths{u"c", u"a", u"b"}));
}

TEST(TreePreview, FolderGivesTheEntrysOwnFolderAndNumbersFollowTheRows) {
    VectorFileList current = Rows({u"2019\\", u"2019\\trip\\", u"2019\\trip\\IMG_2.JPG",
                                   u"2019\\trip\\IMG_1.JPG", u"2019\\x.jpg", u"top.jpg"});
    current.SortRows(SortKey(ListColumns::Name, true), kOrdering);
    RuleSet rules;
    rules.FilenameMode = FilenameModes::Replace;
    rules.FilenameInput = u":folder_:num";
    // These numbering values give two-digit numbers from 01, in row order.
    NumberingState numbering{1, 1, 2};
    VectorFileList preview;
    // The name sort puts IMG_1 before IMG_2, and the numbers follow the sorted rows. Top-level
    // rows take ":folder" from the name passed, "photos", while other rows take their own folder's
    // last part. Files keep their extensions, and folder rows get none.
    BuildPreviewList(current, preview, rules, numbering, nullptr, u"photos");
    const Paths expected = {u"photos_01",
                            u"2019\\2019_02",
                            u"2019\\trip\\trip_03.JPG",
                            u"2019\\trip\\trip_04.JPG",
                            u"2019\\2019_05.jpg",
                            u"photos_06.jpg"};
    EXPECT_EQ(RowPaths(preview), expected);
    // The preview leaves the current list's names as they were.
    EXPECT_EQ(RowPaths(current)[2], u"2019\\trip\\IMG_1.JPG");
}

TEST(TreePreview, FolderNameOfTheCurrentFolder) {
    // FolderNameOf returns the last part of a path and ignores a trailing backslash. A drive root
    // and an empty path give "", and a share path gives the share's name.
    EXPECT_EQ(FolderNameOf(u"D:\\photos\\2019\\"), u"2019");
    EXPECT_EQ(FolderNameOf(u"D:\\photos"), u"photos");
    EXPECT_EQ(FolderNameOf(u"D:\\"), u"");
    EXPECT_EQ(FolderNameOf(u"\\\\server\\share\\"), u"share");
    EXPECT_EQ(FolderNameOf(u""), u"");
}

}  // namespace
}  // namespace norvalex
