// Norvalex.exe started as a user starts it: a copy of the dist folder, a
// folder on the command line, another working directory. The window it shows
// is read from outside (caption, rows of the current-names list), closed
// through its close box, and the settings file it leaves beside itself is read.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "folder_entries.h"
#include "resource.h"
#include "settings_test_files.h"
#include "shell_fixture.h"
#include "start_process.h"
#include "temp_folder.h"

namespace shell_test {
namespace {

using norvalex::test::TempFolder;
using norvalex::testing::KeyLine;
using norvalex::testing::Lines;
using norvalex::testing::ReadUnicodeText;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// The visible dialog window of process `processId` whose caption starts with
// "Norvalex", waiting up to `milliseconds` for it.
HWND WaitForMainWindow(DWORD processId, DWORD milliseconds) {
    struct Search {
        DWORD processId;
        HWND found = nullptr;
    } search{processId};
    const DWORD end = GetTickCount() + milliseconds;
    while (search.found == nullptr && GetTickCount() < end) {
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == s->processId && IsWindowVisible(window) &&
                    WindowText(window).rfind(L"Norvalex", 0) == 0) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            Sleep(100);
        }
    }
    return search.found;
}

HWND ChildWithId(HWND parent, int id) {
    struct Search {
        int id;
        HWND found = nullptr;
    } search{id};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) == s->id) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first column of every row of a list view that lives in `process`: the
// request and the text buffer are placed in that process's memory.
std::vector<std::wstring> RemoteRowTexts(HANDLE process, HWND list) {
    struct Request {
        LVITEMW item;
        wchar_t text[MAX_PATH];
    };
    std::vector<std::wstring> rows;
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(Request), MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr) {
        ADD_FAILURE() << "no memory in the program's process";
        return rows;
    }
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = MAX_PATH;
        item.pszText = reinterpret_cast<wchar_t*>(remote + offsetof(Request, text));
        WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(remote));
        wchar_t text[MAX_PATH] = {};
        ReadProcessMemory(process, remote + offsetof(Request, text), text, sizeof(text), nullptr);
        text[MAX_PATH - 1] = 0;
        rows.emplace_back(text);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rows;
}

// A copy of the program with what it needs to start, in a fresh folder.
class ProgramCopy {
public:
    ProgramCopy() {
        for (const wchar_t* file : {L"Norvalex.exe", L"Vantoul.dll", L"libexif-12.dll"}) {
            EXPECT_TRUE(CopyFileW((DistFolder() + file).c_str(), m_folder.Path(file).c_str(), TRUE))
                << Narrow(file);
        }
    }
    std::wstring Program() const { return m_folder.Path(L"Norvalex.exe"); }
    std::wstring Ini() const { return m_folder.Path(L"Norvalex.ini"); }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
};

// What the running program showed.
struct Seen {
    std::wstring caption;
    std::vector<std::wstring> rows;
    bool ended = false;
};

// Starts `commandLine` in `workingDirectory`, reads the window, closes it
// through the close box and waits for the process to end.
Seen RunAndClose(std::wstring commandLine, const std::wstring& workingDirectory) {
    Seen seen;
    PROCESS_INFORMATION process{};
    if (!norvalex::test::StartProcess(commandLine, process,
                                      {nullptr, false, 0, workingDirectory.c_str()})) {
        ADD_FAILURE() << "cannot start Norvalex.exe, error " << GetLastError();
        return seen;
    }
    HWND main = WaitForMainWindow(process.dwProcessId, 60000);
    if (main != nullptr) {
        seen.caption = WindowText(main);
        if (HWND list = ChildWithId(main, IDC_CURRENT_LIST)) {
            seen.rows = RemoteRowTexts(process.hProcess, list);
        }
        // What a click on the close box sends.
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        ADD_FAILURE() << "no main window";
    }
    seen.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!seen.ended) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seen;
}

TEST(StartUpAsAProcess, OpensTheFolderOfItsCommandLineAndSavesItBesideItselfOnClose) {
    TempFolder data;
    data.AddFolder(L"My Photos");
    data.AddFile(L"My Photos\\beach.jpg");
    data.AddFile(L"My Photos\\album.txt");
    TempFolder elsewhere;
    const std::wstring folder = data.Path(L"My Photos\\");
    struct Case {
        const char* what;
        std::wstring argument;
        std::wstring workingDirectory;
    };
    const Case cases[] = {
        {"full path, started elsewhere", L"\"" + data.Path(L"My Photos") + L"\"", elsewhere.Path()},
        {"relative to where it was started", L"\"My Photos\"", data.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramCopy copy;
        const Seen seen =
            RunAndClose(L"\"" + copy.Program() + L"\" " + c.argument, c.workingDirectory);

        EXPECT_EQ(seen.caption, L"Norvalex - " + folder) << Narrow(seen.caption);
        EXPECT_EQ(seen.rows, (std::vector<std::wstring>{L"album.txt", L"beach.jpg"}));
        ASSERT_TRUE(seen.ended);
        // Settings beside the program, every key of them; none where it was started.
        const std::vector<std::wstring> lines = Lines(ReadUnicodeText(copy.Ini()));
        EXPECT_EQ(lines.size(), 41u + 4u);
        EXPECT_EQ(KeyLine(lines, L"LastPath"), L"LastPath=" + folder);
        EXPECT_EQ(GetFileAttributesW((c.workingDirectory + L"Norvalex.ini").c_str()),
                  INVALID_FILE_ATTRIBUTES);
    }
    // The user's files are all still there, untouched.
    EXPECT_TRUE(elsewhere.Names().empty());
    EXPECT_EQ(data.Names(), std::vector<std::wstring>{L"My Photos"});
    EXPECT_EQ(norvalex::test::ListNames(folder),
              (std::vector<std::wstring>{L"album.txt", L"beach.jpg"}));
}

}  // namespace
}  // namespace shell_test
