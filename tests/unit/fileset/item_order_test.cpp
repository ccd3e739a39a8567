/*
 * Tests how list entries are ordered. It covers the type text (the name after its last dot, cached
 * on the item) and CompareItems for keys 0 to 3 (name up and down, type up and down) under plain
 * and smart comparison. It also covers sorting a VectorFileList, sorting by the order stored on
 * the list, and column clicks that reverse or resort while selection and focus stay with their
 * entries. MakeList and Names turn a trailing "/" into a folder and back.
 */
#include "item_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_list.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the expectations hold whatever magnitude
// CompareItems returns.
int Sign(int value) { return (value > 0) - (value < 0); }

CFileItem File(std::u16string name) { return CFileItem(std::move(name), 0, 0); }
CFileItem Folder(std::u16string name) { return CFileItem(std::move(name), ATTR_FOLDER, 0); }

// The second field is the type text that folders get; TypeSortFillsTheCache checks that it lands
// in the cache.
OrderingOptions Options(bool smartSort) { return OrderingOptions{smartSort, u"Folder"}; }

TEST(TypeText, FolderFileAndNoExtension) {
    // A folder's type text is the word passed in, whatever dots its name holds, and it is stored
    // on the item.
    CFileItem folder = Folder(u"photos.2020");
    EXPECT_EQ(ProduceTypeText(folder, u"Dossier"), u"Dossier");
    EXPECT_EQ(folder.typeText, u"Dossier");

    CFileItem file = File(u"a.b.TXT");
    EXPECT_EQ(ProduceTypeText(file, u"Folder"), u"TXT");  // case kept for sorting
    EXPECT_EQ(file.typeText, u"TXT");

    // A name ending in a dot gives an empty text that is present, unlike a name with no dot at
    // all.
    CFileItem dotted = File(u"trailing.");
    EXPECT_EQ(ProduceTypeText(dotted, u"Folder"), u"");

    CFileItem bare = File(u"README");
    // The stale value shows that ProduceTypeText recomputes and clears the cache instead of
    // returning what is stored.
    bare.typeText = u"stale";
    EXPECT_FALSE(ProduceTypeText(bare, u"Folder").has_value());
    EXPECT_FALSE(bare.typeText.has_value());
}

TEST(TypeText, RenamingDropsTheCache) {
    CFileItem file = File(u"a.txt");
    ProduceTypeText(file, u"Folder");
    // SetName does not keep the 0x40 bit, so only ATTR_HIDDEN remains, and the cached type text
    // goes with the old name.
    file.SetName(u"b", ATTR_HIDDEN | 0x40);
    EXPECT_EQ(file.name, u"b");
    EXPECT_EQ(file.attributes, ATTR_HIDDEN);
    EXPECT_FALSE(file.typeText.has_value());
}

struct ItemCase {
    CFileItem a;
    CFileItem b;
    int key;
    int plain;  // expected sign with PlainCompare
    int smart;  // expected sign with SmartCompare
};

TEST(CompareItems, KeysAndFolderRules) {
    // Plain compares file2 with file10 character by character, and '2' after '1' puts file2 last;
    // smart reads the numbers and puts it first. mp3 against mp10 works the same way under the
    // type key. Under type keys, equal extensions (in any case) and any two folders compare equal,
    // because names do not break the tie.
    std::vector<ItemCase> cases = {
        // key 0: folders first, then names.
        {Folder(u"z"), File(u"a"), 0, -1, -1},
        {File(u"a"), Folder(u"z"), 0, 1, 1},
        {File(u"file2.txt"), File(u"file10.txt"), 0, 1, -1},
        {Folder(u"B"), Folder(u"a"), 0, 1, 1},
        // key 1: folders last, names reversed.
        {Folder(u"a"), File(u"z"), 1, 1, 1},
        {File(u"z"), Folder(u"a"), 1, -1, -1},
        {File(u"file2.txt"), File(u"file10.txt"), 1, -1, 1},
        // key 2: folders first, then type texts; no extension first.
        {Folder(u"z"), File(u"a"), 2, -1, -1},
        {File(u"README"), File(u"a.txt"), 2, -1, -1},
        {File(u"z.TXT"), File(u"a.txt"), 2, 0, 0},
        {Folder(u"a"), Folder(u"b"), 2, 0, 0},
        {File(u"a.mp3"), File(u"b.mp10"), 2, 1, -1},
        // key 3: the mirror.
        {Folder(u"z"), File(u"a"), 3, 1, 1},
        {File(u"README"), File(u"a.txt"), 3, 1, 1},
        {File(u"x.doc"), File(u"x.txt"), 3, 1, 1},
        {Folder(u"a"), Folder(u"b"), 3, 0, 0},
        // Keys above 3 (a stored column of 5) and below 0 order nothing.
        {Folder(u"z"), File(u"a"), 10, 0, 0},
        {File(u"b"), File(u"a"), 11, 0, 0},
        {File(u"b"), File(u"a"), -1, 0, 0},
    };
    for (ItemCase& c : cases) {
        // The names here are ASCII, so narrowing each unit to char gives a readable trace.
        SCOPED_TRACE(std::string(c.a.name.begin(), c.a.name.end()) + " | " +
                     std::string(c.b.name.begin(), c.b.name.end()) + " key " +
                     std::to_string(c.key));
        EXPECT_EQ(Sign(CompareItems(c.a, c.b, c.key, Options(false))), c.plain);
        EXPECT_EQ(Sign(CompareItems(c.a, c.b, c.key, Options(true))), c.smart);
    }
}

// Type texts are filled only when a comparison needs them. After these calls both files hold their
// extensions, and both folders hold the folder word from the options.
TEST(CompareItems, TypeSortFillsTheCache) {
    CFileItem a = File(u"a.JPG");
    CFileItem b = Folder(u"b");
    CompareItems(a, b, 2, Options(true));  // folder rule decides; no text needed
    CFileItem c = File(u"c.png");
    CompareItems(a, c, 3, Options(true));
    EXPECT_EQ(a.typeText, u"JPG");
    EXPECT_EQ(c.typeText, u"png");
    CFileItem d = Folder(u"d");
    CompareItems(b, d, 2, Options(true));
    EXPECT_EQ(b.typeText, u"Folder");
    EXPECT_EQ(d.typeText, u"Folder");
}

// A list built from names; a trailing "/" marks a folder.
VectorFileList MakeList(const std::vector<std::u16string>& names) {
    VectorFileList list;
    for (const std::u16string& name : names) {
        // The empty check keeps back() off an empty name.
        const bool folder = !name.empty() && name.back() == u'/';
        list.Append(std::make_unique<CFileItem>(folder ? name.substr(0, name.size() - 1) : name,
                                                folder ? ATTR_FOLDER : 0, 0));
    }
    return list;
}

std::vector<std::u16string> Names(const FileList& list) {
    std::vector<std::u16string> names;
    for (int row = 0; row < list.RowCount(); ++row) {
        // Folders get their "/" back so that results compare directly with MakeList input.
        names.push_back(list.Entry(row).name + (list.Entry(row).IsFolder() ? u"/" : u""));
    }
    return names;
}

struct SortCase {
    int key;
    bool smart;
    std::vector<std::u16string> expected;
};

TEST(SortRows, EveryKeyBothComparisons) {
    const std::vector<std::u16string> input = {u"file10.txt", u"Docs/", u"file2.txt",
                                               u"notes",      u"b.JPG", u"archive2/",
                                               u"archive10/", u"c.doc", u"A.mp3"};
    // Key 0 smart puts archive2 before archive10 and file2 before file10, and plain swaps those
    // pairs. Docs sorts after archive, so letter case does not count. Each key 1 list is the
    // matching key 0 list reversed, with folders last.
    const std::vector<SortCase> cases = {
        {0,
         true,
         {u"archive2/", u"archive10/", u"Docs/", u"A.mp3", u"b.JPG", u"c.doc", u"file2.txt",
          u"file10.txt", u"notes"}},
        {0,
         false,
         {u"archive10/", u"archive2/", u"Docs/", u"A.mp3", u"b.JPG", u"c.doc", u"file10.txt",
          u"file2.txt", u"notes"}},
        {1,
         true,
         {u"notes", u"file10.txt", u"file2.txt", u"c.doc", u"b.JPG", u"A.mp3", u"Docs/",
          u"archive10/", u"archive2/"}},
        {1,
         false,
         {u"notes", u"file2.txt", u"file10.txt", u"c.doc", u"b.JPG", u"A.mp3", u"Docs/",
          u"archive2/", u"archive10/"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + (c.smart ? " smart" : " plain"));
        // A fresh list for each case keeps every result independent of an earlier sort.
        VectorFileList list = MakeList(input);
        list.SortRows(c.key, Options(c.smart));
        EXPECT_EQ(Names(list), c.expected);
    }
}

// Rows that compare equal may come in any order: the expectation is a run of
// groups, each compared as a set.
void ExpectGroups(const FileList& list, std::vector<std::vector<std::u16string>> groups) {
    std::vector<std::u16string> names = Names(list);
    auto at = names.begin();
    for (std::vector<std::u16string>& group : groups) {
        // Checked first so the slice below cannot run past the end; the final check makes sure no
        // rows are left over.
        ASSERT_LE(group.size(), static_cast<std::size_t>(names.end() - at));
        std::vector<std::u16string> actual(at, at + static_cast<std::ptrdiff_t>(group.size()));
        std::sort(actual.begin(), actual.end());
        std::sort(group.begin(), group.end());
        EXPECT_EQ(actual, group);
        at += static_cast<std::ptrdiff_t>(group.size());
    }
    EXPECT_EQ(at, names.end());
}

TEST(SortRows, TypeKeysGroupFoldersAndExtensions) {
    const std::vector<std::u16string> input = {u"x.txt", u"b/",     u"README", u"y.TXT", u"a.doc",
                                               u"a/",    u"z.mp10", u"q.mp3",  u"end."};
    VectorFileList list = MakeList(input);
    // README (no extension) and "end." (an empty one) share a group, so a missing and an empty
    // type text compare equal; TXT and txt share a group too.
    list.SortRows(2, Options(true));
    ExpectGroups(list, {{u"a/", u"b/"},
                        {u"README", u"end."},
                        {u"a.doc"},
                        {u"q.mp3"},
                        {u"z.mp10"},
                        {u"x.txt", u"y.TXT"}});
    list.SortRows(3, Options(true));
    ExpectGroups(list, {{u"x.txt", u"y.TXT"},
                        {u"z.mp10"},
                        {u"q.mp3"},
                        {u"a.doc"},
                        {u"README", u"end."},
                        {u"a/", u"b/"}});
    list.SortRows(2, Options(false));  // plain: "mp10" before "mp3"
    ExpectGroups(list, {{u"a/", u"b/"},
                        {u"README", u"end."},
                        {u"a.doc"},
                        {u"z.mp10"},
                        {u"q.mp3"},
                        {u"x.txt", u"y.TXT"}});
}

TEST(SortRows, KeyAboveThreeKeepsTheOrder) {
    const std::vector<std::u16string> input = {u"c", u"A/", u"b", u"a"};
    VectorFileList list = MakeList(input);
    // Column 5 maps to a key that orders nothing, so the rows keep their input order and the
    // stored column stays 5.
    list.SetSortOrder(5, true);
    SortByStoredOrder(list, Options(true));
    EXPECT_EQ(Names(list), input);
    EXPECT_EQ(list.SortColumn(), 5);
}

TEST(SortRows, StoredOrderIsUsedAndShown) {
    VectorFileList list = MakeList({u"a", u"c/", u"b"});
    list.SetSortOrder(0, false);
    const int shown = list.SortOrderShown();
    SortByStoredOrder(list, Options(true));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"b", u"a", u"c/"}));
    // Each sort by the stored order raises SortOrderShown by one.
    EXPECT_EQ(list.SortOrderShown(), shown + 1);
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_FALSE(list.SortAscending());
}

// A row's name with its selection and focus, compared as a whole so a reorder can be checked with
// both flags.
struct RowState {
    std::u16string name;
    bool selected;
    bool focused;
    bool operator==(const RowState&) const = default;
};

std::vector<RowState> States(const VectorFileList& list) {
    std::vector<RowState> states;
    for (int row = 0; row < list.RowCount(); ++row) {
        states.push_back({list.Entry(row).name, list.IsSelected(row), list.IsFocused(row)});
    }
    return states;
}

TEST(ColumnClick, SameColumnReversesExactlyOtherColumnSortsAscending) {
    // Sorted by type, with ties (three ".txt", two ".doc", two folders) and a
    // selection.
    VectorFileList list =
        MakeList({u"k/", u"b.txt", u"j/", u"a.txt", u"c.doc", u"d.txt", u"e.doc"});
    // Column 1 ascending sorts by type: the folders j and k, then the .doc files, then the .txt
    // files, with each group in an order the test leaves open.
    list.SortRows(SortKey(1, true), Options(true));
    list.SetSortOrder(1, true);
    // Rows 1 and 4 are selected and row 4 is focused; the last loop finds them again by name.
    list.SetSelected(1, true);
    list.SetSelected(4, true);
    list.SetFocused(4, true);
    const std::vector<RowState> before = States(list);

    // A click on the sorted column mirrors the rows exactly, ties included, and selection and
    // focus travel with their entries.
    OnColumnClick(list, 1, Options(true));
    const std::vector<RowState> reversed(before.rbegin(), before.rend());
    EXPECT_EQ(States(list), reversed);
    EXPECT_EQ(list.SortColumn(), 1);
    EXPECT_FALSE(list.SortAscending());

    OnColumnClick(list, 1, Options(true));
    EXPECT_EQ(States(list), before);
    EXPECT_TRUE(list.SortAscending());

    // A different column sorts ascending: folders first, then names.
    OnColumnClick(list, 0, Options(true));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"j/", u"k/", u"a.txt", u"b.txt", u"c.doc",
                                                        u"d.txt", u"e.doc"}));
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_TRUE(list.SortAscending());
    // The selection moves with its entries.
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::u16string& name = list.Entry(row).name;
        const bool wasSelected = name == before[1].name || name == before[4].name;
        EXPECT_EQ(list.IsSelected(row), wasSelected) << row;
    }
}

}  // namespace
}  // namespace norvalex
