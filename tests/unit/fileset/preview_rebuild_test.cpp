// The preview rebuilt in steps: rows computed in any order (the rows on
// screen first, the rest in slices) give exactly the names and numbers of a
// rebuild from the top; a new start drops the unfinished one.
#include "preview_rebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preview_list.h"
#include "regex_replace.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

VectorFileList Entries(int count) {
    VectorFileList list;
    for (int i = 0; i < count; ++i) {
        const std::u16string name = u"file" +
                                    std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                                    (i % 7 == 0 ? u"" : u".txt");
        list.Append(std::make_unique<CFileItem>(name, i % 5 == 0 ? ATTR_FOLDER : 0, i));
    }
    return list;
}

RuleSet Numbered() {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::InsertBefore;
    rules.FilenameInput = u":num-";
    rules.NumberEnable = true;
    rules.NumberStart = 7;
    rules.NumberDiff = -3;
    rules.NumberWidth = 3;
    return rules;
}

std::vector<std::u16string> Names(const FileList& list) {
    std::vector<std::u16string> names;
    for (int row = 0; row < list.RowCount(); ++row) names.push_back(list.Entry(row).name);
    return names;
}

// The order in which rows are filled before the rest follows from the top.
struct FillCase {
    const char* what;
    std::vector<int> selected;
    std::vector<int> firstRows;
    int slice;
};

TEST(PreviewRebuild, AnyFillOrderGivesTheNamesAndNumbersOfARebuildFromTheTop) {
    const FillCase cases[] = {
        {"top down in one go", {}, {}, 1000},
        {"rows on screen in the middle first", {}, {20, 21, 22, 23, 24}, 7},
        {"last row first, one row per slice", {}, {39, 0}, 1},
        {"selection, rows on screen first", {3, 8, 9, 30}, {8, 30, 31}, 4},
        {"selection, bottom up", {0, 39}, {39, 38, 37}, 2},
    };
    const RuleSet rules = Numbered();
    for (const FillCase& c : cases) {
        VectorFileList current = Entries(40);
        for (int row : c.selected) current.SetSelected(row, true);
        VectorFileList expected;
        NumberingState expectedNumbering = StartNumbering(rules);
        BuildPreviewList(current, expected, rules, expectedNumbering);

        VectorFileList preview;
        NumberingState numbering = StartNumbering(rules);
        PreviewRebuild rebuild;
        rebuild.Start(current, preview, rules, numbering);
        EXPECT_EQ(numbering.numberNext, expectedNumbering.numberNext) << c.what;
        ASSERT_EQ(preview.RowCount(), 40) << c.what;
        EXPECT_TRUE(rebuild.Pending()) << c.what;
        for (int row : c.firstRows) rebuild.Fill(row);
        int slices = 0;
        while (rebuild.FillNext(c.slice)) ++slices;
        EXPECT_FALSE(rebuild.Pending()) << c.what;
        EXPECT_GE(slices, (40 - static_cast<int>(c.firstRows.size())) / c.slice - 1) << c.what;
        EXPECT_EQ(Names(preview), Names(expected)) << c.what;
        for (int row = 0; row < 40; ++row) {
            EXPECT_EQ(preview.Entry(row).attributes, current.Entry(row).attributes);
            EXPECT_EQ(preview.Entry(row).iconIndex, current.Entry(row).iconIndex);
        }
    }
}

TEST(PreviewRebuild, ARestartReusesTheRowsDropsTheirSelectionAndForgetsTheOldRules) {
    VectorFileList current = Entries(30);
    VectorFileList preview;
    RuleSet first = Numbered();
    NumberingState numbering = StartNumbering(first);
    PreviewRebuild rebuild;
    rebuild.Start(current, preview, first, numbering);
    rebuild.Fill(5);
    CFileItem* reused = &preview.Entry(10);
    preview.SetSelected(3, true);
    preview.SetFocused(4, true);

    RuleSet second = first;
    second.FilenameInput = u"new_:num-";
    numbering = StartNumbering(second);
    rebuild.Start(current, preview, second, numbering);
    rebuild.Complete();
    EXPECT_EQ(&preview.Entry(10), reused);
    EXPECT_TRUE(preview.SelectedRows().empty());
    EXPECT_FALSE(preview.IsFocused(4));
    VectorFileList expected;
    NumberingState expectedNumbering = StartNumbering(second);
    BuildPreviewList(current, expected, second, expectedNumbering);
    EXPECT_EQ(Names(preview), Names(expected));
}

// `count` names of 255 units on which "(a+)+$" backtracks without end: two
// letters, 249 a's, ".txt".
void AppendRunawayNames(VectorFileList& list, int count) {
    for (int i = 0; i < count; ++i) {
        const std::u16string letters{static_cast<char16_t>(u'A' + i / 26),
                                     static_cast<char16_t>(u'A' + i % 26)};
        list.Append(
            std::make_unique<CFileItem>(letters + std::u16string(249, u'a') + u".txt", 0, 0));
    }
}

// "(a+)+$" renames the first and the last row at once, and backtracks without
// end on the long names between them. Whether the regular expression gives
// up on the way or not, and whatever the order of filling, every name has its
// own result: the long names keep theirs (their searches fail the limit),
// the short ones are renamed.
TEST(PreviewRebuild, ARunawayPatternLeavesEveryNameItsOwnResultWhateverTheFillOrder) {
    RuleSet rules;
    rules.ReplaceEnable = true;
    rules.RXEnable = true;
    rules.ReplaceFind = u"(a+)+$";
    rules.ReplaceReplace = u"X";
    const int budget =
        static_cast<int>(RegexReplacer::kRunawayStepBudget / RegexReplacer::kMatchLimit);
    for (const int runaway : {19, 21, 200}) {
        VectorFileList current;
        current.Append(std::make_unique<CFileItem>(u"zzaaa", 0, 0));
        AppendRunawayNames(current, runaway);
        current.Append(std::make_unique<CFileItem>(u"yyaa", ATTR_FOLDER, 0));
        const int rows = current.RowCount();
        std::vector<std::u16string> expected = Names(current);
        expected.front() = u"zzX";
        expected.back() = u"yyX";
        for (const bool bottomUp : {false, true}) {
            VectorFileList preview;
            NumberingState numbering = StartNumbering(rules);
            PreviewRebuild rebuild;
            rebuild.Start(current, preview, rules, numbering);
            if (bottomUp) {
                for (int row = rows - 1; row >= 0; --row) rebuild.Fill(row);
            }
            rebuild.Complete();
            EXPECT_EQ(Names(preview), expected) << runaway << " bottom up " << bottomUp;
            // Past the budget the rest of the long names are marked: with
            // the whole limit they might have had another result.
            EXPECT_EQ(rebuild.RegexGaveUp(), runaway > budget) << runaway;
            int marked = 0;
            for (int row = 0; row < rows; ++row) {
                marked += preview.Entry(row).conflict == NameConflict::RegexGaveUp ? 1 : 0;
            }
            EXPECT_EQ(marked, std::max(0, runaway - budget - 1)) << runaway << bottomUp;
            EXPECT_EQ(preview.Entry(0).conflict, NameConflict::None);
            EXPECT_EQ(preview.Entry(rows - 1).conflict, NameConflict::None);
        }
    }
}

// Once the regular expression has given up, a name whose search needs more
// steps than it then allows keeps its name, marked; which names those are
// follows the order of computing, and the marks show it.
TEST(PreviewRebuild, NamesTheRegexGaveUpOnKeepTheirNamesMarked) {
    RuleSet rules;
    rules.ReplaceEnable = true;
    rules.RXEnable = true;
    // The second branch matches "aaaa...c" after the first backtracked
    // through its a's: about 260,000 steps.
    rules.ReplaceFind = u"(a+)+$|^a*c$";
    rules.ReplaceReplace = u"X";
    const int runaway =
        static_cast<int>(RegexReplacer::kRunawayStepBudget / RegexReplacer::kMatchLimit) + 1;
    VectorFileList current;
    current.Append(std::make_unique<CFileItem>(std::u16string(17, u'a') + u"c", 0, 0));
    AppendRunawayNames(current, runaway);
    current.Append(std::make_unique<CFileItem>(std::u16string(17, u'a') + u"c", ATTR_FOLDER, 0));
    current.Append(std::make_unique<CFileItem>(u"zzaaa", 0, 0));
    const int rows = current.RowCount();
    VectorFileList preview;
    NumberingState numbering = StartNumbering(rules);
    PreviewRebuild rebuild;
    rebuild.Start(current, preview, rules, numbering);
    rebuild.Complete();
    EXPECT_TRUE(rebuild.RegexGaveUp());
    // The first row came before the give-up, the last two after it.
    EXPECT_EQ(preview.Entry(0).name, u"X");
    EXPECT_EQ(preview.Entry(0).conflict, NameConflict::None);
    EXPECT_EQ(preview.Entry(rows - 2).name, current.Entry(rows - 2).name);
    EXPECT_EQ(preview.Entry(rows - 2).conflict, NameConflict::RegexGaveUp);
    EXPECT_EQ(preview.Entry(rows - 1).name, u"zzX");
    EXPECT_EQ(preview.Entry(rows - 1).conflict, NameConflict::None);
}

TEST(PreviewRebuild, AnAbandonedRebuildFillsNothingMore) {
    VectorFileList current = Entries(10);
    VectorFileList preview;
    RuleSet rules = Numbered();
    NumberingState numbering = StartNumbering(rules);
    PreviewRebuild rebuild;
    rebuild.Start(current, preview, rules, numbering);
    rebuild.Fill(2);
    const std::u16string second = preview.Entry(2).name;
    EXPECT_FALSE(second.empty());
    rebuild.Abandon();
    EXPECT_FALSE(rebuild.Pending());
    EXPECT_FALSE(rebuild.FillNext(100));
    rebuild.Fill(3);
    EXPECT_TRUE(preview.Entry(3).name.empty());

    // Rows that went after the start (the list was emptied) are skipped, and
    // rows outside the list are ignored.
    rebuild.Start(current, preview, rules, numbering);
    current.Clear();
    rebuild.Fill(-1);
    rebuild.Fill(10);
    rebuild.Complete();
    EXPECT_FALSE(rebuild.Pending());
}

}  // namespace
}  // namespace norvalex
