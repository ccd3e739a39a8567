/*
 * Sets up what the shell tests need: paths worked out from the test executable's own location,
 * scratch folders named with the process id and wiped both when created and when destroyed,
 * menu-state queries, and the MainWindowTest fixture. SetUp moves the current directory into the
 * fixture's scratch folder, overwrites the global settings and loads the English language module.
 * Open then creates the window, so it must run after SetUp. TearDown destroys the window if it
 * exists, clears the app's window pointer and the message box hook, reloads English and restores
 * the previous directory.
 */
#include "shell_fixture.h"

#include <commctrl.h>

#include "app_settings.h"
#include "language.h"
#include "main_app.h"
#include "message_box.h"

namespace shell_test {

using namespace norvalex;

std::wstring TestFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps everything up to and including the last backslash, so the result ends with one; for
    // example C:\b\tests\shell.exe gives C:\b\tests\.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

std::wstring DistFolder() {
    const std::wstring relative = TestFolder() + L"..\\dist\\";
    wchar_t full[MAX_PATH] = {};
    // GetFullPathNameW folds away the "..\", so the result is the test folder's parent joined with
    // dist\, still ending in a backslash.
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

namespace {

// Deletes depth-first, files and subfolders before the folder itself, because RemoveDirectoryW
// removes only empty folders; folder must end with a backslash, and a folder that does not exist
// makes every call fail quietly.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTree(folder + name + L"\\");
            } else {
                // Clearing the attributes first lets DeleteFileW remove files marked read-only.
                SetFileAttributesW((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW((folder + name).c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder(const std::wstring& name)
    : m_path(TestFolder() + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"\\") {
    // Removing any existing tree first leaves an empty folder even if an earlier process left one
    // under the same name.
    RemoveTree(m_path);
    CreateDirectoryW(m_path.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(m_path); }

void ScratchFolder::AddFile(const std::wstring& relative) const {
    // Creates each parent folder in turn: for a\b\c.txt it creates a, then a\b; a folder that
    // already exists only makes CreateDirectoryW fail, which is ignored.
    for (std::size_t slash = relative.find(L'\\'); slash != std::wstring::npos;
         slash = relative.find(L'\\', slash + 1)) {
        CreateDirectoryW((m_path + relative.substr(0, slash)).c_str(), nullptr);
    }
    // CREATE_NEW fails if the file already exists, so adding the same file twice trips the
    // assertion below.
    HANDLE file = CreateFileW((m_path + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT returns only from AddFile; the calling test carries on, marked as failed.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create a scratch file";
    CloseHandle(file);
}

std::wstring MenuText(HMENU menu, UINT item, BOOL byPosition) {
    wchar_t text[256] = {};
    // Text longer than 255 characters is cut off, and an item that does not exist gives an empty
    // string.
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
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    m_previousDirectory = current;
    // The undo store is relative to the current directory.
    SetCurrentDirectoryW(m_folder.Path().c_str());

    // Every setting is reset here so each test starts from the same values whatever an earlier
    // test changed.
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
    // Loading English releases any module an earlier test left loaded, as the language module
    // tests show.
    LoadLanguageModule(1033, theSettings.ProgramDir);
}

void MainWindowTest::TearDown() {
    // A test may never call Open, so the window is destroyed only if it exists.
    if (m_dialog.GetSafeHwnd() != nullptr) {
        m_dialog.DestroyWindow();
    }
    // Clears the pointer set in Open so theApp does not keep pointing at a destroyed member
    // window.
    theApp.mainWindow = nullptr;
    SetMessageBoxHook(nullptr);
    // Switches back to English in case the test changed the language.
    LoadLanguageModule(1033, theSettings.ProgramDir);
    SetCurrentDirectoryW(m_previousDirectory.c_str());
}

void MainWindowTest::Open() {
    theApp.mainWindow = &m_dialog;
    // Left hidden: destroying a shown window costs Wine about two seconds.
    ASSERT_TRUE(m_dialog.Create(nullptr));
}

}  // namespace shell_test
