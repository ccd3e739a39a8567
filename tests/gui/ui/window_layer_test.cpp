// The window layer on real dialogs: objects found from their windows,
// notifications reflected to the control's object before the parent sees
// them, modal dialogs, and the anchor layout of a resizable dialog.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <vector>

#include "dialog.h"
#include "resizable_dialog.h"
#include "resource.h"
#include "wnd.h"

namespace {

using namespace norvalex;

// A control object that records what its parent reflects to it.
class RecordingControl : public CWnd {
public:
    bool handle = true;
    std::vector<UINT> reflected;
    int destroyed = 0;

    bool OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT* result) override {
        reflected.push_back(message);
        *result = 42;
        return handle;
    }
    void PostNcDestroy() override { ++destroyed; }
};

// A dialog that records the commands and notifications left to it.
class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::vector<WORD> commands;
    std::vector<UINT> notifications;
    bool initialised = false;

    bool OnInitDialog() override {
        initialised = true;
        return true;
    }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    bool OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        *result = 7;
        return true;
    }
};

class WindowLayer : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        ASSERT_TRUE(frame_.Create(nullptr));
    }
    void TearDown() override { frame_.DestroyWindow(); }

    CDialog frame_{IDD_MAIN};  // parent of the child panes
};

TEST_F(WindowLayer, DialogObjectIsFoundFromItsWindow) {
    RecordingDialog panel(IDD_CONTROL_PANEL);
    ASSERT_TRUE(panel.Create(frame_));
    EXPECT_TRUE(panel.initialised);
    EXPECT_EQ(CWnd::FromHandle(panel), &panel);
    // Windows that are not ours have no object, whatever their user data holds.
    HWND edit = panel.GetDlgItem(IDC_MASK);
    SetWindowLongPtrW(edit, GWLP_USERDATA, 12345);
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    panel.DestroyWindow();
    EXPECT_EQ(panel.GetSafeHwnd(), nullptr);
}

TEST_F(WindowLayer, ControlNotificationsAreReflectedToTheControlFirst) {
    RecordingDialog panel(IDD_CONTROL_PANEL);
    ASSERT_TRUE(panel.Create(frame_));
    RecordingControl mask;
    ASSERT_TRUE(mask.SubclassDlgItem(IDC_MASK, panel));
    EXPECT_EQ(CWnd::FromHandle(mask), &mask);

    // The edit tells its parent about the change; the control object takes it.
    SetWindowTextW(mask, L"*.txt");
    ASSERT_FALSE(mask.reflected.empty());
    EXPECT_EQ(mask.reflected.back(), static_cast<UINT>(WM_COMMAND));
    EXPECT_TRUE(panel.commands.empty());

    // Not handled by the control: the parent gets it.
    mask.handle = false;
    SetWindowTextW(mask, L"*.doc");
    ASSERT_FALSE(panel.commands.empty());
    EXPECT_EQ(panel.commands.back(), EN_CHANGE);

    // Commands of controls without an object go straight to the parent.
    panel.commands.clear();
    SendMessageW(panel.GetDlgItem(IDC_REPLACE_ENABLE), BM_CLICK, 0, 0);
    ASSERT_EQ(panel.commands.size(), 1u);
    EXPECT_EQ(panel.commands.back(), BN_CLICKED);

    // The control's object lets go when its window goes.
    panel.DestroyWindow();
    EXPECT_EQ(mask.destroyed, 1);
    EXPECT_EQ(mask.GetSafeHwnd(), nullptr);
}

TEST_F(WindowLayer, NotifyAndDrawItemAreReflectedWithTheControlsAnswer) {
    RecordingDialog pane(IDD_FILE_PANE);
    ASSERT_TRUE(pane.Create(frame_));
    RecordingControl list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_CURRENT_LIST, pane));

    NMHDR header{list, IDC_CURRENT_LIST, NM_CLICK};
    EXPECT_EQ(pane.SendMessage(WM_NOTIFY, IDC_CURRENT_LIST, reinterpret_cast<LPARAM>(&header)), 42);
    EXPECT_TRUE(pane.notifications.empty());

    list.handle = false;
    EXPECT_EQ(pane.SendMessage(WM_NOTIFY, IDC_CURRENT_LIST, reinterpret_cast<LPARAM>(&header)), 7);
    ASSERT_EQ(pane.notifications.size(), 1u);
    EXPECT_EQ(pane.notifications.back(), static_cast<UINT>(NM_CLICK));

    list.handle = true;
    list.reflected.clear();
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = IDC_CURRENT_LIST;
    draw.hwndItem = list;
    EXPECT_EQ(pane.SendMessage(WM_DRAWITEM, IDC_CURRENT_LIST, reinterpret_cast<LPARAM>(&draw)),
              TRUE);
    ASSERT_EQ(list.reflected.size(), 1u);
    EXPECT_EQ(list.reflected[0], static_cast<UINT>(WM_DRAWITEM));
    pane.DestroyWindow();
}

// Ends the modal About box by clicking its OK button as soon as it shows.
class ClickingAbout : public CDialog {
public:
    ClickingAbout() : CDialog(IDD_ABOUTBOX) {}
    bool OnInitDialog() override {
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(IDOK)));
        return true;
    }
};

TEST_F(WindowLayer, ModalDialogEndsWithTheButtonsId) {
    ClickingAbout about;
    EXPECT_EQ(about.DoModal(nullptr), IDOK);
    EXPECT_EQ(about.GetSafeHwnd(), nullptr);
    CDialog missing(4711);
    EXPECT_EQ(missing.DoModal(nullptr), -1);
}

// The main window's template as a resizable dialog with the file pane inside.
class ResizableMain : public CResizableDialog {
public:
    ResizableMain() : CResizableDialog(IDD_MAIN) {}
    CDialog pane{IDD_FILE_PANE};
    bool OnInitDialog() override {
        CResizableDialog::OnInitDialog();
        pane.Create(m_hWnd);
        RECT client{};
        GetClientRect(&client);
        // Leave a margin so that the anchors' offsets are not all zero.
        pane.MoveWindow(10, 20, client.right - 30, client.bottom - 60);
        AddAnchor(pane, kTopLeft, kBottomRight);
        return true;
    }
};

RECT RectIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(WindowLayer, AnchoredPaneFollowsTheWindowsSize) {
    ResizableMain main;
    ASSERT_TRUE(main.Create(nullptr));
    RECT client{};
    main.GetClientRect(&client);
    RECT window{};
    main.GetWindowRect(&window);
    const RECT before = RectIn(main, main.pane);

    main.SetWindowPos(nullptr, 0, 0, window.right - window.left + 200,
                      window.bottom - window.top + 100, SWP_NOMOVE | SWP_NOZORDER);
    RECT grown{};
    main.GetClientRect(&grown);
    const int dx = grown.right - client.right;
    const int dy = grown.bottom - client.bottom;
    ASSERT_GT(dx, 0);
    const RECT after = RectIn(main, main.pane);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right + dx);
    EXPECT_EQ(after.bottom, before.bottom + dy);

    // Proportional anchors: a label anchored at 50 % moves by half the change.
    HWND label = GetDlgItem(main.pane, IDC_LABEL_CURRENT);
    CAnchorLayout layout;
    layout.SetParent(main.pane);
    const RECT labelBefore = RectIn(main.pane, label);
    RECT paneClient{};
    GetClientRect(main.pane, &paneClient);
    layout.AddAnchor(label, {50, 0}, {100, 0});
    SetWindowPos(main.pane, nullptr, 0, 0, paneClient.right + 100, paneClient.bottom,
                 SWP_NOMOVE | SWP_NOZORDER);
    layout.ArrangeLayout();
    const RECT labelAfter = RectIn(main.pane, label);
    EXPECT_EQ(labelAfter.left, labelBefore.left + 50);
    EXPECT_EQ(labelAfter.right, labelBefore.right + 100);
    EXPECT_EQ(labelAfter.top, labelBefore.top);
    EXPECT_EQ(labelAfter.bottom, labelBefore.bottom);
    main.DestroyWindow();
}

TEST_F(WindowLayer, ResizableDialogKeepsItsInitialSizeAsMinimumAndHasAGrip) {
    ResizableMain main;
    ASSERT_TRUE(main.Create(nullptr));
    RECT window{};
    main.GetWindowRect(&window);
    MINMAXINFO info{};
    main.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, window.right - window.left);
    EXPECT_EQ(info.ptMinTrackSize.y, window.bottom - window.top);

    HWND grip = main.SizeGrip();
    ASSERT_NE(grip, nullptr);
    main.ArrangeLayout();
    RECT client{};
    main.GetClientRect(&client);
    const RECT gripRect = RectIn(main, grip);
    EXPECT_EQ(gripRect.right, client.right);
    EXPECT_EQ(gripRect.bottom, client.bottom);
    auto gripShown = [&] { return (GetWindowLongW(grip, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(gripShown());
    // A maximized window cannot be resized by dragging, so the grip hides.
    main.ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(gripShown());
    main.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(gripShown());
    main.DestroyWindow();
}

}  // namespace
