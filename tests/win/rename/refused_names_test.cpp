// New names that would not stay in their folder, or not as written, under a
// real batch: each is refused before any move with the system's text for an
// invalid name and the usual Cancel / Try Again / Continue box, the journal
// never receives it, the census shows every file in its folder with its
// contents, and Undo takes back what did move.
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "language.h"
#include "move_or_ask.h"
#include "resource.h"

namespace norvalex::test {
namespace {

using FileMap = std::map<std::wstring, std::string>;
using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

struct RefusedNameCase {
    const char* what;
    std::vector<std::wstring> folders;
    FileMap files;
    // Current name -> new name; none: every entry of the folder with the
    // preview the default rules give it.
    Rows rows;
    std::vector<int> selected;
    // Invalid new names met by the batch (one box each, answered Continue).
    int refused;
    // Files below the work folder after the batch; the journal's records.
    FileMap afterBatch;
    std::string records;
};

const std::vector<RefusedNameCase> kCases = {
    {"full-width dots and backslashes under the default rules",
     {},
     {{L"\uFF0E\uFF0E\uFF3C\uFF0E\uFF0E\uFF3Cx.txt", "X"}, {L"\uFF21\uFF22.txt", "AB"}},
     {},
     {},
     1,
     {{L"\uFF0E\uFF0E\uFF3C\uFF0E\uFF0E\uFF3Cx.txt", "X"}, {L"AB.txt", "AB"}},
     "|??.txt>AB.txt"},
    {"a full-width slash under the default rules",
     {},
     {{L"AC\uFF0FDC.mp3", "ACDC"}, {L"\uFF58.mp3", "x"}},
     {},
     {},
     1,
     {{L"AC\uFF0FDC.mp3", "ACDC"}, {L"x.mp3", "x"}},
     "|?.mp3>x.mp3"},
    {"names with a folder part",
     {L"sub"},
     {{L"a.txt", "A"}, {L"b.txt", "B"}, {L"c.txt", "C"}, {L"sub\\inner.txt", "I"}},
     {{L"a.txt", L"sub\\a.txt"}, {L"b.txt", L"..\\b.txt"}, {L"c.txt", L"d.txt"}},
     {},
     2,
     {{L"a.txt", "A"}, {L"b.txt", "B"}, {L"d.txt", "C"}, {L"sub\\inner.txt", "I"}},
     "|c.txt>d.txt"},
    {"a trailing dot beside the untouched name without it",
     {},
     {{L"a.txt", "A"}, {L"b", "B"}},
     {{L"a.txt", L"b."}, {L"b", L"b"}},
     {0},
     1,
     {{L"a.txt", "A"}, {L"b", "B"}},
     ""},
    {"a trailing space and a device name",
     {},
     {{L"a.txt", "A"}, {L"summer", "S"}, {L"c", "C"}},
     {{L"a.txt", L"CON.txt"}, {L"summer", L"summer "}, {L"c", L"e"}},
     {},
     2,
     {{L"a.txt", "A"}, {L"e", "C"}, {L"summer", "S"}},
     "|c>e"},
};

class RefusedNameTest : public BatchTest, public ::testing::WithParamInterface<RefusedNameCase> {
protected:
    void SetUp() override {
        const RefusedNameCase& c = GetParam();
        for (const std::wstring& folder : c.folders) {
            ASSERT_TRUE(CreateDirectoryW((work.Path() + folder).c_str(), nullptr));
        }
        CreateFiles(c.files);
        if (!c.rows.empty()) {
            SetRows(c.rows, c.selected);
            return;
        }
        settings.rules = RuleSet{};  // full-width mapping and the Big5 repair on
        ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    }
};

TEST_P(RefusedNameTest, IsNeverHandedToTheSystemAndUndoRestoresWhatMoved) {
    const RefusedNameCase& c = GetParam();
    Answer(std::vector<ScriptedAnswer>(static_cast<std::size_t>(c.refused), {IDCONTINUE}));
    Rename();
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.refused));
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.text, SystemErrorText(ERROR_INVALID_NAME));
        EXPECT_EQ(box.type, static_cast<UINT>(MB_CANCELTRYCONTINUE | MB_ICONERROR));
    }
    EXPECT_EQ(FilesBelow(work.Path()), c.afterBatch);
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Narrow(work.Path()) + c.records);

    boxes.clear();
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(FilesBelow(work.Path()), c.files);
}

INSTANTIATE_TEST_SUITE_P(Batch, RefusedNameTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusedNameCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Try Again checks the name again and shows the same box; Cancel then rolls
// back what the batch had moved.
TEST_F(BatchTest, RefusedNameTryAgainThenCancelRollsBack) {
    CreateFiles({{L"a", "A"}, {L"b", "B"}});
    SetRows({{L"a", L"x"}, {L"b", L"nul"}});
    Answer({{IDTRYAGAIN}, {IDCANCEL}, {IDOK}});
    Rename();
    const std::wstring invalid = SystemErrorText(ERROR_INVALID_NAME);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::wstring>{invalid, invalid, LoadText(IDS_UNDO_SUCCESS)}));
    EXPECT_EQ(FilesBelow(work.Path()), (FileMap{{L"a", "A"}, {L"b", "B"}}));
    EXPECT_TRUE(TempFolders().empty());
}

}  // namespace
}  // namespace norvalex::test
