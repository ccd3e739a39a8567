// Which changes in the option panel rebuild the preview and which list the
// folder again, counted through a stand-in for the file pane.
#include <functional>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "rename_test_files.h"
#include "resource.h"

namespace norvalex::test {
namespace {

// One panel action and how many preview rebuilds and folder rescans it must cause on the counting
// pane; action labels the case in failure messages.
struct RefreshCase {
    std::string action;
    std::function<void()> prepare;  // before counting starts
    std::function<void()> act;
    int rebuilds;
    int rescans;
};

class PanelRefreshTest : public PanelTest {
protected:
    // prepare runs before ResetCounts, so setup clicks such as toggling substitutes are not
    // counted; only act is measured.
    void Run(const RefreshCase& c) {
        if (c.prepare) {
            c.prepare();
        }
        ResetCounts();
        c.act();
        EXPECT_EQ(pane.rebuilds, c.rebuilds) << c.action;
        EXPECT_EQ(pane.rescans, c.rescans) << c.action;
    }
};

// Opening must leave the rebuild, rescan and apply counts at zero, even when the settings already
// hold a pattern and a mask.
TEST_F(PanelRefreshTest, CreatingThePanelRefreshesNothing) {
    settings.rules.FilenameInput = u"x";
    settings.filter.Mask = u"*.txt";
    Open();
    EXPECT_EQ(pane.rebuilds + pane.rescans + pane.applied, 0);
}

TEST_F(PanelRefreshTest, EveryEditAndClickAsksForItsRefresh) {
    const auto type = [this](int id, const wchar_t* text) {
        return [this, id, text] { Type(id, text); };
    };
    const auto click = [this](int id) { return [this, id] { Click(id); }; };
    // Returns an action that clicks the substitutes box only when its state differs from on, so
    // the case starts from the wanted state whatever earlier cases left.
    const auto substitutes = [this](bool on) {
        return [this, on] {
            if (settings.rules.ReplaceEnable != on) {
                Click(IDC_REPLACE_ENABLE);
            }
        };
    };
    // The cases run in order on one open panel, so each depends on the state left by the ones
    // before it. For example, the second click on the same mode button expects no rebuild only
    // because the first click already chose that mode.
    const std::vector<RefreshCase> cases = {
        {"type in the filename pattern", {}, type(IDC_FILENAME_INPUT, L"a"), 1, 0},
        {"type in the extension pattern", {}, type(IDC_EXTENSION_INPUT, L"b"), 1, 0},
        {"type in Start at", {}, type(IDC_NUMBER_START, L"3"), 1, 0},
        {"type in Difference", {}, type(IDC_NUMBER_DIFF, L"2"), 1, 0},
        {"type in Width", {}, type(IDC_NUMBER_WIDTH, L"4"), 1, 0},
        {"type in Find", {}, type(IDC_REPLACE_FIND, L"c"), 1, 0},
        {"type in Replace", {}, type(IDC_REPLACE_REPLACE, L"d"), 1, 0},
        {"type in the mask", {}, type(IDC_MASK, L"*.jpg"), 0, 1},
        {"choose another filename mode", {}, click(IDC_FILENAME_REPLACE), 1, 0},
        {"choose the same filename mode", {}, click(IDC_FILENAME_REPLACE), 0, 0},
        {"choose another extension mode", {}, click(IDC_EXTENSION_LOWER), 1, 0},
        {"choose the same extension mode", {}, click(IDC_EXTENSION_LOWER), 0, 0},
        {"choose another case mode", {}, click(IDC_CASE_UPPER), 1, 0},
        {"choose the same case mode", {}, click(IDC_CASE_UPPER), 0, 0},
        {"tick numbering", {}, click(IDC_NUMBER_ENABLE), 1, 0},
        {"tick big5 correction", {}, click(IDC_BIG5_FIX), 1, 0},
        {"tick full-width mapping", {}, click(IDC_FULL2HALF), 1, 0},
        {"regular expression without substitutes", substitutes(false), click(IDC_RX_ENABLE), 0, 0},
        {"match case without substitutes", substitutes(false), click(IDC_REPLACE_MATCH_CASE), 0, 0},
        {"tick substitutes", substitutes(false), click(IDC_REPLACE_ENABLE), 1, 0},
        {"regular expression with substitutes", substitutes(true), click(IDC_RX_ENABLE), 1, 0},
        {"match case with substitutes", substitutes(true), click(IDC_REPLACE_MATCH_CASE), 1, 0},
        {"untick substitutes", substitutes(true), click(IDC_REPLACE_ENABLE), 1, 0},
    };
    Open();
    for (const RefreshCase& c : cases) {
        Run(c);
    }
}

// With substitutes off, ticking the regular expression still updates settings.rules.RXEnable; it
// simply asks the pane for nothing.
TEST_F(PanelRefreshTest, RegularExpressionChangesTheRuleSetWithoutARebuild) {
    Open();
    ResetCounts();
    Click(IDC_RX_ENABLE);
    EXPECT_TRUE(settings.rules.RXEnable);
    EXPECT_EQ(pane.rebuilds + pane.rescans, 0);
}

TEST_F(PanelRefreshTest, EveryKeystrokeInTheMaskListsTheFolderAgain) {
    TempFolder folder;
    for (const wchar_t* name : {L"a.txt", L"b.jpg", L"c.txt"}) {
        ASSERT_TRUE(WriteBytes(folder.Path() + name, "x"));
    }
    settings.LastPath = folder.Path();
    Open();
    HWND mask = Item(IDC_MASK);
    // Selecting all the text first makes the typed characters replace whatever mask Open loaded.
    SendMessageW(mask, EM_SETSEL, 0, -1);
    for (const wchar_t key : std::wstring(L"*.jpg")) {
        SendMessageW(mask, WM_CHAR, key, 1);
    }
    // There is one rescan per character of "*.jpg": five keystrokes give five rescans, and only
    // the final mask leaves b.jpg listed.
    EXPECT_EQ(pane.rescans, 5);
    EXPECT_EQ(settings.filter.Mask, u"*.jpg");
    ASSERT_EQ(pane.current.RowCount(), 1);
    EXPECT_EQ(pane.current.Entry(0).name, u"b.jpg");
}

TEST_F(PanelRefreshTest, WidthOutOfRangeNumbersThePreviewWithTheFallback) {
    TempFolder folder;
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"}) {
        ASSERT_TRUE(WriteBytes(folder.Path() + name, "x"));
    }
    settings.LastPath = folder.Path();
    settings.rules.FilenameMode = FilenameModes::Replace;
    settings.rules.FilenameInput = u"p:num";
    Open();
    pane.RefreshFileLists(true);
    Type(IDC_NUMBER_WIDTH, L"4");
    EXPECT_EQ(pane.PreviewTexts(),
              (std::vector<std::u16string>{u"p0001.txt", u"p0002.txt", u"p0003.txt"}));
    // The out-of-range 300 is stored as the fallback width 2, while the edit keeps showing what
    // was typed. A single balloon tip reports it, and no message box appears.
    Type(IDC_NUMBER_WIDTH, L"300");
    EXPECT_EQ(settings.rules.NumberWidth, 2);
    EXPECT_EQ(Text(IDC_NUMBER_WIDTH), L"300");
    EXPECT_EQ(pane.PreviewTexts(),
              (std::vector<std::u16string>{u"p01.txt", u"p02.txt", u"p03.txt"}));
    EXPECT_EQ(VisibleBalloons().size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PanelRefreshTest, TypingAPatternRebuildsThePreview) {
    TempFolder folder;
    ASSERT_TRUE(WriteBytes(folder.Path() + L"photo.jpg", "x"));
    settings.LastPath = folder.Path();
    Open();
    pane.RefreshFileLists(true);
    Click(IDC_FILENAME_INSERT_BEFORE);
    Type(IDC_FILENAME_INPUT, L"2024 ");
    EXPECT_EQ(pane.PreviewTexts(), std::vector<std::u16string>{u"2024 photo.jpg"});
    Click(IDC_EXTENSION_UPPER);
    EXPECT_EQ(pane.PreviewTexts(), std::vector<std::u16string>{u"2024 photo.JPG"});
}

// With refreshLocked set, the request is still counted but the pane applies nothing, and
// FilenameInput is expected to stay empty.
TEST_F(PanelRefreshTest, LockedPaneIgnoresTheRequests) {
    Open();
    pane.refreshLocked = true;
    Type(IDC_FILENAME_INPUT, L"x");
    // The request was made, but a locked pane applies nothing.
    EXPECT_EQ(pane.rebuilds, 1);
    EXPECT_EQ(pane.applied, 0);
    EXPECT_EQ(settings.rules.FilenameInput, u"");
}

}  // namespace
}  // namespace norvalex::test
