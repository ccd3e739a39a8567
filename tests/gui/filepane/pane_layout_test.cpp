// The pane's columns and bars: placement from the stored percentages, the
// proportional resize, dragging a bar within its range, the labels.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "app_settings.h"
#include "pane_fixture.h"
#include "resource.h"

namespace filepane_test {
namespace {

using norvalex::theSettings;

class PaneLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        theSettings.LeftSpiltterPos = 30;
        theSettings.RightSpiltterPos = 65;
        window = std::make_unique<PaneWindow>();
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        theSettings.LeftSpiltterPos = 30;
        theSettings.RightSpiltterPos = 65;
        Pane().MoveWindow(0, 0, 1000, 300);
        Pane().ApplySplitterPositions();
    }

    static norvalex::CFileWnd& Pane() { return *window->pane; }
    static RECT Control(int id) { return RectIn(Pane(), Pane().GetDlgItem(id)); }
    static RECT Bar(const norvalex::CSplitterBar& bar) { return RectIn(Pane(), bar); }

    // Presses the bar, moves the mouse to pane x coordinate `x`, releases it.
    static void Drag(norvalex::CSplitterBar& bar, int x) {
        const RECT start = Bar(bar);
        const LPARAM down = MAKELPARAM(2, 10);
        SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, down);
        const LPARAM move = MAKELPARAM(static_cast<short>(x - start.left), 10);
        SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, move);
        SendMessageW(bar, WM_LBUTTONUP, 0, move);
    }

    static std::unique_ptr<PaneWindow> window;
};

std::unique_ptr<PaneWindow> PaneLayout::window;

TEST_F(PaneLayout, ColumnsAndBarsFollowTheStoredPercentages) {
    EXPECT_EQ(Control(IDC_DIR_TREE).right, 300);
    EXPECT_EQ(Bar(Pane().leftBar).left, 300);
    EXPECT_EQ(Bar(Pane().leftBar).right, 305);
    EXPECT_EQ(Control(IDC_CURRENT_LIST).left, 305);
    EXPECT_EQ(Control(IDC_CURRENT_LIST).right, 650);
    EXPECT_EQ(Bar(Pane().rightBar).left, 650);
    EXPECT_EQ(Bar(Pane().rightBar).right, 655);
    EXPECT_EQ(Control(IDC_PREVIEW_LIST).left, 655);
    EXPECT_EQ(Control(IDC_LABEL_CURRENT).left, 305);
    EXPECT_EQ(Control(IDC_LABEL_PREVIEW).left, 655);
    // The bars are as high as the tree and start at its top.
    EXPECT_EQ(Bar(Pane().leftBar).top, Control(IDC_DIR_TREE).top);
    EXPECT_EQ(Bar(Pane().rightBar).bottom, Control(IDC_DIR_TREE).bottom);
    // The place holders of the bars are the bars now.
    EXPECT_EQ(Pane().GetDlgItem(IDC_LEFT_BAR), Pane().leftBar.GetSafeHwnd());
    EXPECT_TRUE(IsWindowVisible(Pane().leftBar));
}

TEST_F(PaneLayout, WideningKeepsTheColumnsInProportion) {
    Pane().MoveWindow(0, 0, 2000, 400);
    const RECT tree = Control(IDC_DIR_TREE);
    const RECT current = Control(IDC_CURRENT_LIST);
    const RECT preview = Control(IDC_PREVIEW_LIST);
    EXPECT_NEAR(tree.right, 600, 2);
    EXPECT_NEAR(current.right, 1300, 2);
    EXPECT_EQ(Bar(Pane().leftBar).left, tree.right);
    EXPECT_EQ(Bar(Pane().rightBar).left, current.right);
    EXPECT_EQ(current.left, tree.right + 5);
    EXPECT_EQ(preview.left, current.right + 5);
    // The labels stay above their lists.
    EXPECT_EQ(Control(IDC_LABEL_CURRENT).left, current.left);
    EXPECT_EQ(Control(IDC_LABEL_PREVIEW).left, preview.left);
    // Taller too: every column keeps its bottom margin.
    EXPECT_EQ(preview.bottom, tree.bottom);
    EXPECT_GT(tree.bottom, 300);
}

TEST_F(PaneLayout, DraggingABarMovesTheColumnsAndStoresItsPercentage) {
    const RECT label = Control(IDC_LABEL_CURRENT);
    Drag(Pane().leftBar, 402);
    EXPECT_EQ(Control(IDC_DIR_TREE).right, 400);
    EXPECT_EQ(Control(IDC_CURRENT_LIST).left, 405);
    EXPECT_EQ(Control(IDC_CURRENT_LIST).right, 650);
    EXPECT_EQ(Bar(Pane().leftBar).left, 400);
    EXPECT_EQ(Control(IDC_LABEL_CURRENT).left, label.left + 100);
    EXPECT_EQ(Control(IDC_LABEL_CURRENT).right, label.right + 100);
    EXPECT_EQ(theSettings.LeftSpiltterPos, 40u);
    EXPECT_EQ(theSettings.RightSpiltterPos, 65u);
    // The new shares hold when the pane is resized afterwards.
    Pane().MoveWindow(0, 0, 2000, 300);
    EXPECT_NEAR(Control(IDC_DIR_TREE).right, 800, 2);
}

TEST_F(PaneLayout, ABarStopsOneHundredPixelsBeforeItsNeighbour) {
    // Far to the right: 100 pixels before the right bar's position (652).
    Drag(Pane().leftBar, 950);
    EXPECT_EQ(Bar(Pane().leftBar).left + 2, 552);
    EXPECT_EQ(Control(IDC_DIR_TREE).right, 550);
    EXPECT_EQ(theSettings.LeftSpiltterPos, 55u);

    // Far to the left, outside the pane: 100 pixels right of the tree's left edge.
    Drag(Pane().leftBar, -300);
    EXPECT_EQ(Bar(Pane().leftBar).left + 2, Control(IDC_DIR_TREE).left + 100);

    // The right bar stops 100 pixels before the preview list's right edge.
    const int previewRight = Control(IDC_PREVIEW_LIST).right;
    Drag(Pane().rightBar, 5000);
    EXPECT_EQ(Bar(Pane().rightBar).left + 2, previewRight - 100);
    EXPECT_EQ(Control(IDC_PREVIEW_LIST).left, previewRight - 100 + 3);
    EXPECT_EQ(theSettings.RightSpiltterPos,
              static_cast<unsigned>((previewRight - 100) * 100 / 1000));
}

TEST_F(PaneLayout, AClickWithoutMovingLeavesEverythingInPlace) {
    const RECT bar = Bar(Pane().rightBar);
    SendMessageW(Pane().rightBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    SendMessageW(Pane().rightBar, WM_LBUTTONUP, 0, MAKELPARAM(2, 10));
    EXPECT_EQ(Bar(Pane().rightBar).left, bar.left);
    EXPECT_EQ(Control(IDC_CURRENT_LIST).right, 650);
    EXPECT_EQ(theSettings.RightSpiltterPos, 65u);
}

// A bar that records where it draws its drag line.
class RecordingBar : public norvalex::CSplitterBar {
public:
    std::vector<int> lines;  // x of every line drawn; a second draw erases it

protected:
    void DrawDragLine(HDC dc, int x, int y) override {
        lines.push_back(x);
        CSplitterBar::DrawDragLine(dc, x, y);
    }
};

TEST_F(PaneLayout, LosingTheMouseMidDragEndsTheDragWhereItBegan) {
    RecordingBar bar;
    ASSERT_TRUE(bar.Create(RECT{100, 20, 101, 120}, WS_CHILD | WS_VISIBLE, Pane(), 4001));
    bar.minPos = 0;
    bar.maxPos = 900;
    const RECT before = Bar(bar);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    ASSERT_EQ(GetCapture(), bar.GetSafeHwnd());
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 10));
    ASSERT_EQ(bar.lines.size(), 3u);  // the line at the bar, erased, drawn at the mouse

    // Another window takes the mouse, as a message box or Alt+Tab does.
    SetCapture(Pane());
    ReleaseCapture();
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 10));
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));

    // Each line drawn was erased again (drawn twice), and the bar stayed.
    ASSERT_EQ(bar.lines.size(), 4u);
    EXPECT_EQ(bar.lines[3], bar.lines[2]);
    const RECT after = Bar(bar);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    bar.DestroyWindow();
}

TEST_F(PaneLayout, BarsTakeTheirAxisFromTheirShapeAndShowTheSizingCursor) {
    struct Case {
        RECT rect;
        int orientation;
        int width;
        int height;
        LPCWSTR cursor;
    };
    for (const Case& c :
         {Case{{10, 20, 11, 120}, norvalex::CSplitterBar::kVertical, 5, 100, IDC_SIZEWE},
          Case{{10, 20, 210, 21}, norvalex::CSplitterBar::kHorizontal, 200, 5, IDC_SIZENS}}) {
        norvalex::CSplitterBar bar;
        ASSERT_TRUE(bar.Create(c.rect, WS_CHILD | WS_VISIBLE, Pane(), 4000));
        EXPECT_EQ(bar.orientation, c.orientation);
        const RECT placed = Bar(bar);
        EXPECT_EQ(placed.right - placed.left, c.width);
        EXPECT_EQ(placed.bottom - placed.top, c.height);
        EXPECT_TRUE(GetWindowLongPtrW(bar, GWL_STYLE) & SS_NOTIFY);
        // Until the owner sets a range, the bar can only stay where it is.
        const int middle = c.orientation == norvalex::CSplitterBar::kVertical
                               ? placed.left + c.width / 2
                               : placed.top + c.height / 2;
        EXPECT_EQ(bar.minPos, middle);
        EXPECT_EQ(bar.maxPos, middle);
        SetCursor(nullptr);
        EXPECT_TRUE(SendMessageW(bar, WM_SETCURSOR, reinterpret_cast<WPARAM>(HWND(bar)),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
        bar.DestroyWindow();
    }
}

TEST_F(PaneLayout, LabelsShowTheInterfaceTexts) {
    wchar_t text[64] = {};
    GetDlgItemTextW(Pane(), IDC_LABEL_DIRECTORY, text, 64);
    EXPECT_STREQ(text, L"Directory");
    GetDlgItemTextW(Pane(), IDC_LABEL_CURRENT, text, 64);
    EXPECT_STREQ(text, L"Current Filenames");
    GetDlgItemTextW(Pane(), IDC_LABEL_PREVIEW, text, 64);
    EXPECT_STREQ(text, L"Preview Filenames");
}

}  // namespace
}  // namespace filepane_test
