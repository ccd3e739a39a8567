// The token edit control: its token button and menu, its check of integers
// when it loses the focus, and its button following the edit's state; on the
// real edits of dialog 139 and on edits of its own.
#include "xedit_ctrl.h"

#include <string>
#include <utility>
#include <vector>

#include "language.h"
#include "panel_fixture.h"
#include "resource.h"

namespace norvalex::test {
namespace {

// The token edits of the panel, with their places in the template.
struct TokenEditPlace {
    // Tests CXEditCtrl on the panel's four token edits and on edits made for a single test. Open
    // lays out each token edit with a push button beside it. ChooseToken opens the menu by
    // clicking that button while posted arrow and Enter keys pick an item, and PumpMessages then
    // delivers the command. Number fields are checked by moving the focus away, the style flags by
    // ModifyXStyle on standalone edits, and the button's state by enabling and disabling its edit.
    // Here id is the edit's control id, which its button carries too.
    int id;
    RECT dialogUnits;  // x, y, width, height
};

const std::vector<TokenEditPlace> kTokenEdits = {
    {IDC_FILENAME_INPUT, {10, 38, 111, 12}},
    {IDC_EXTENSION_INPUT, {135, 68, 53, 12}},
    {IDC_REPLACE_FIND, {291, 37, 84, 12}},
    {IDC_REPLACE_REPLACE, {291, 52, 84, 12}},
};

// Maps the child's screen rectangle into the parent's client coordinates; passing 2 points
// converts both corners.
RECT RectIn(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The controls of `parent` with id `id`, in z-order.
std::vector<HWND> ChildrenWithId(HWND parent, int id) {
    std::vector<HWND> found;
    // Walking every child, rather than calling GetDlgItem, finds both the edit and its button,
    // since they share the id.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) {
            found.push_back(child);
        }
    }
    return found;
}

std::wstring FontFace(HFONT font) {
    HDC dc = GetDC(nullptr);
    // The font must be selected into a screen DC for GetTextFaceW to report the face it resolves
    // to; the old object is put back before the DC is released.
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return face;
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

void PumpMessages() {
    MSG message;
    // Dispatches everything already queued, including a command that the closed menu posted, and
    // returns once the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class XEditTest : public PanelTest {
protected:
    XEditTest() {
        panel.SetFilePane(nullptr);
        // Every token edit enabled.
        settings.rules.FilenameMode = FilenameModes::Replace;
        settings.rules.ExtensionMode = ExtensionModes::Replace;
        settings.rules.ReplaceEnable = true;
    }

    // Clicks the token button of `id` and picks menu item `index` with the
    // keyboard, as a user would; the chosen command reaches the edit later
    // through the message queue.
    void ChooseToken(int id, int index) {
        HWND edit = Item(id);
        // The keys are posted before the click because BM_CLICK does not return until the menu
        // closes, and the menu loop reads them meanwhile. Index 3 posts four downs and so lands on
        // the fourth item, :num.
        for (int i = 0; i <= index; ++i) {
            PostMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
        }
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        // Closes the menu should the keys not reach it.
        const UINT_PTR watchdog =
            SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
        // The button is the later of the two children that carry the edit's id.
        SendMessageW(ChildrenWithId(panel, id).back(), BM_CLICK, 0, 0);
        KillTimer(nullptr, watchdog);
        PumpMessages();
    }

    // An edit of its own in the host window.
    HWND MakeEdit(CXEditCtrl& control, const wchar_t* text) {
        HWND edit = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10,
                                    200, 24, host, reinterpret_cast<HMENU>(77), nullptr, nullptr);
        // Subclassing lets the control handle the edit's messages; the edit has id 77, which a
        // button made for it must copy.
        control.SubclassWindow(edit);
        return edit;
    }
};

TEST_F(XEditTest, TokenButtonsSitAtTheRightEndOfTheirEdits) {
    Open();
    for (const TokenEditPlace& place : kTokenEdits) {
        // The dialog manager converts position and size each on its own.
        RECT pixels = place.dialogUnits;
        MapDialogRect(panel, &pixels);
        // The mapped width and height are added to the mapped left and top to give the right and
        // bottom edges in pixels.
        const RECT expected{pixels.left, pixels.top, pixels.left + pixels.right,
                            pixels.top + pixels.bottom};
        const std::vector<HWND> controls = ChildrenWithId(panel, place.id);
        ASSERT_EQ(controls.size(), 2u) << place.id;
        // The edit comes first, so the dialog still finds it by its id.
        EXPECT_EQ(controls[0], Item(place.id));
        const RECT edit = RectIn(panel, controls[0]);
        const RECT button = RectIn(panel, controls[1]);
        EXPECT_EQ(edit.left, expected.left) << place.id;
        // The edit gives up 25 pixels on the right, and the button takes the last 20 of them,
        // leaving a 5 pixel gap, over the edit's full height.
        EXPECT_EQ(edit.right, expected.right - 25) << place.id;
        EXPECT_EQ(edit.top, expected.top) << place.id;
        EXPECT_EQ(edit.bottom, expected.bottom) << place.id;
        EXPECT_EQ(button.left, expected.right - 20) << place.id;
        EXPECT_EQ(button.right, expected.right) << place.id;
        EXPECT_EQ(button.top, expected.top) << place.id;
        EXPECT_EQ(button.bottom, expected.bottom) << place.id;

        wchar_t className[32] = {};
        GetClassNameW(controls[1], className, 32);
        EXPECT_STREQ(className, L"Button");
        const LONG_PTR style = GetWindowLongPtrW(controls[1], GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_EQ(style & (WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_VCENTER),
                  WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_VCENTER);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(controls[1], WM_GETFONT, 0, 0));
        // Marlett's arrow, or "<" in the dialog's font where there is no Marlett.
        if (FontFace(font) == L"Marlett") {
            EXPECT_EQ(WindowText(controls[1]), L"w");
        } else {
            EXPECT_EQ(WindowText(controls[1]), L"<");
            EXPECT_EQ(font, reinterpret_cast<HFONT>(SendMessageW(panel, WM_GETFONT, 0, 0)));
        }
    }
    // Fields that are not token edits get no button, so there is one child per id.
    for (const int id : {IDC_MASK, IDC_NUMBER_START, IDC_NUMBER_DIFF, IDC_NUMBER_WIDTH}) {
        EXPECT_EQ(ChildrenWithId(panel, id).size(), 1u) << id;
    }
}

TEST_F(XEditTest, TokenMenuHoldsEveryToken) {
    Open();
    HMENU menu = CXEditCtrl::TokenMenu();
    ASSERT_NE(menu, nullptr);
    // Eight items in this order; each text holds the token, a tab and the label, with & before the
    // mnemonic letter.
    const std::vector<std::pair<UINT, std::wstring>> items = {
        {IDS_TOKEN_NAME, L":name\t&Full File Name"},
        {IDS_TOKEN_TITLE, L":title\t&Title"},
        {IDS_TOKEN_EXT, L":ext\t&Extension"},
        {IDS_TOKEN_NUM, L":num\tGenerated &Number"},
        {ID_TOKEN_MODIFIED, L":modified\tDate &Modified"},
        {ID_TOKEN_CREATED, L":created\tDate C&reated"},
        {ID_TOKEN_TAKEN, L":taken\tDate Ta&ken (photos and videos)"},
        {ID_TOKEN_FOLDER, L":folder\tF&older Name"},
    };
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), items[i].first);
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_EQ(text, items[i].second);
    }
}

// The token menu's window while it was open, found from a timer of the menu loop.
RECT g_openMenu{};

TEST_F(XEditTest, TokenMenuOpensBesideTheButtonsLowerRightCorner) {
    // Room above the panel, so that the menu needs no moving to fit the screen.
    SetWindowPos(host, nullptr, 200, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Open();
    HWND button = ChildrenWithId(panel, IDC_FILENAME_INPUT).back();
    g_openMenu = RECT{};
    // The timer runs inside the menu's modal loop. It records the visible window of the menu class
    // #32768 into g_openMenu and then ends the menu, so that the click can return.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                wchar_t className[16] = {};
                GetClassNameW(window, className, 16);
                if (std::wstring(className) == L"#32768" && IsWindowVisible(window)) {
                    GetWindowRect(window, &g_openMenu);
                }
                return TRUE;
            },
            0);
        EndMenu();
    });
    SendMessageW(button, BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    PumpMessages();
    RECT buttonRect{};
    GetWindowRect(button, &buttonRect);
    // The menu's left edge meets the button's right edge and their bottoms line up, so the menu
    // rises from the button's lower right corner.
    EXPECT_EQ(g_openMenu.left, buttonRect.right);
    EXPECT_EQ(g_openMenu.bottom, buttonRect.bottom);
    EXPECT_GT(g_openMenu.bottom - g_openMenu.top, 0);
    // Dismissed without a choice: the field is unchanged.
    EXPECT_EQ(WindowText(Item(IDC_FILENAME_INPUT)), L"");
}

TEST_F(XEditTest, ChoosingATokenReplacesTheSelectionUndoably) {
    Open();
    // The first seven menu items in order, so that each index is the item position that
    // ChooseToken selects.
    const std::vector<std::wstring> tokens = {L":name",     L":title",   L":ext",  L":num",
                                              L":modified", L":created", L":taken"};
    for (const TokenEditPlace& place : kTokenEdits) {
        for (std::size_t index = 0; index < tokens.size(); ++index) {
            HWND edit = Item(place.id);
            SetWindowTextW(edit, L"abc def");
            // With the undo buffer empty, a single EM_UNDO can only take back the token insertion;
            // "abc" is selected so that the token replaces it.
            SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
            SendMessageW(edit, EM_SETSEL, 0, 3);
            ChooseToken(place.id, static_cast<int>(index));
            EXPECT_EQ(WindowText(edit), tokens[index] + L" def") << place.id;
            // The caret ends after the token.
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, tokens[index].size());
            EXPECT_EQ(end, tokens[index].size());
            SendMessageW(edit, EM_UNDO, 0, 0);
            EXPECT_EQ(WindowText(edit), L"abc def") << place.id;
        }
    }
}

TEST_F(XEditTest, ChosenTokenGoesInAtTheCaret) {
    Open();
    HWND edit = Item(IDC_FILENAME_INPUT);
    SetWindowTextW(edit, L"IMG_");
    // The caret is at 4, the end of "IMG_", with nothing selected, so the token is inserted and no
    // text is replaced.
    SendMessageW(edit, EM_SETSEL, 4, 4);
    ChooseToken(IDC_FILENAME_INPUT, 3);
    EXPECT_EQ(WindowText(edit), L"IMG_:num");
    // The pattern field's change reached the panel like typing does.
    panel.ApplyPanelValues();
    EXPECT_EQ(settings.rules.FilenameInput, u"IMG_:num");
}

struct FocusCase {
    int id;
    std::wstring typed;
    std::wstring after;
};

TEST_F(XEditTest, NumberFieldsCheckTheirTextWhenTheyLoseTheFocus) {
    // Out-of-range or non-integer text takes the fallback, 1 for Start at and Difference and 2 for
    // Width. A bare sign is kept and empty text is replaced. A leading blank, dot or trailing
    // letter also fails here, although the exchange reads "  7" as 7.
    const std::vector<FocusCase> cases = {
        {IDC_NUMBER_START, L"123456789", L"1"},
        {IDC_NUMBER_START, L"abc", L"1"},
        {IDC_NUMBER_START, L"", L"1"},
        {IDC_NUMBER_START, L"-", L"-"},
        {IDC_NUMBER_START, L"-9999999", L"-9999999"},
        {IDC_NUMBER_START, L"+7", L"+7"},
        {IDC_NUMBER_START, L" 5", L"1"},
        {IDC_NUMBER_START, L"1.5", L"1"},
        {IDC_NUMBER_START, L"12a", L"1"},
        {IDC_NUMBER_DIFF, L"-10000000", L"1"},
        {IDC_NUMBER_DIFF, L"99999999", L"99999999"},
        {IDC_NUMBER_WIDTH, L"0", L"2"},
        {IDC_NUMBER_WIDTH, L"300", L"2"},
        {IDC_NUMBER_WIDTH, L"256", L"256"},
        {IDC_NUMBER_WIDTH, L"", L"2"},
        // Text fields keep whatever they hold.
        {IDC_MASK, L"", L""},
        {IDC_MASK, L"*.txt", L"*.txt"},
        {IDC_REPLACE_FIND, L"x 1", L"x 1"},
    };
    Open();
    for (const FocusCase& c : cases) {
        HWND edit = Item(c.id);
        SetFocus(edit);
        ASSERT_EQ(GetFocus(), edit);
        SetWindowTextW(edit, c.typed.c_str());
        // Moving the focus to the Rename button is what runs the check.
        SetFocus(Item(IDC_RENAME));
        EXPECT_EQ(WindowText(edit), c.after)
            << c.id << " " << std::string(c.typed.begin(), c.typed.end());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(XEditTest, IntegerOnlyWithoutRangeFallsBackToZero) {
    CXEditCtrl control;
    HWND edit = MakeEdit(control, L"x");
    // IntegerOnly with no range and no default text falls back to 0 when the focus leaves.
    control.ModifyXStyle(CXEditCtrl::IntegerOnly, 0);
    SetFocus(edit);
    // SetFocus with null takes the focus away without giving it to another window, which is enough
    // to run the check.
    SetFocus(nullptr);
    EXPECT_EQ(WindowText(edit), L"0");
    EXPECT_EQ(control.GetDefaultText(), L"0");
    // Any integer is fine, however large.
    SetWindowTextW(edit, L"-123456789012");
    SetFocus(edit);
    SetFocus(nullptr);
    EXPECT_EQ(WindowText(edit), L"-123456789012");
}

TEST_F(XEditTest, RangeWithoutDefaultFallsBackToTheMinimum) {
    CXEditCtrl control;
    HWND edit = MakeEdit(control, L"99");
    control.ModifyXStyle(CXEditCtrl::RangeCheck | CXEditCtrl::IntegerOnly, 0);
    // Range 5 to 10 with no default text: 99 is out of range and becomes the minimum, 5.
    control.SetRange(5, 10);
    SetFocus(edit);
    SetFocus(nullptr);
    EXPECT_EQ(WindowText(edit), L"5");
    // A null default text changes nothing; the minimum stays the default.
    control.SetDefaultText(nullptr);
    EXPECT_EQ(control.GetDefaultText(), L"5");
}

TEST_F(XEditTest, RangeCheckAloneChecksNothing) {
    CXEditCtrl control;
    HWND edit = MakeEdit(control, L"abc");
    // RangeCheck without IntegerOnly leaves the text unchecked, and the style reads back just as
    // it was set.
    control.ModifyXStyle(CXEditCtrl::RangeCheck, 0);
    control.SetRange(5, 10);
    SetFocus(edit);
    SetFocus(nullptr);
    EXPECT_EQ(WindowText(edit), L"abc");
    EXPECT_EQ(control.GetXStyle(), CXEditCtrl::RangeCheck);
}

TEST_F(XEditTest, RemovingTheButtonGivesTheWidthBack) {
    CXEditCtrl control;
    HWND edit = MakeEdit(control, L"");
    const RECT before = RectIn(host, edit);
    // The button is made in the edit's parent with the edit's id, and the edit loses 25 pixels of
    // width; clearing the flag destroys the button and gives the width back.
    control.ModifyXStyle(CXEditCtrl::DropDownButton, 0);
    HWND button = control.GetDropButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetDlgCtrlID(button), 77);
    EXPECT_EQ(GetParent(button), host.GetSafeHwnd());
    EXPECT_EQ(RectIn(host, edit).right, before.right - 25);
    EXPECT_EQ(control.GetXStyle(), CXEditCtrl::DropDownButton);

    control.ModifyXStyle(0, CXEditCtrl::DropDownButton);
    EXPECT_EQ(control.GetDropButton(), nullptr);
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(RectIn(host, edit).right, before.right);
    EXPECT_EQ(control.GetXStyle(), 0u);
}

TEST_F(XEditTest, NoButtonWithoutAParent) {
    CXEditCtrl control;
    // A popup edit with no parent has nowhere to place a button, so ModifyXStyle drops that flag
    // and keeps IntegerOnly.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                                nullptr);
    control.SubclassWindow(edit);
    control.ModifyXStyle(CXEditCtrl::DropDownButton | CXEditCtrl::IntegerOnly, 0);
    EXPECT_EQ(control.GetDropButton(), nullptr);
    EXPECT_EQ(control.GetXStyle(), CXEditCtrl::IntegerOnly);
    // Destroyed here because it has no parent and is not destroyed along with the host.
    DestroyWindow(edit);
}

TEST_F(XEditTest, DisablingTheEditGreysItsButton) {
    Open();
    for (const TokenEditPlace& place : kTokenEdits) {
        HWND button = ChildrenWithId(panel, place.id).back();
        // The button follows every change to its edit's enabled state, both off and on.
        EnableWindow(Item(place.id), FALSE);
        EXPECT_FALSE(IsWindowEnabled(button)) << place.id;
        EnableWindow(Item(place.id), TRUE);
        EXPECT_TRUE(IsWindowEnabled(button)) << place.id;
    }
    // A field that starts disabled has its button disabled from the start.
    Click(IDC_FILENAME_NO_CHANGE);
    EXPECT_FALSE(IsWindowEnabled(ChildrenWithId(panel, IDC_FILENAME_INPUT).back()));
}

TEST_F(XEditTest, ButtonOfAFieldDisabledAtStartIsDisabled) {
    // NoChange replaces the fixture's Replace before Open, so the extension edit is created
    // disabled and its button must start disabled too.
    settings.rules.ExtensionMode = ExtensionModes::NoChange;
    Open();
    EXPECT_FALSE(IsWindowEnabled(ChildrenWithId(panel, IDC_EXTENSION_INPUT).back()));
}

}  // namespace
}  // namespace norvalex::test
