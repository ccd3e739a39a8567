/*
 * Checks that BuildPreviewList replaces every row of the preview with one row per row of the
 * current list, renamed by the RuleSet. When some current rows are selected, only those are
 * renamed and numbered, and the rest keep their names. NumberingState's numberNext advances by the
 * step once per renamed row. Each preview row copies its attributes and icon index from its
 * current row and carries no selection, and the current list is left as it was.
 */
#include "preview_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "preview_name.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

// Three rows with different attributes and icon indices, so that their copies can be told apart;
// the middle one is a folder.
VectorFileList ThreeFiles() {
    VectorFileList list;
    list.Append(std::make_unique<CFileItem>(u"a.txt", ATTR_HIDDEN, 7));
    list.Append(std::make_unique<CFileItem>(u"photos", ATTR_FOLDER | ATTR_READONLY, 3));
    list.Append(std::make_unique<CFileItem>(u"c.jpg", ATTR_SYSTEM, 9));
    return list;
}

// Numbers start at 5 and step by 10 at width 3, so the renamed rows read 005, 015 and 025 in
// order.
RuleSet Numbered() {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::Replace;
    rules.FilenameInput = u"x_:num";
    rules.NumberStart = 5;
    rules.NumberDiff = 10;
    rules.NumberWidth = 3;
    return rules;
}

std::vector<std::u16string> Names(const FileList& list) {
    std::vector<std::u16string> names;
    for (int row = 0; row < list.RowCount(); ++row) names.push_back(list.Entry(row).name);
    return names;
}

struct SelectionCase {
    std::vector<int> selectedRows;
    std::vector<std::u16string> expected;
};

TEST(BuildPreviewList, SelectedRowsAloneAreRenamedAndNumbered) {
    const std::vector<SelectionCase> cases = {
        {{}, {u"x_005.txt", u"x_015", u"x_025.jpg"}},
        {{1}, {u"a.txt", u"x_005", u"c.jpg"}},
        {{0, 2}, {u"x_005.txt", u"photos", u"x_015.jpg"}},
        {{2}, {u"a.txt", u"photos", u"x_005.jpg"}},
    };
    for (const SelectionCase& c : cases) {
        VectorFileList current = ThreeFiles();
        for (int row : c.selectedRows) current.SetSelected(row, true);
        VectorFileList preview;
        // The stale row shows that the rebuild drops whatever the preview held.
        preview.Append(std::make_unique<CFileItem>(u"stale", 0, 0));
        const RuleSet rules = Numbered();
        NumberingState numbering = StartNumbering(rules);

        BuildPreviewList(current, preview, rules, numbering);

        EXPECT_EQ(Names(preview), c.expected);
        const int previewed = c.selectedRows.empty() ? 3 : static_cast<int>(c.selectedRows.size());
        // Selecting rows 0 and 2, for example, numbers two rows and leaves numberNext at 5 + 10 *
        // 2 = 25.
        EXPECT_EQ(numbering.numberNext, 5 + 10 * previewed);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(preview.Entry(row).attributes, current.Entry(row).attributes);
            EXPECT_EQ(preview.Entry(row).iconIndex, current.Entry(row).iconIndex);
            EXPECT_FALSE(preview.IsSelected(row));
            // The rebuild leaves the current names and their selection alone.
            const bool selected = std::find(c.selectedRows.begin(), c.selectedRows.end(), row) !=
                                  c.selectedRows.end();
            EXPECT_EQ(current.IsSelected(row), selected);
        }
        EXPECT_EQ(current.Entry(1).name, u"photos");
    }
}

TEST(BuildPreviewList, EveryRowGetsItsNameAndTheNextNumber) {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::InsertBefore;
    rules.FilenameInput = u":ext-";
    rules.CaseMode = CaseModes::Upper;
    rules.NumberEnable = true;
    rules.ReplaceEnable = true;
    rules.RXEnable = true;
    rules.ReplaceFind = u"([A-Z])\\.";
    rules.ReplaceReplace = u"$1_.";
    // In "a.b.c" only ".c" is the extension. The title "A.B" is upper-cased and gets the number
    // and "C-" in front, then the pattern finds each capital before a dot, "A." and "B.", which
    // gives "02C-A_.B_.c".
    struct Row {
        const char16_t* name;
        std::uint16_t attributes;
        const char16_t* preview;
    };
    // The number goes in front (Insert Before); the case step leaves each
    // extension alone; the pattern is caseless; a folder's name is all title.
    const Row rows[] = {
        {u"readme", 0, u"01-README"},
        {u"a.b.c", 0, u"02C-A_.B_.c"},
        {u"photos.2020", 0, u"032020-PHOTOS_.2020"},
        {u"\uFF21\uFF22.txt", 0, u"04TXT-AB_.txt"},
        {u"dir.x", ATTR_FOLDER, u"05-DIR_.X"},
    };
    VectorFileList current;
    for (const Row& row : rows) {
        current.Append(std::make_unique<CFileItem>(row.name, row.attributes, 0));
    }

    NumberingState numbering = StartNumbering(rules);
    VectorFileList preview;
    BuildPreviewList(current, preview, rules, numbering);

    ASSERT_EQ(preview.RowCount(), current.RowCount());
    for (int row = 0; row < current.RowCount(); ++row) {
        EXPECT_EQ(preview.Entry(row).name, rows[row].preview) << row;
    }
    // The default numbering gives 01 to 05 to the five rows and leaves numberNext at 6.
    EXPECT_EQ(numbering.numberNext, 6);
}

TEST(BuildPreviewList, EmptyListGivesEmptyPreview) {
    VectorFileList current;
    VectorFileList preview;
    preview.Append(std::make_unique<CFileItem>(u"stale", 0, 0));
    RuleSet rules;
    NumberingState numbering = StartNumbering(rules);
    BuildPreviewList(current, preview, rules, numbering);
    EXPECT_EQ(preview.RowCount(), 0);
    // With no rows, no number is used, so numberNext stays at NumberStart.
    EXPECT_EQ(numbering.numberNext, rules.NumberStart);
}

}  // namespace
}  // namespace norvalex
