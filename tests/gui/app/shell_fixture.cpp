/*
 * Fixture code and small Win32 readers for the main-window tests. SetUp registers the common
 * controls, saves the current directory, moves it into the test's temporary folder and sets every
 * start-up setting to a fixed value. Open then creates the hidden window. TearDown undoes this in
 * reverse: it destroys the window, clears the application's pointer to it and the message-box
 * hook, reloads English and returns to the saved directory. The keys fixture layers a shell-open
 * hook on this.
 */
#include "shell_fixture.h"

#include <commctrl.h>

#include "app_settings.h"
#include "help_commands.h"
#include "language.h"
#include "main_app.h"
#include "message_box.h"
#include "modal_main.h"
#include "test_program_folder.h"

namespace shell_test {

using namespace norvalex;

// GetFullPathNameW folds the "..\" away. The trailing backslash of the relative path survives. If
// the call fails, the zeroed buffer yields an empty string.
std::wstring DistFolder() {
    const std::wstring relative = norvalex::test::TestProgramFolder() + L"..\\dist\\";
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

std::vector<std::wstring> ListRows(HWND list) {
    std::vector<std::wstring> rows;
    // Only column 0 is read, and each text is cut to MAX_PATH - 1 characters.
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, row, 0, text, MAX_PATH);
        rows.emplace_back(text);
    }
    return rows;
}

std::wstring MenuText(HMENU menu, UINT item, BOOL byPosition) {
    // Texts longer than 255 characters come back cut. A missing item leaves the zeroed buffer, so
    // the result is empty.
    wchar_t text[256] = {};
    GetMenuStringW(menu, item, text, 256, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    return text;
}

bool IsChecked(HMENU menu, UINT item, BOOL byPosition) {
    return (GetMenuState(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool IsGrayed(HMENU menu, UINT item, BOOL byPosition) {
    return (GetMenuState(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void MainWindowTest::SetUp() {
    // Registered before Open so the dialog's list, tree and progress controls can be created.
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    // Kept so TearDown can return the process to it.
    m_previousDirectory = current;
    // The undo store is relative to the current directory.
    SetCurrentDirectoryW(m_folder.Path().c_str());

    theSettings.Language = 1033;
    theSettings.LastPath = m_folder.Path();
    theSettings.ProgramDir = DistFolder();
    theSettings.ProgramPath = DistFolder() + L"Norvalex.exe";
    theSettings.rcMainWindow = RECT{};
    theSettings.Maximize = false;
    theSettings.ready = false;
    theSettings.filter = ScanFilter{};
    theSettings.SmartSort = false;
    theSettings.Confirm = false;
    theSettings.ConfirmUndo = false;
    theSettings.AutoDeleteThumbsDB = false;
    theSettings.rules = RuleSet{};
    // Where loading puts the splitter bars of a new settings file: every
    // column of the file pane has a width.
    theSettings.LeftSpiltterPos = 30;
    theSettings.RightSpiltterPos = 65;
    theSettings.ExtSortColumn = 0;
    theSettings.ExtSortAsc = true;
    theSettings.ExtColumnsShown = 0;
    // Uses the same 1033 as Language, from the dist folder set just above.
    LoadLanguageModule(1033, theSettings.ProgramDir);
}

void MainWindowTest::TearDown() {
    // The window exists only if the test called Open.
    if (m_dialog.GetSafeHwnd() != nullptr) {
        m_dialog.DestroyWindow();
    }
    theApp.mainWindow = nullptr;
    SetMessageBoxHook(nullptr);
    LoadLanguageModule(1033, theSettings.ProgramDir);
    SetCurrentDirectoryW(m_previousDirectory.c_str());
}

void MainWindowTest::AddUndoFile(const std::wstring& name) {
    CreateDirectoryW(m_folder.Path(L"undo").c_str(), nullptr);  // may be there already
    m_folder.AddFile(L"undo\\" + name);
}

void MainWindowTest::Open() {
    theApp.mainWindow = &m_dialog;
    // Left hidden: destroying a shown window costs Wine about two seconds.
    ASSERT_TRUE(m_dialog.Create(nullptr));
}

void MainWindowKeysTest::SetUp() {
    MainWindowTest::SetUp();
    // The page is recorded in `opened`, so nothing is launched during a test.
    SetShellOpenHook([this](HWND, const std::wstring& target, const std::wstring&) {
        opened.push_back(target);
    });
}

void MainWindowKeysTest::TearDown() {
    SetShellOpenHook(nullptr);
    SetMessageBoxHook(nullptr);
    // Releases modifiers a test left held, such as Ctrl for Ctrl+Z.
    HoldModifiers({});
    theApp.enterRenames = true;
    MainWindowTest::TearDown();
}

}  // namespace shell_test
