// The main window opened from the real resources with the settings it reads
// at start-up: caption, menu bar with the Language popup, system menu, panes,
// placement, layout on resize, the About box; plus the start-up helpers.
#include "main_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "own_window.h"
// commctrl.h needs windows.h first.
#include <commctrl.h>
#include <shlwapi.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app_settings.h"
#include "language.h"
#include "main_app.h"
#include "temp_folder.h"
#include "test_program_folder.h"

namespace {

using namespace norvalex;

// Reads an item's label into a 128-character buffer, by position or by command id as byPosition
// chooses. The buffer starts zeroed, so a call that writes nothing yields an empty string.
std::wstring MenuText(HMENU menu, UINT item, BOOL byPosition) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    return text;
}

// True when the item with this command id shows the check mark or the radio mark. The bit test
// ignores the other state flags that GetMenuState returns.
bool IsChecked(HMENU menu, UINT command) {
    return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// GetWindowRect gives the child's rectangle in screen coordinates. MapWindowPoints converts it
// into the parent's client coordinates as two points, top-left and bottom-right, which is why the
// RECT is reinterpreted as an array of two POINTs.
RECT RectIn(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// One start-up case: the command-line arguments, and the folder FolderArgument should return for
// them, or nullopt when no folder should be taken.
struct FolderCase {
    std::vector<std::wstring> arguments;
    std::optional<std::wstring> folder;
};

// The rows show the rules. Blanks and quotes around an argument are trimmed, and arguments
// starting with / or - are skipped. Only the first remaining argument counts, and a trailing
// backslash is added. For example, " \t\"C:\\My Photos\" " loses its blanks and quotes and becomes
// C:\My Photos\. If that first argument is empty after trimming, the result is nullopt even when
// another argument follows.
TEST(StartUp, FolderArgumentIsTheFirstPlainArgumentTrimmed) {
    const std::vector<FolderCase> cases = {
        {{}, std::nullopt},
        {{L"C:\\Photos"}, L"C:\\Photos\\"},
        {{L"C:\\Photos\\"}, L"C:\\Photos\\"},
        // The shell's "%1" quoting of a drive root leaves a quote behind.
        {{L"D:\\\""}, L"D:\\"},
        {{L" \t\"C:\\My Photos\" "}, L"C:\\My Photos\\"},
        {{L"/dde", L"-x", L"E:\\a"}, L"E:\\a\\"},
        {{L"C:\\first", L"C:\\second"}, L"C:\\first\\"},
        // Nothing left after trimming: the folder stays as it was.
        {{L" \" \t"}, std::nullopt},
        {{L"\"\"", L"C:\\second"}, std::nullopt},
        // Other forms of a folder path come in the form a batch can record.
        {{L"\\\\?\\C:\\Photos"}, L"C:\\Photos\\"},
        {{L"C:/Photos/2024/"}, L"C:\\Photos\\2024\\"},
        {{L"\\\\?\\UNC\\server\\share\\x"}, L"\\\\server\\share\\x\\"},
    };
    for (const FolderCase& c : cases) {
        // Each failure message names the first argument, or "(none)" for an empty list, so a
        // failing row can be told apart.
        EXPECT_EQ(FolderArgument(c.arguments), c.folder)
            << (c.arguments.empty() ? std::string("(none)")
                                    : std::string(c.arguments[0].begin(), c.arguments[0].end()));
    }
}

// Relative arguments resolve against a known place here. "." gives start\sub\, ".." gives start\,
// and a root-relative "\rooted" takes the drive of the current directory.
TEST(StartUp, RelativeFolderArgumentIsResolvedAgainstTheCurrentDirectory) {
    // Start-up reads the argument before it makes the program's folder the
    // current directory: "Norvalex.exe ." names the folder it was started from.
    test::TempFolder start;
    ASSERT_TRUE(CreateDirectoryW((start.Path() + L"sub").c_str(), nullptr));
    // The current directory is shared by the whole process. It is saved here and restored at the
    // end, so later tests see it unchanged.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW((start.Path() + L"sub").c_str()));
    // These are the first two characters of the temporary path, for example "C:". A rooted
    // argument such as \rooted is expected to pick up this drive.
    const std::wstring drive = start.Path().substr(0, 2);
    // The last row shows that ".." is also resolved inside an absolute path: C:\a\..\b becomes
    // C:\b\.
    const std::vector<FolderCase> cases = {
        {{L"."}, start.Path() + L"sub\\"},
        {{L"\".\\\""}, start.Path() + L"sub\\"},
        {{L".."}, start.Path()},
        {{L"inner"}, start.Path() + L"sub\\inner\\"},
        {{L"..\\other\\"}, start.Path() + L"other\\"},
        {{L"\\rooted"}, drive + L"\\rooted\\"},
        {{L"C:\\a\\..\\b"}, L"C:\\b\\"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(FolderArgument(c.arguments), c.folder)
            << std::string(c.arguments[0].begin(), c.arguments[0].end());
    }
    SetCurrentDirectoryW(previous);
}

TEST(StartUp, CommonControlsVersionIsTheLoadedLibrarysOwn) {
    // This program carries the common-controls 6 manifest, as Norvalex.exe
    // does, so the library asked is the one its windows use. (Wine's answers
    // 5.81 for both of its libraries; Windows answers 6.x for this one.)
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
    ASSERT_NE(getVersion, nullptr);
    DLLVERSIONINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_EQ(getVersion(&info), S_OK);
    // The probe packs the major version into the high 16 bits and the minor into the low 16. For
    // example, 6.16 becomes (6 << 16) | 16 = 0x00060010.
    const DWORD version = ProbeComctlVersion();
    EXPECT_EQ(version, (info.dwMajorVersion << 16) | info.dwMinorVersion);
    // 5u << 16 is 0x50000, so any 5.x or later version passes.
    EXPECT_GE(version, 5u << 16);  // not the 4.0 of a failed probe
    FreeLibrary(comctl);
}

// Each test starts from the same settings. The language is English (1033), the last path is the
// test's temporary folder, the program folder does not exist, there is no saved rectangle and the
// window is not maximized. ready is cleared so a test can see the window set it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the common-control classes before the dialog creates its child controls.
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        theSettings.Language = 1033;
        // An existing empty folder: the tree selects it and the lists scan it.
        theSettings.LastPath = folder_.Path();
        // No lang folder exists under this path, so the texts come from the program's own
        // resources.
        theSettings.ProgramDir = test::TestProgramFolder() + L"no_such_program_folder\\";
        theSettings.rcMainWindow = RECT{};
        theSettings.Maximize = false;
        theSettings.ready = false;
    }
    // Destroys the modeless window if a test left it open and clears the application's pointer to
    // it. Then it loads language 1033 again, so a module chosen by one test does not change the
    // texts of the next.
    void TearDown() override {
        if (dialog_.GetSafeHwnd() != nullptr) {
            dialog_.DestroyWindow();
        }
        theApp.mainWindow = nullptr;
        LoadLanguageModule(1033, theSettings.ProgramDir);
    }
    void Open() {
        // Set before Create, so the application already points at this dialog while the window is
        // being created.
        theApp.mainWindow = &dialog_;
        // Left hidden: destroying a shown window costs Wine about two seconds.
        ASSERT_TRUE(dialog_.Create(nullptr));
    }

    // Its path becomes the last folder, and so it appears in the caption.
    test::TempFolder folder_;
    CMainDlg dialog_;
};

TEST_F(MainWindow, ShowsTheFolderInItsCaptionAndIsReady) {
    Open();
    // The caption is "Norvalex - " followed by the folder. SetMainCaption, called with no window,
    // then replaces the caption of the open main window.
    EXPECT_EQ(dialog_.GetWindowText(), L"Norvalex - " + folder_.Path());
    EXPECT_TRUE(theSettings.ready);
    SetMainCaption(L"D:\\");
    EXPECT_EQ(dialog_.GetWindowText(), L"Norvalex - D:\\");
    EXPECT_EQ(FolderTypeText(), L"Folder");
    EXPECT_NE(dialog_.SendMessage(WM_GETICON, ICON_BIG), 0);
    EXPECT_NE(dialog_.SendMessage(WM_QUERYDRAGICON), 0);
}

TEST_F(MainWindow, MenuBarHasTheLanguagePopupSecond) {
    // With language 1028 the third Language entry carries the mark. The bar's own labels stay in
    // English because the program folder holds no language module.
    theSettings.Language = 1028;
    Open();
    HMENU bar = dialog_.GetMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(MenuText(bar, 0, TRUE), L"&Settings");
    EXPECT_EQ(MenuText(bar, 1, TRUE), L"&Language");
    EXPECT_EQ(MenuText(bar, 2, TRUE), L"&Edit");
    EXPECT_EQ(MenuText(bar, 3, TRUE), L"&Help");
    HMENU language = GetSubMenu(bar, 1);
    // The popup at position 1 is the same handle the dialog returns from LanguageMenu. Marks set
    // through that handle therefore show in the visible bar.
    ASSERT_EQ(language, dialog_.LanguageMenu());
    ASSERT_EQ(GetMenuItemCount(language), 3);
    const wchar_t* names[] = {L"English", L"简体中文", L"正體中文"};
    for (UINT i = 0; i < 3; ++i) {
        // The entries take consecutive commands 32792, 32793 and 32794, in the order of the names
        // array.
        EXPECT_EQ(GetMenuItemID(language, static_cast<int>(i)), 32792 + i);
        EXPECT_EQ(MenuText(language, i, TRUE), names[i]);
    }
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // Only the type flags are asked for, which is enough to see that the marked entry uses
    // MFT_RADIOCHECK.
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(language, 2, TRUE, &info);
    EXPECT_NE(info.fType & MFT_RADIOCHECK, 0u);  // a radio mark, not a check mark
    EXPECT_FALSE(IsChecked(language, 32792));
    EXPECT_FALSE(IsChecked(language, 32793));
    EXPECT_TRUE(IsChecked(language, 32794));
    // The other popups keep their items and texts.
    HMENU help = GetSubMenu(bar, 3);
    EXPECT_EQ(MenuText(help, 0, TRUE), L"&Documention\tF1");
    EXPECT_EQ(MenuText(help, 5, TRUE), L"&About Norvalex...");
    EXPECT_EQ(GetMenuItemID(help, 5), 16u);
    // The first submenu of Settings is Filters. Because MenuText is called by command here, 32771
    // is looked up by id rather than by position.
    HMENU filters = GetSubMenu(GetSubMenu(bar, 0), 0);
    EXPECT_EQ(MenuText(filters, 32771, FALSE), L"&System Files");
}

TEST_F(MainWindow, UnknownLanguageMarksEnglish) {
    // 1041 has no entry of its own in the popup, so the English entry gets the mark instead.
    theSettings.Language = 1041;
    Open();
    EXPECT_TRUE(IsChecked(dialog_.LanguageMenu(), 32792));
    EXPECT_FALSE(IsChecked(dialog_.LanguageMenu(), 32794));
}

TEST_F(MainWindow, TextsComeFromTheLanguageModuleWithFallback) {
    // Copies a test language module to lang\zh_CN.dll under a temporary program folder and selects
    // 2052. The caption then comes from the module. Help has no text in the module, so it falls
    // back to the program's own label, and the second entry (32793) gets the mark.
    test::TempFolder program;
    theSettings.ProgramDir = program.Path();
    program.AddFolder(L"lang");
    ASSERT_TRUE(CopyFileW((test::TestProgramFolder() + L"ui_test_language.dll").c_str(),
                          program.Path(L"lang\\zh_CN.dll").c_str(), FALSE));
    theSettings.Language = 2052;
    Open();
    EXPECT_EQ(dialog_.GetWindowText(), L"诺瓦莱克斯 - " + folder_.Path());
    EXPECT_EQ(MenuText(dialog_.GetMenu(), 3, TRUE), L"&Help");  // empty in the module
    EXPECT_TRUE(IsChecked(dialog_.LanguageMenu(), 32793));
    dialog_.DestroyWindow();
    // The module is released before the folder goes.
    LoadLanguageModule(1033, theSettings.ProgramDir);
}

TEST_F(MainWindow, SystemMenuStartsWithAboutAndASeparator) {
    Open();
    // With FALSE, GetSystemMenu returns the window's current system menu without resetting it. The
    // test therefore sees what the dialog inserted: About under command 16, with a separator below
    // it.
    HMENU system = GetSystemMenu(dialog_, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetMenuItemID(system, 0), 16u);
    EXPECT_EQ(MenuText(system, 0, TRUE), L"&About Norvalex...");
    EXPECT_NE(GetMenuState(system, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
}

TEST_F(MainWindow, HoldsBothPanesAsChildren) {
    Open();
    HWND pane = dialog_.FilePane();
    HWND panel = dialog_.ControlPanel();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GetParent(pane), dialog_.GetSafeHwnd());
    EXPECT_EQ(GetParent(panel), dialog_.GetSafeHwnd());
    // Each pane holds a control with the id asked for, so both pane templates were loaded into the
    // right child.
    EXPECT_NE(GetDlgItem(pane, 1001), nullptr);
    EXPECT_NE(GetDlgItem(panel, 1048), nullptr);
    EXPECT_NE(GetWindowLongW(pane, GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_NE(GetWindowLongW(panel, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(MainWindow, SavedRectangleIsApplied) {
    // A 1000 by 800 rectangle at (40, 30). It becomes the window's exact screen rectangle and
    // leaves Maximize off.
    theSettings.rcMainWindow = {40, 30, 1040, 830};
    Open();
    RECT window{};
    dialog_.GetWindowRect(&window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
    EXPECT_EQ(window.right, 1040);
    EXPECT_EQ(window.bottom, 830);
    EXPECT_FALSE(theSettings.Maximize);
}

TEST_F(MainWindow, EmptyRectangleKeepsTheBuiltInSizeAndMaximizeMaximizes) {
    // This rectangle has zero width, so it is not applied. The window keeps its size at creation,
    // and that size is also its minimum track size.
    theSettings.rcMainWindow = {100, 100, 100, 900};  // zero area
    Open();
    RECT built{};
    dialog_.GetWindowRect(&built);
    EXPECT_NE(built.left, 100);
    EXPECT_EQ(dialog_.MinTrackSize().cx, built.right - built.left);
    EXPECT_EQ(dialog_.MinTrackSize().cy, built.bottom - built.top);
    // Destroyed so that Open can create the window again, this time with a valid rectangle and
    // Maximize set, which must come up zoomed.
    dialog_.DestroyWindow();

    theSettings.rcMainWindow = {10, 10, 500, 400};
    theSettings.Maximize = true;
    Open();
    EXPECT_TRUE(dialog_.IsZoomed());
    EXPECT_TRUE(theSettings.Maximize);
}

TEST_F(MainWindow, ResizingStretchesThePaneAndKeepsThePanelAtTheBottomLeft) {
    Open();
    RECT client{};
    dialog_.GetClientRect(&client);
    const RECT paneBefore = RectIn(dialog_, dialog_.FilePane());
    const RECT panelBefore = RectIn(dialog_, dialog_.ControlPanel());

    // The window grows to 1100 by 900. The pane keeps its top-left corner and grows by exactly
    // what the client area grew: a client area 100 pixels wider makes the pane 100 pixels wider.
    dialog_.SetWindowPos(nullptr, 20, 20, 1100, 900, SWP_NOZORDER);
    RECT grown{};
    dialog_.GetClientRect(&grown);
    const RECT pane = RectIn(dialog_, dialog_.FilePane());
    EXPECT_EQ(pane.left, paneBefore.left);
    EXPECT_EQ(pane.top, paneBefore.top);
    EXPECT_EQ(pane.right - paneBefore.right, grown.right - client.right);
    EXPECT_EQ(pane.bottom - paneBefore.bottom, grown.bottom - client.bottom);

    RECT window{};
    dialog_.GetWindowRect(&window);
    // The panel's bottom is compared with the window's outer bottom edge mapped into client
    // coordinates, not with the client area's bottom.
    POINT bottom{window.left, window.bottom};
    ScreenToClient(dialog_, &bottom);
    const RECT panel = RectIn(dialog_, dialog_.ControlPanel());
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(panel.bottom, bottom.y);
    // The panel only moves. Its width and height stay as they were before the resize.
    EXPECT_EQ(panel.right - panel.left, panelBefore.right - panelBefore.left);
    EXPECT_EQ(panel.bottom - panel.top, panelBefore.bottom - panelBefore.top);

    // The resize also stores the new window rectangle in the settings, ready to be applied at the
    // next start.
    EXPECT_EQ(theSettings.rcMainWindow.left, window.left);
    EXPECT_EQ(theSettings.rcMainWindow.top, window.top);
    EXPECT_EQ(theSettings.rcMainWindow.right, window.right);
    EXPECT_EQ(theSettings.rcMainWindow.bottom, window.bottom);
    EXPECT_FALSE(theSettings.Maximize);

    // Minimizing leaves the stored placement alone.
    const RECT stored = theSettings.rcMainWindow;
    dialog_.ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(theSettings.rcMainWindow.right, stored.right);
    EXPECT_EQ(theSettings.rcMainWindow.bottom, stored.bottom);
}

// Command 16 (Help > About) opens the About box modally; a helper thread
// reads its version line and button and closes it.
TEST_F(MainWindow, AboutCommandOpensTheAboutBoxWithTheBuildsVersion) {
    Open();
    std::wstring version;
    std::wstring button;
    bool found = false;
    // The About box runs its own modal loop inside SendMessage on this thread, so it must be read
    // and closed from another thread. The helper polls up to 200 times at 50 ms, about ten
    // seconds. Its click on OK ends the modal loop, which lets SendMessage return.
    std::thread closer([&] {
        for (int tries = 0; tries < 200 && !found; ++tries) {
            HWND about = FindOwnDialog(L"About Norvalex");
            if (about != nullptr) {
                wchar_t text[64] = {};
                GetDlgItemTextW(about, IDC_ABOUT_VERSION, text, 64);
                version = text;
                GetDlgItemTextW(about, IDOK, text, 64);
                button = text;
                found = true;
                SendMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
            } else {
                Sleep(50);
            }
        }
    });
    dialog_.SendMessage(WM_COMMAND, 16);
    closer.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(version, std::wstring(L"Norvalex Version ") + NORVALEX_VERSION);
    EXPECT_EQ(button, L"確定");
}

// Run modally: Enter (IDOK) is ignored, the close box ends the dialog.
class ScriptedMain : public CMainDlg {
public:
    // Both messages are queued during initialisation and run in posting order once the modal loop
    // starts. The IDOK click is ignored, leaving WM_CLOSE to end the dialog with IDCANCEL.
    bool OnInitDialog() override {
        CMainDlg::OnInitDialog();
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        PostMessage(WM_CLOSE);
        return true;
    }
};

TEST_F(MainWindow, EnterDoesNotCloseTheModalWindow) {
    ScriptedMain main;
    theApp.mainWindow = &main;
    EXPECT_EQ(main.DoModal(nullptr), IDCANCEL);
}

// Runs the main window modally with the message filter of the application,
// posts the keys of a script, then ends with code 77 unless a key closed it.
class KeyScriptedMain : public CMainDlg {
public:
    // A command id of the test's own, used only to end the script.
    static constexpr WORD kEndScript = 4242;
    std::function<void(KeyScriptedMain&)> script;

    // The script runs after the base initialisation, so both panes exist. The keys it posts are
    // queued ahead of the end command.
    bool OnInitDialog() override {
        CMainDlg::OnInitDialog();
        script(*this);
        PostMessage(WM_COMMAND, kEndScript);
        return true;
    }
    // Consumes the end command itself and hands every other command to the main window. A result
    // of 77 from DoModal therefore shows that no key closed the window.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kEndScript) {
            // Once more round the queue, so that what the keys posted runs first.
            if (++endRequests_ == 2) {
                EndDialog(77);
            } else {
                PostMessage(WM_COMMAND, kEndScript);
            }
            return true;
        }
        return CMainDlg::OnCommand(wParam, lParam);
    }
    INT_PTR Run() {
        // The filter lives for the whole modal loop, so the posted keys pass through the
        // application's message filter while the loop runs.
        theApp.mainWindow = this;
        CMessageFilter filter;
        return DoModal(nullptr);
    }

private:
    // Counts arrivals of the end command; the second arrival ends the dialog.
    int endRequests_ = 0;
};

// Counts the messages of one kind that reach a window.
struct MessageCounter {
    UINT message;
    // Only the low word, the command id, is compared, so the notification code in the high word
    // does not matter.
    WPARAM wParam;  // compared under 0xFFFF when `message` is WM_COMMAND
    int count = 0;

    // Counts a matching message, then always passes it on with DefSubclassProc, so the watched
    // window behaves as before.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
        auto* self = reinterpret_cast<MessageCounter*>(data);
        if (message == self->message && (message != WM_COMMAND || LOWORD(wParam) == self->wParam)) {
            ++self->count;
        }
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // Subclass id 1, with this object as reference data. The counter must outlive every message
    // the window receives, since the procedure reads it each time.
    void Watch(HWND hwnd) { SetWindowSubclass(hwnd, &Proc, 1, reinterpret_cast<DWORD_PTR>(this)); }
};

TEST_F(MainWindow, EscapeInAPaneDoesNothing) {
    KeyScriptedMain main;
    main.script = [](KeyScriptedMain& dlg) {
        // Escape is posted to the panel's mask field and to the pane's current list. Run returning
        // 77 means neither key closed the dialog.
        PostMessageW(dlg.ControlPanel().GetDlgItem(IDC_MASK), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(GetDlgItem(dlg.FilePane(), IDC_CURRENT_LIST), WM_KEYDOWN, VK_ESCAPE, 0);
    };
    EXPECT_EQ(main.Run(), 77);
}

TEST_F(MainWindow, EnterSendsTheRenameCommandToThePanel) {
    // With enterRenames set, Enter in the file-name input and Enter in the current list each reach
    // the panel as one IDC_RENAME command, two in all.
    MessageCounter renames{WM_COMMAND, IDC_RENAME};
    KeyScriptedMain main;
    main.script = [&](KeyScriptedMain& dlg) {
        // Watching starts inside the script because the panel only exists once the dialog is
        // initialised.
        renames.Watch(dlg.ControlPanel());
        PostMessageW(dlg.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(GetDlgItem(dlg.FilePane(), IDC_CURRENT_LIST), WM_KEYDOWN, VK_RETURN, 0);
    };
    theApp.enterRenames = true;
    EXPECT_EQ(main.Run(), 77);
    EXPECT_EQ(renames.count, 2);
}

TEST_F(MainWindow, EnterDuringALabelEditEndsTheEditInstead) {
    MessageCounter renames{WM_COMMAND, IDC_RENAME};
    MessageCounter focusLost{WM_KILLFOCUS, 0};
    KeyScriptedMain main;
    main.script = [&](KeyScriptedMain& dlg) {
        renames.Watch(dlg.ControlPanel());
        HWND edit = dlg.ControlPanel().GetDlgItem(IDC_MASK);
        focusLost.Watch(edit);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    };
    // With enterRenames cleared, Enter in the mask field sends no rename. The field loses focus
    // once instead, which the WM_KILLFOCUS counter records.
    theApp.enterRenames = false;
    EXPECT_EQ(main.Run(), 77);
    // Set back at once, because theApp is shared with later tests and the fixture does not reset
    // this flag.
    theApp.enterRenames = true;
    EXPECT_EQ(renames.count, 0);
    EXPECT_EQ(focusLost.count, 1);
}

// Records the commands that reach the main window.
class CommandRecordingMain : public CMainDlg {
public:
    std::vector<WPARAM> commands;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Records each wParam before the main window handles it, so the test sees exactly what
        // arrived.
        commands.push_back(wParam);
        return CMainDlg::OnCommand(wParam, lParam);
    }
};

TEST_F(MainWindow, CtrlZBecomesTheUndoCommand) {
    CommandRecordingMain main;
    theApp.mainWindow = &main;
    ASSERT_TRUE(main.Create(nullptr));
    BYTE keys[256] = {};
    // SetKeyboardState changes only this thread's key state. The old Ctrl byte is saved and
    // written back, so later tests do not see Ctrl held down.
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    main.SendMessage(WM_KEYDOWN, 'Z');  // without Ctrl: nothing
    EXPECT_TRUE(main.commands.empty());
    // The high bit, 0x80, marks the key as down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    main.SendMessage(WM_KEYDOWN, 'Z');
    main.SendMessage(WM_SYSKEYDOWN, 'Z');
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
    ASSERT_EQ(main.commands.size(), 2u);
    // 57643 is the Edit > Undo item's command. The 1 in the high word is the notification code a
    // command carries when it comes from an accelerator.
    EXPECT_EQ(main.commands[0], MAKEWPARAM(57643, 1));
    EXPECT_EQ(main.commands[1], MAKEWPARAM(57643, 1));
    main.DestroyWindow();
}

}  // namespace
