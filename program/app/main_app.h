// The application object: start-up, the values every window shares, and the
// main window while it runs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace norvalex {

class CMainDlg;

class CMainApp {
public:
    // Start-up: common controls, their version, the program folder as the
    // current directory, the settings file, the command-line folder, then the
    // main window, modally. Returns false: the process ends afterwards.
    bool InitInstance();

    // The keys that the dialog manager processes for the main window and its
    // panes: Enter starts Rename (or ends an open label edit), Escape does
    // nothing (or cancels an open label edit), F1 without Shift, Ctrl or Alt
    // opens the documentation (and does nothing while a label edit is open).
    // In every dialog and message box of the thread, the keyboard's repeats
    // of a held key that starts a command are dropped. True when the key is
    // consumed.
    bool ProcessMessageFilter(int code, const MSG& message);

    // The common-controls version as major * 65536 + minor; 4.0 when it cannot be probed.
    DWORD ComctlVersion = 0;
    // Enter starts the Rename command unless an in-place label edit is open.
    bool enterRenames = true;
    // The main window while it exists.
    CMainDlg* mainWindow = nullptr;
};

extern CMainApp theApp;

// While it exists, theApp.ProcessMessageFilter sees the messages of the
// dialog manager's modal loops on this thread.
class CMessageFilter {
public:
    CMessageFilter();
    ~CMessageFilter();
    CMessageFilter(const CMessageFilter&) = delete;
    CMessageFilter& operator=(const CMessageFilter&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook;
};

// Asks comctl32.dll's DllGetVersion: major * 65536 + minor, 4.0 when the
// export is missing or the call fails.
DWORD ProbeComctlVersion();

// The folder named by the first plain argument (not starting with '-' or '/')
// of `arguments` (the program name excluded): blanks, tabs and double quotes
// trimmed from both ends, made a full path against the current directory, a
// backslash appended. Nothing when there is no plain argument or nothing is
// left after trimming.
std::optional<std::wstring> FolderArgument(const std::vector<std::wstring>& arguments);

// The command line's arguments after the program name.
std::vector<std::wstring> CommandLineArguments();

}  // namespace norvalex
