/*
 * Writes the shell's context-menu entries for folders and drives and reports the result. Each
 * entry is a key holding the menu text, with a command subkey holding the command line that starts
 * the program. The two-argument RegisterShellVerbs opens the user's classes key and hands it to
 * its overload. The overload runs WriteShellVerbs under a wait cursor and shows the outcome.
 * WriteShellVerbs builds the four key and value pairs from kVerbText and the two command-line
 * builders and writes them in order.
 */
#include "shell_verbs.h"

#include <array>

#include "message_box.h"
#include "resource.h"

namespace norvalex {
namespace {

// The ampersand marks the letter after it as the menu item's access key; the same text serves the
// folder item and the drive item.
constexpr wchar_t kVerbText[] = L"N&orvalex...";

// Opens `path` under `root` for reading and writing, creating it when needed.
HKEY CreateKey(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    // A non-volatile key survives a restart; since no disposition is asked for, an existing key is
    // opened just as a new one is created.
    if (RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

// The key's default value as REG_SZ, its byte length counting the terminator.
bool SetDefaultValue(HKEY key, const std::wstring& value) {
    // REG_SZ lengths are in bytes with the terminator, so a 5-character value gives (5 + 1) * 2 =
    // 12 bytes.
    return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

}  // namespace

std::wstring FolderVerbCommand(const std::wstring& programPath) {
    // For a program at C:\Tools\n.exe this gives "C:\Tools\n.exe" "%L", both parts quoted.
    return L"\"" + programPath + L"\" \"%L\"";
}

std::wstring DriveVerbCommand(const std::wstring& programPath) {
    return L"\"" + programPath + L"\" %L";
}

bool WriteShellVerbs(HKEY root, const std::wstring& programPath) {
    struct Entry {
        const wchar_t* key;
        std::wstring value;
    };
    const std::array<Entry, 4> entries = {{
        {L"Directory\\shell\\Norvalex", kVerbText},
        {L"Directory\\shell\\Norvalex\\command", FolderVerbCommand(programPath)},
        {L"Drive\\shell\\Norvalex", kVerbText},
        {L"Drive\\shell\\Norvalex\\command", DriveVerbCommand(programPath)},
    }};
    for (const Entry& entry : entries) {
        HKEY key = CreateKey(root, entry.key);
        if (key == nullptr) {
            return false;
        }
        const bool written = SetDefaultValue(key, entry.value);
        // The key is closed before the result is checked, so a failed write still releases the
        // handle.
        RegCloseKey(key);
        if (!written) {
            return false;
        }
    }
    return true;
}

void RegisterShellVerbs(HWND owner, const std::wstring& programPath, HKEY classesRoot) {
    // The previous cursor comes back when the function returns, after the message box.
    WaitCursor wait;
    // A null root, from a failed open of the classes key, is reported as a failure without
    // anything being written.
    if (classesRoot != nullptr && WriteShellVerbs(classesRoot, programPath)) {
        AppMessageBox(owner, IDS_SHELL_REGISTERED, MB_ICONINFORMATION);
    } else {
        AppMessageBox(owner, IDS_SHELL_REGISTER_FAILED, MB_ICONERROR);
    }
}

void RegisterShellVerbs(HWND owner, const std::wstring& programPath) {
    // The key is created when absent; it is closed here once the overload is done, not by the
    // overload.
    HKEY userClasses = CreateKey(HKEY_CURRENT_USER, L"Software\\Classes");
    RegisterShellVerbs(owner, programPath, userClasses);
    if (userClasses != nullptr) {
        RegCloseKey(userClasses);
    }
}

}  // namespace norvalex
