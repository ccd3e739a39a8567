#include "main_app.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "app_settings.h"
#include "journal_paths.h"
#include "main_window.h"
#include "program_paths.h"
#include "resource.h"
#include "wide_path.h"

namespace norvalex {

CMainApp theApp;

namespace {

constexpr DWORD kComctl4 = 4u << 16;

bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

// Whether `window` is an edit control, where held keys type and delete.
bool IsEditControl(HWND window) {
    wchar_t name[8] = {};
    return GetClassNameW(window, name, 8) > 0 && lstrcmpiW(name, L"Edit") == 0;
}

// A key-down that the keyboard repeats while a key is held (bit 30: the key
// was down before) of a key that starts a command: Enter, Escape, F1 and F2
// anywhere; Delete, numpad * and Ctrl+letter outside an edit control. A command
// runs once per press: the repeats would start it again and again (and
// answer the boxes it opens).
bool IsRepeatedCommandKey(const MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        (message.lParam & (1 << 30)) == 0) {
        return false;
    }
    switch (message.wParam) {
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_F1:
        case VK_F2:
            return true;
        case VK_DELETE:
        case VK_MULTIPLY:
            return !IsEditControl(message.hwnd);
        default:
            return message.wParam >= 'A' && message.wParam <= 'Z' && IsKeyDown(VK_CONTROL) &&
                   !IsEditControl(message.hwnd);
    }
}

}  // namespace

DWORD ProbeComctlVersion() {
    DWORD version = kComctl4;
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    if (comctl == nullptr) {
        return version;
    }
    // FARPROC stands for any export; go through void* to name the real type.
    const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "DllGetVersion")));
    if (getVersion != nullptr) {
        DLLVERSIONINFO info{};
        info.cbSize = sizeof(info);  // 20 bytes
        if (SUCCEEDED(getVersion(&info))) {
            version = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
        }
    }
    FreeLibrary(comctl);
    return version;
}

std::optional<std::wstring> FolderArgument(const std::vector<std::wstring>& arguments) {
    for (const std::wstring& argument : arguments) {
        if (!argument.empty() && (argument[0] == L'-' || argument[0] == L'/')) {
            continue;  // a flag
        }
        const wchar_t* trim = L" \t\"";
        const std::size_t first = argument.find_first_not_of(trim);
        if (first == std::wstring::npos) {
            return std::nullopt;  // only the first plain argument counts
        }
        // The plain form, which the undo accepts as the folder of a batch.
        return ToWide(NormalFolderPath(FromWide(
            FullPath(argument.substr(first, argument.find_last_not_of(trim) - first + 1)))));
    }
    return std::nullopt;
}

std::vector<std::wstring> CommandLineArguments() {
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (list == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.emplace_back(list[i]);
    }
    LocalFree(list);
    return arguments;
}

bool CMainApp::InitInstance() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    ComctlVersion = ProbeComctlVersion();

    // A relative folder on the command line means one below the directory the
    // program was started from: resolve it before that directory changes.
    const std::optional<std::wstring> startFolder = FolderArgument(CommandLineArguments());
    // Relative paths (the undo store) are relative to the program's folder.
    theSettings.ProgramPath = ModulePath();
    theSettings.ProgramDir =
        theSettings.ProgramPath.substr(0, theSettings.ProgramPath.rfind(L'\\') + 1);
    SetCurrentDirectoryW(theSettings.ProgramDir.c_str());
    theSettings.SetFile(theSettings.ProgramDir + L"Norvalex.ini");
    theSettings.Load();
    // A folder saved by hand (or by an older version) as "C:/x/" names the
    // same folder as "C:\\x\\", which is the form a batch can record.
    theSettings.LastPath = ToWide(NormalFolderPath(FromWide(theSettings.LastPath)));
    if (startFolder) {
        theSettings.LastPath = *startFolder;
    }

    CMainDlg dialog;
    mainWindow = &dialog;
    {
        CMessageFilter filter;
        dialog.DoModal(nullptr);
    }
    mainWindow = nullptr;
    return false;
}

bool CMainApp::ProcessMessageFilter(int code, const MSG& message) {
    if (code != MSGF_DIALOGBOX && code != MSGF_MESSAGEBOX) {
        return false;
    }
    // Every window of the thread: the main window, its panes, its boxes.
    if (IsRepeatedCommandKey(message)) {
        return true;
    }
    if (code != MSGF_DIALOGBOX || message.message != WM_KEYDOWN || mainWindow == nullptr) {
        return false;
    }
    // Keys of a message box or of another dialog are that dialog's own.
    HWND main = mainWindow->GetSafeHwnd();
    if (main == nullptr || (message.hwnd != main && !IsChild(main, message.hwnd))) {
        return false;
    }
    switch (message.wParam) {
        case VK_RETURN:
            if (enterRenames) {
                mainWindow->StartBatchRename();
            } else {
                PostMessageW(message.hwnd, WM_KILLFOCUS, 0, 0);  // ends the label edit
            }
            return true;
        case VK_ESCAPE:
            // The dialog manager would close the main window; an open label
            // edit takes the key straight, so that it cancels the new name.
            if (!enterRenames) {
                DispatchMessageW(&message);
            }
            return true;
        case VK_F1:
            if (!enterRenames) {
                // Opening the page would take the focus from an open label
                // edit, which commits its half-typed name.
                return true;
            }
            if (!IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
                PostMessageW(main, WM_COMMAND, ID_HELP_F1, 0);
                return true;
            }
            return false;
        default:
            return false;
    }
}

CMessageFilter::CMessageFilter()
    : m_hook(
          SetWindowsHookExW(WH_MSGFILTER, &CMessageFilter::Hook, nullptr, GetCurrentThreadId())) {}

CMessageFilter::~CMessageFilter() {
    if (m_hook != nullptr) {
        UnhookWindowsHookEx(m_hook);
    }
}

LRESULT CALLBACK CMessageFilter::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && theApp.ProcessMessageFilter(code, *reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace norvalex
