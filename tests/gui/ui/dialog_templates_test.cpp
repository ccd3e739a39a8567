// The dialog templates, created from the real resources: every control with
// its id, window class, kind, styles, position and size (in the dialog's own
// units), and the dialogs' own size, caption and styles.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <string>
#include <vector>

#include "dialog.h"
#include "resource.h"

namespace {

using norvalex::CDialog;

// One expected control; ExpectControls compares a live control with it field by field.
struct ControlSpec {
    int id;
    const wchar_t* className;
    DWORD kind;    // BS_/SS_ type, compared under the class's type mask
    DWORD styles;  // further style bits that must be set
    bool visible;
    RECT dlu;             // x, y, width, height (a negative size is not checked)
    const wchar_t* text;  // nullptr: not checked
};

// Marks a row whose type bits are not checked; used for tree, list and edit controls.
constexpr DWORD kNoKind = 0xFFFFFFFF;

// Like the dialog manager, position and size are converted each on its own.
RECT ToPixels(HWND dialog, RECT dlu) {
    // The spec's right and bottom hold width and height, and MapDialogRect converts them as sizes;
    // the return turns them into edges, so {5, 14, 131, 181} becomes left and top in pixels, then
    // left plus width and top plus height.
    RECT r = dlu;
    MapDialogRect(dialog, &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT ControlRect(HWND dialog, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // Passing the rect as two POINTs converts both corners from screen coordinates to the dialog's
    // client coordinates, the same frame as ToPixels.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    // Names longer than 63 characters would be cut off; the class names compared here are all
    // short.
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

void ExpectControls(HWND dialog, const std::vector<ControlSpec>& expectedControls) {
    for (const ControlSpec& want : expectedControls) {
        // Tags every failure inside the loop with the control id, so the failing row can be found.
        SCOPED_TRACE(::testing::Message() << "control " << want.id);
        HWND control = GetDlgItem(dialog, want.id);
        // On a missing control this ASSERT returns from ExpectControls, skipping the remaining
        // rows and the count check.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), want.className);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        if (want.kind != kNoKind) {
            // Buttons and statics keep their kind in different low style bits, and the mask is
            // chosen by class, so a kind is only meaningful on Button and Static rows.
            const DWORD mask = ClassOf(control) == L"Button" ? BS_TYPEMASK : SS_TYPEMASK;
            EXPECT_EQ(style & mask, want.kind);
        }
        // Extra style bits are allowed; only the listed ones must be present.
        EXPECT_EQ(style & want.styles, want.styles);
        EXPECT_EQ((style & WS_VISIBLE) != 0, want.visible);
        const RECT expected = ToPixels(dialog, want.dlu);
        const RECT actual = ControlRect(dialog, control);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        // A negative width in the spec skips the right and bottom checks, as for the icon, whose
        // size comes from the icon itself.
        if (want.dlu.right >= 0) {
            EXPECT_EQ(actual.right, expected.right);
            EXPECT_EQ(actual.bottom, expected.bottom);
        }
        if (want.text != nullptr) {
            EXPECT_EQ(TextOf(control), want.text);
        }
    }
    // No control beyond those listed.
    int count = 0;
    // Counts every direct child, so a control in the template that is not listed fails the test
    // even when all listed rows match.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(expectedControls.size()));
}

void ExpectClientSize(HWND dialog, int widthDlu, int heightDlu) {
    // The expected client size goes through the same dialog-unit conversion as the controls, so
    // both follow the dialog's font.
    RECT expected{0, 0, widthDlu, heightDlu};
    MapDialogRect(dialog, &expected);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

class DialogTemplates : public ::testing::Test {
protected:
    // The common control classes must be registered before a template holding tree or list views
    // can be created.
    void SetUp() override {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        // The main dialog exists in every test and is the parent for the child templates created
        // below.
        ASSERT_TRUE(main_.Create(nullptr));
    }
    void TearDown() override { main_.DestroyWindow(); }

    CDialog main_{IDD_MAIN};
};

TEST_F(DialogTemplates, MainWindowIsAResizableFrameWithoutControls) {
    const DWORD style = static_cast<DWORD>(main_.GetStyle());
    // Each bit is checked on its own so that a failure prints the missing bit in hex.
    for (DWORD bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    }
    EXPECT_EQ(style & WS_CHILD, 0u);
    EXPECT_EQ(main_.GetWindowText(), L"Norvalex");
    EXPECT_EQ(GetWindow(main_, GW_CHILD), nullptr);
    ExpectClientSize(main_, 434, 265);
}

TEST_F(DialogTemplates, MainWindowIsCentredOnTheScreen) {
    RECT window{};
    main_.GetWindowRect(&window);
    HMONITOR monitor = MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{sizeof(info), {}, {}, 0};
    GetMonitorInfoW(monitor, &info);
    const RECT& work = info.rcWork;
    // The tolerance of one pixel covers rounding when halving odd widths and heights.
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_F(DialogTemplates, FilePaneHasTreeListsLabelsAndBarPlaceHolders) {
    CDialog pane(IDD_FILE_PANE);
    ASSERT_TRUE(pane.Create(main_));
    // A child pane has no caption and sits inside the main window's client area.
    EXPECT_EQ(pane.GetStyle() & WS_CHILD, WS_CHILD);
    EXPECT_EQ(pane.GetStyle() & WS_CAPTION, 0);
    ExpectClientSize(pane, 505, 200);
    const DWORD tree =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;
    // Owner-data lists: the program holds the rows, the list view their number.
    const DWORD list = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_ALIGNLEFT | LVS_OWNERDATA;
    // The two bars are hidden one-unit-wide statics; the labels carry their English text.
    ExpectControls(
        pane,
        {
            {IDC_DIR_TREE, WC_TREEVIEWW, kNoKind, tree, true, {5, 14, 131, 181}, nullptr},
            {IDC_CURRENT_LIST, WC_LISTVIEWW, kNoKind, list, true, {139, 14, 179, 181}, nullptr},
            {IDC_PREVIEW_LIST, WC_LISTVIEWW, kNoKind, list, true, {321, 14, 179, 181}, nullptr},
            {IDC_LEFT_BAR, L"Static", SS_LEFT, 0, false, {137, 5, 1, 190}, nullptr},
            {IDC_RIGHT_BAR, L"Static", SS_LEFT, 0, false, {319, 5, 1, 190}, nullptr},
            {IDC_LABEL_DIRECTORY, L"Static", SS_LEFT, 0, true, {5, 5, 131, 8}, L"directory"},
            {IDC_LABEL_CURRENT, L"Static", SS_LEFT, 0, true, {139, 5, 179, 8}, L"current filename"},
            {IDC_LABEL_PREVIEW, L"Static", SS_LEFT, 0, true, {321, 5, 179, 8}, L"preview filename"},
        });
    // The current-names list gets its edit-labels style from its own class.
    EXPECT_EQ(GetWindowLongW(pane.GetDlgItem(IDC_CURRENT_LIST), GWL_STYLE) & LVS_EDITLABELS, 0);
    // Destroyed here, before TearDown destroys the main dialog that is its parent.
    pane.DestroyWindow();
}

TEST_F(DialogTemplates, OptionPanelHasEveryControl) {
    CDialog panel(IDD_CONTROL_PANEL);
    ASSERT_TRUE(panel.Create(main_));
    // The mask checks three bits at once: WS_CHILD must be set, and WS_CAPTION and WS_BORDER must
    // be clear.
    EXPECT_EQ(panel.GetStyle() & (WS_CHILD | WS_CAPTION | WS_BORDER), WS_CHILD);
    ExpectClientSize(panel, 495, 90);
    const wchar_t* button = L"Button";
    const wchar_t* edit = L"Edit";
    const wchar_t* label = L"Static";
    const DWORD radio = BS_AUTORADIOBUTTON;
    const DWORD check = BS_AUTOCHECKBOX;
    const DWORD group = BS_GROUPBOX;
    const DWORD textEdit = ES_AUTOHSCROLL;
    // WS_GROUP on the first radio of each set starts a new group, so auto radio buttons clear only
    // the others in their own set.
    ExpectControls(
        panel, {
                   {1012, button, group, 0, true, {5, 5, 123, 80}, L"Filenames"},
                   {1013, button, radio, WS_GROUP, true, {9, 14, 51, 10}, L"No Change"},
                   {1014, button, radio, 0, true, {9, 26, 51, 10}, L"Replace"},
                   {1015, button, radio, 0, true, {68, 14, 55, 10}, L"Insert Before"},
                   {1016, button, radio, 0, true, {68, 26, 55, 10}, L"Insert After"},
                   {1021, edit, kNoKind, textEdit, true, {10, 38, 111, 12}, nullptr},
                   {1029, button, group, 0, true, {9, 51, 116, 32}, L"Case"},
                   {1030, button, radio, WS_GROUP, true, {11, 60, 51, 10}, L"No Change"},
                   {1031, button, radio, 0, true, {68, 60, 51, 10}, L"Lower"},
                   {1032, button, radio, 0, true, {68, 72, 51, 10}, L"Upper"},
                   {1033, button, radio, 0, true, {11, 72, 51, 10}, L"First"},
                   {1035, button, group, 0, true, {131, 5, 59, 80}, L"Extensions"},
                   {1023, button, radio, WS_GROUP, true, {135, 16, 51, 10}, L"No Change"},
                   {1024, button, radio, 0, true, {135, 28, 51, 10}, L"Lower Case"},
                   {1025, button, radio, 0, true, {135, 41, 51, 10}, L"Upper Case"},
                   {1026, button, radio, 0, true, {135, 54, 51, 10}, L"Replace"},
                   {1022, edit, kNoKind, textEdit, true, {135, 68, 53, 12}, nullptr},
                   {1034, button, group, 0, true, {193, 5, 64, 80}, L"Numbers"},
                   {1039, button, check, BS_LEFTTEXT, true, {197, 17, 47, 8}, L"Enable"},
                   {1040, label, SS_LEFT, 0, true, {196, 33, 38, 9}, L"Start at"},
                   {1036, edit, kNoKind, ES_RIGHT, true, {235, 32, 19, 12}, nullptr},
                   {1041, label, SS_LEFT, 0, true, {196, 52, 38, 9}, L"Difference"},
                   {1037, edit, kNoKind, ES_RIGHT, true, {235, 50, 19, 12}, nullptr},
                   {1042, label, SS_LEFT, 0, true, {196, 71, 38, 9}, L"Width"},
                   {1038, edit, kNoKind, ES_RIGHT | ES_NUMBER, true, {235, 68, 19, 12}, nullptr},
                   {1043, button, group, 0, true, {260, 5, 118, 61}, L"String Substitutes"},
                   {1044, button, check, 0, true, {263, 14, 35, 10}, L"Enable"},
                   {1053, button, check, 0, true, {312, 14, 59, 10}, L"Match Case"},
                   {1045, button, check, 0, true, {263, 26, 74, 10}, L"Regular Expression"},
                   {1051, label, SS_CENTER, 0, true, {261, 39, 29, 11}, L"Find"},
                   {1046, edit, kNoKind, textEdit, true, {291, 37, 84, 12}, nullptr},
                   {1052, label, SS_CENTER, 0, true, {261, 53, 29, 11}, L"Replace"},
                   {1047, edit, kNoKind, textEdit, true, {291, 52, 84, 12}, nullptr},
                   {1049, button, group, 0, true, {260, 64, 118, 21}, L""},
                   {1050, label, SS_CENTER, 0, true, {261, 71, 29, 11}, L"Mask"},
                   {1027, edit, kNoKind, textEdit, true, {291, 70, 84, 12}, nullptr},
                   {1054, button, group, 0, true, {380, 5, 110, 61}, L"Other"},
                   {1055,
                    button,
                    check,
                    BS_MULTILINE,
                    true,
                    {385, 12, 98, 19},
                    L"Correct big5-extension characters."},
                   {1056,
                    button,
                    check,
                    BS_MULTILINE,
                    true,
                    {385, 31, 98, 19},
                    L"Map full-width symbols to half-width"},
                   {1048, button, BS_DEFPUSHBUTTON, 0, true, {383, 71, 37, 13}, L"Rename"},
               });
    // The number edits other than Width take a sign.
    EXPECT_EQ(GetWindowLongW(panel.GetDlgItem(1036), GWL_STYLE) & ES_NUMBER, 0);
    // ES_NUMBER would block a minus sign, so only the Width edit (1038) has it.
    EXPECT_EQ(GetWindowLongW(panel.GetDlgItem(1037), GWL_STYLE) & ES_NUMBER, 0);
    panel.DestroyWindow();
}

TEST_F(DialogTemplates, AboutBoxShowsIconVersionAndOkButton) {
    // Built from NORVALEX_VERSION so that the expected text follows the version of the build being
    // tested.
    const std::wstring kAboutVersion = std::wstring(L"Norvalex Version ") + NORVALEX_VERSION;
    CDialog about(IDD_ABOUTBOX);
    ASSERT_TRUE(about.Create(main_));
    EXPECT_EQ(about.GetWindowText(), L"About Norvalex");
    ExpectClientSize(about, 235, 55);
    // The icon row uses -1 for its size, so only its position is checked.
    ExpectControls(about,
                   {
                       // An icon control takes the icon's size.
                       {IDC_ABOUT_ICON, L"Static", SS_ICON, 0, true, {11, 17, -1, -1}, nullptr},
                       {IDC_ABOUT_VERSION,
                        L"Static",
                        SS_LEFT,
                        0,
                        true,
                        {40, 10, 119, 8},
                        kAboutVersion.c_str()},
                       {IDC_ABOUT_NOTE, L"Static", SS_LEFT, 0, true, {40, 29, 119, 8}, nullptr},
                       {IDOK, L"Button", BS_DEFPUSHBUTTON, 0, true, {178, 7, 50, 16}, L"確定"},
                   });
    // Destroyed before the main dialog that is its parent.
    about.DestroyWindow();
}

}  // namespace
