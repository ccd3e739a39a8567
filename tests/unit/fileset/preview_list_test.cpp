#include "preview_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preview_name.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

VectorFileList ThreeFiles() {
    VectorFileList list;
    list.Append(std::make_unique<CFileItem>(u"a.txt", ATTR_HIDDEN, 7));
    list.Append(std::make_unique<CFileItem>(u"photos", ATTR_FOLDER | ATTR_READONLY, 3));
    list.Append(std::make_unique<CFileItem>(u"c.jpg", ATTR_SYSTEM, 9));
    return list;
}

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
        preview.Append(std::make_unique<CFileItem>(u"stale", 0, 0));
        const RuleSet rules = Numbered();
        NumberingState numbering = StartNumbering(rules);

        BuildPreviewList(current, preview, rules, numbering);

        EXPECT_EQ(Names(preview), c.expected);
        const int previewed = c.selectedRows.empty() ? 3 : static_cast<int>(c.selectedRows.size());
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

TEST(BuildPreviewList, MatchesComputePreviewNameRowForRow) {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::InsertBefore;
    rules.FilenameInput = u":ext-";
    rules.CaseMode = CaseModes::Upper;
    rules.NumberEnable = true;
    rules.ReplaceEnable = true;
    rules.RXEnable = true;
    rules.ReplaceFind = u"([A-Z])\\.";
    rules.ReplaceReplace = u"$1_.";
    VectorFileList current;
    for (const char16_t* name : {u"readme", u"a.b.c", u"photos.2020", u"\uFF21\uFF22.txt"}) {
        current.Append(std::make_unique<CFileItem>(name, 0, 0));
    }
    current.Append(std::make_unique<CFileItem>(u"dir.x", ATTR_FOLDER, 0));

    NumberingState numbering = StartNumbering(rules);
    VectorFileList preview;
    BuildPreviewList(current, preview, rules, numbering);

    NumberingState expectedNumbering = StartNumbering(rules);
    ASSERT_EQ(preview.RowCount(), current.RowCount());
    for (int row = 0; row < current.RowCount(); ++row) {
        const CFileItem& entry = current.Entry(row);
        EXPECT_EQ(preview.Entry(row).name,
                  ComputePreviewName(entry.name, entry.IsFolder(), rules, expectedNumbering));
        EXPECT_NE(preview.Entry(row).name, entry.name);
    }
    EXPECT_EQ(numbering.numberNext, expectedNumbering.numberNext);
}

TEST(BuildPreviewList, EmptyListGivesEmptyPreview) {
    VectorFileList current;
    VectorFileList preview;
    preview.Append(std::make_unique<CFileItem>(u"stale", 0, 0));
    RuleSet rules;
    NumberingState numbering = StartNumbering(rules);
    BuildPreviewList(current, preview, rules, numbering);
    EXPECT_EQ(preview.RowCount(), 0);
    EXPECT_EQ(numbering.numberNext, rules.NumberStart);
}

}  // namespace
}  // namespace norvalex
