// The preview's marks: names that fail the check, that two renamed rows get,
// or that a row keeping its name already has; letter case as the file system
// compares it.
#include "name_conflicts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview_list.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

using enum NameConflict;

// One preview row as the tests state it: its current name, the name the rules give it, and whether
// it is renamed; false stands for a row that keeps its current name.
struct Row {
    std::u16string current;
    std::u16string next;
    bool renamed;
};

// A table entry: what is streamed with a failing comparison, and expected holds one mark per row,
// in row order.
struct ConflictCase {
    const char* what;
    std::vector<Row> rows;
    std::vector<NameConflict> expected;
};

// Copies the rows into PreviewRowNames in the same order and leaves the folder and the base length
// to their defaults, so each result index matches its row.
std::vector<NameConflict> Find(const std::vector<Row>& rows) {
    std::vector<PreviewRowNames> names;
    for (const Row& row : rows) names.push_back({row.current, row.next, row.renamed});
    return FindNameConflicts(names);
}

TEST(FindNameConflicts, MarksEachKindAndNothingElse) {
    const std::vector<ConflictCase> cases = {
        {"plain renames", {{u"a", u"x", true}, {u"b", u"y", true}}, {None, None}},
        {"an exchange of two names", {{u"a", u"b", true}, {u"b", u"a", true}}, {None, None}},
        {"a name kept by its own row", {{u"a", u"a", true}, {u"b", u"c", true}}, {None, None}},
        {"invalid names",
         {{u"a", u"..\\a", true}, {u"b", u"b.", true}, {u"c", u"CON.txt", true}, {u"d", u"", true}},
         {InvalidName, InvalidName, InvalidName, InvalidName}},
        {"two renamed rows to one name, in any letter case",
         {{u"a", u"same.TXT", true}, {u"b", u"x", true}, {u"c", u"Same.txt", true}},
         {SameNewName, None, SameNewName}},
        {"the name of a row that keeps its name",
         {{u"a", u"B.txt", true}, {u"b.txt", u"b.txt", false}, {u"c", u"d", true}},
         {ExistingName, None, None}},
        {"a kept row shares its name with nobody renamed", {{u"k", u"k", false}}, {None}},
        {"the current name of a renamed row is free",
         {{u"a", u"b", true}, {u"b", u"c", true}, {u"k", u"k", false}},
         {None, None, None}},
        {"duplicates over a kept name are duplicates first",
         {{u"a", u"k", true}, {u"b", u"K", true}, {u"k", u"k", false}},
         {SameNewName, SameNewName, None}},
        {"an invalid name counts as no holder",
         {{u"a", u"x?", true}, {u"b", u"x?", true}},
         {InvalidName, InvalidName}},
        {"a refused row keeps its current name, which no renamed row can take",
         {{u"a\uFF1A.txt", u"a:.txt", true}, {u"b.txt", u"a\uFF1A.txt", true}},
         {InvalidName, ExistingName}},
        {"the same in another letter case, and the refused row first or last",
         {{u"x", u"K", true}, {u"k", u"k?", true}, {u"y", u"nul", true}, {u"z", u"Y", true}},
         {ExistingName, InvalidName, InvalidName, ExistingName}},
        {"letters beyond ASCII fold as the file system folds them",
         {{u"a", u"\u00E9t\u00E9", true}, {u"b", u"\u00C9T\u00C9", true}},
         {SameNewName, SameNewName}},
        {"CJK names differ", {{u"a", u"\u6F22", true}, {u"b", u"\u5B57", true}}, {None, None}},
        {"no rows", {}, {}},
    };
    // Each case compares all its marks at once, and the label shows which case failed.
    for (const ConflictCase& c : cases) {
        EXPECT_EQ(Find(c.rows), c.expected) << c.what;
    }
}

// Rows of a tree: each row's folder, relative to the batch's folder.
struct TreeRow {
    // The folder is relative to the batch's folder, with "" for its top level; renamed defaults to
    // true, so most table rows leave it out.
    std::u16string folder;
    std::u16string current;
    std::u16string next;
    bool renamed = true;
};

// Works like Find, but also passes each row's folder and the base length that PathFits adds to
// every row's path.
std::vector<NameConflict> FindInTree(const std::vector<TreeRow>& rows, std::size_t baseLength) {
    std::vector<PreviewRowNames> names;
    for (const TreeRow& row : rows) {
        names.push_back({row.current, row.next, row.renamed, row.folder});
    }
    return FindNameConflicts(names, baseLength);
}

TEST(FindNameConflicts, NamesMeetOnlyWithinTheirFolder) {
    struct TreeCase {
        const char* what;
        std::vector<TreeRow> rows;
        std::vector<NameConflict> expected;
    };
    // Names meet only when their folders match exactly, so "sub" and "sub\\deep" are different
    // folders; within one folder, letter case still folds, as "x" and "X" in "sub" show.
    const std::vector<TreeCase> cases = {
        {"one new name in two folders",
         {{u"", u"a", u"x"}, {u"sub", u"a", u"x"}, {u"sub\\deep", u"a", u"X"}},
         {None, None, None}},
        {"one new name twice in one sub-folder",
         {{u"sub", u"a", u"x"}, {u"", u"b", u"x"}, {u"sub", u"c", u"X"}},
         {SameNewName, None, SameNewName}},
        {"a name kept in a sub-folder",
         {{u"sub", u"a", u"k"}, {u"sub", u"k", u"k", false}, {u"", u"b", u"k"}},
         {ExistingName, None, None}},
        {"a folder and its entries exchange names with others of their folder",
         {{u"", u"a", u"b"}, {u"", u"b", u"a"}, {u"a", u"x", u"y"}, {u"a", u"y", u"x"}},
         {None, None, None, None}},
        {"an invalid name in a sub-folder",
         {{u"sub", u"a", u"x?"}, {u"sub", u"b", u"a"}},
         {InvalidName, ExistingName}},
    };
    for (const TreeCase& c : cases) {
        // A base length of 3 keeps every short path here within kLongestPath, so only name clashes
        // and invalid names are marked.
        EXPECT_EQ(FindInTree(c.rows, 3), c.expected) << c.what;
    }
}

TEST(FindNameConflicts, NameThatMakesAPathTooLongIsInvalid) {
    // The batch moves an entry into "<folder>\\<20 digits>\\<new name>":
    // that path must fit the longest one the system takes.
    const std::u16string folder = std::u16string(200, u'f') + u"\\" + std::u16string(200, u'g');
    // PathFits passes while base length + folder.size() + 1 + 21 + name.size() stays within
    // kLongestPath. Room is what is left for the base length and the name, and fitting is the
    // largest base length that still passes with this name.
    const std::size_t room = kLongestPath - (folder.size() + 1) - 21;
    const std::u16string name(200, u'n');
    const std::size_t fitting = room - name.size();
    EXPECT_TRUE(PathFits(fitting, folder, name));
    EXPECT_FALSE(PathFits(fitting + 1, folder, name));
    // With an empty folder, no folder units and no separator are counted, so the limit falls at
    // kLongestPath - 21 - name.size().
    EXPECT_TRUE(PathFits(kLongestPath - 21 - name.size(), u"", name));
    EXPECT_FALSE(PathFits(kLongestPath - 20 - name.size(), u"", name));
    const std::vector<TreeRow> rows = {
        {folder, u"a", name}, {folder, u"b", u"short"}, {u"", u"c", name}};
    // At fitting all three rows pass. One unit more fails only row 0: row 1 shares its folder but
    // has a short name, and row 2 has the long name but no folder part.
    EXPECT_EQ(FindInTree(rows, fitting), (std::vector<NameConflict>{None, None, None}));
    EXPECT_EQ(FindInTree(rows, fitting + 1), (std::vector<NameConflict>{InvalidName, None, None}));
    // A refused row keeps its name: another row may not take it.
    const std::vector<TreeRow> taking = {{folder, u"a", name}, {folder, u"b", u"a"}};
    EXPECT_EQ(FindInTree(taking, fitting + 1),
              (std::vector<NameConflict>{InvalidName, ExistingName}));
}

TEST(FindNameConflicts, ManyRowsPairedByLetterCase) {
    // Row i and row i + half get the same name in two letter cases; one more
    // renamed row takes the name of the last row, which keeps its name.
    const int half = 5000;
    std::vector<Row> rows;
    for (int i = 0; i < 2 * half; ++i) {
        std::u16string number;
        // Writes i % half in decimal, and the empty() test makes zero give "0". Row 5007, for
        // example, gets "n7.A" and pairs with row 7's "n7.a".
        for (int n = i % half; n > 0 || number.empty(); n /= 10) {
            number.insert(number.begin(), static_cast<char16_t>(u'0' + n % 10));
        }
        rows.push_back({u"old", u"n" + number + (i < half ? u".a" : u".A"), true});
    }
    // "KEPT" differs from the kept row's name only in letter case, so it is marked ExistingName,
    // while the kept row itself stays None.
    rows.push_back({u"old", u"KEPT", true});
    rows.push_back({u"kept", u"kept", false});
    const std::vector<NameConflict> conflicts = Find(rows);
    ASSERT_EQ(conflicts.size(), rows.size());
    for (std::size_t i = 0; i < 2 * half; ++i) {
        // ASSERT ends the test at the first wrong row instead of reporting up to ten thousand
        // failures.
        ASSERT_EQ(conflicts[i], SameNewName) << i;
    }
    EXPECT_EQ(conflicts[2 * half], ExistingName);
    EXPECT_EQ(conflicts[2 * half + 1], None);
}

// The last argument of BuildPreviewList is the base length, as in FindInTree. The rows have no
// folder, so longest is the largest base length with which the 200-unit name still fits.
TEST(BuildPreviewList, NameThatMakesThePathTooLongIsMarkedAsTheBatchWouldFail) {
    VectorFileList current;
    for (const char16_t* name : {u"a.txt", u"b.txt"}) {
        current.Append(std::make_unique<CFileItem>(name, 0, 0));
    }
    RuleSet rules;
    rules.ReplaceEnable = true;
    rules.ReplaceFind = u"a.txt";
    rules.ReplaceReplace = std::u16string(200, u'n');
    // The longest folder path that leaves room for the batch's subfolder
    // and the long name, and one unit more.
    const std::size_t longest = kLongestPath - 21 - 200;
    for (const std::size_t length : {longest, longest + 1}) {
        VectorFileList preview;
        NumberingState numbering = StartNumbering(rules);
        BuildPreviewList(current, preview, rules, numbering, nullptr, {}, length);
        EXPECT_EQ(preview.Entry(0).conflict,
                  length == longest ? NameConflict::None : NameConflict::InvalidName);
        // "b.txt" does not match the find text and stays unmarked at either length.
        EXPECT_EQ(preview.Entry(1).conflict, NameConflict::None);
    }
}

TEST(BuildPreviewList, EveryRebuildMarksTheRowsAfresh) {
    VectorFileList current;
    for (const char16_t* name : {u"a.txt", u"b.txt", u"c.txt"}) {
        current.Append(std::make_unique<CFileItem>(name, 0, 0));
    }
    RuleSet rules;
    rules.ReplaceEnable = true;
    rules.ReplaceFind = u"a.txt";
    // With no row selected, every row is renamed: "a.txt" becomes "B.TXT" and "b.txt" stays
    // "b.txt". Once letter case is folded these are the same name, so both rows are SameNewName.
    rules.ReplaceReplace = u"B.TXT";
    VectorFileList preview;
    NumberingState numbering = StartNumbering(rules);
    BuildPreviewList(current, preview, rules, numbering);
    auto marks = [&] {
        std::vector<NameConflict> found;
        for (int row = 0; row < preview.RowCount(); ++row) {
            found.push_back(preview.Entry(row).conflict);
        }
        return found;
    };
    EXPECT_EQ(marks(), (std::vector<NameConflict>{SameNewName, SameNewName, None}));

    // Only selected rows are renamed, so row 1 keeps "b.txt", and row 0's "B.TXT" now clashes with
    // it as ExistingName.
    current.SetSelected(0, true);  // b.txt keeps its name now
    BuildPreviewList(current, preview, rules, numbering);
    EXPECT_EQ(marks(), (std::vector<NameConflict>{ExistingName, None, None}));

    // "a:b" fails the check, and this replaces row 0's earlier ExistingName mark.
    rules.ReplaceReplace = u"a:b";
    BuildPreviewList(current, preview, rules, numbering);
    EXPECT_EQ(marks(), (std::vector<NameConflict>{InvalidName, None, None}));

    rules.ReplaceReplace = u"d.txt";
    BuildPreviewList(current, preview, rules, numbering);
    // Once the name is free no row is marked, so no mark lingers from an earlier build.
    EXPECT_EQ(marks(), (std::vector<NameConflict>{None, None, None}));
}

}  // namespace
}  // namespace norvalex
