// Times the preview as a user meets it, from outside the program: starts the
// real Norvalex.exe on a folder, waits until both lists hold every entry, then
// types characters into the filename field (WM_CHAR posted to the edit, as
// the keyboard would deliver them) and reads the preview's first and last rows
// back from the list until they show the new names. Also times, in this
// process, the work the scan cannot avoid: a FindFirstFileExW loop with the
// shell icon queries the scan makes.
// The start-up is timed twice: from the process's creation (Wine's own start
// of a process, seconds, is inside that figure) and from the moment the main
// window's caption names the folder, which the program sets just before its
// first scan; the second is the program's own part, compared with the bare
// scan.
//   preview_gui_bench.exe PROGRAM FOLDER ENTRIES [answer]
// The program's settings must put the filename field in "Insert Before" mode
// with an empty text (tools/bench-preview-gui.sh writes them).
// With "answer" (a preview too slow to wait for, a regular expression that
// backtracks far on every long name), each keystroke is timed only until the
// program answers a message sent right after it: how long the key holds the
// window.
// With "rescan" the first ten rows are renamed (Rename, then Undo), so that
// the batch is short and the folder's rescan that ends it is the long part:
// another thread sends WM_NULL to the main window all the time, and the
// longest wait for an answer from the click on Rename (or the Undo command)
// until the list shows the new names (or the old ones again) is reported.
// The program's settings must then ask for no confirmation and give the
// rows new names that sort elsewhere.
#include <objbase.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "shell_icons.h"

namespace {

constexpr int kCurrentListId = 1002;
constexpr int kPreviewListId = 1003;
constexpr int kFilenameEditId = 1021;
constexpr int kRenameButtonId = 1048;
constexpr WPARAM kUndoCommand = 57643;
constexpr int kRenamedRows = 10;
constexpr int kKeystrokes = 5;
constexpr DWORD kTimeoutMs = 120000;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The enumeration and the icon queries of the scan, without any list.
int BareScan(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"*.*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return 0;
    norvalex::ShellIconIndex icons;
    std::wstring path;
    int sum = 0;
    do {
        path = folder + found.cFileName;
        sum += icons.Lookup(path.c_str(), found.cFileName, found.dwFileAttributes);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return sum;
}

struct Search {
    DWORD process;
    HWND found;
};

// The process's dialog window, shown or not yet (the main window is hidden
// while it initialises, and it scans the folder then).
BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (process == search->process && std::wstring(className) == L"#32770") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Whether the window's caption ends with `folder`. The text of another
// process's window is read without a message, so this answers while that
// process is busy.
bool CaptionNames(HWND window, const std::wstring& folder) {
    wchar_t text[1024] = {};
    const int length = GetWindowTextW(window, text, 1024);
    return length >= static_cast<int>(folder.size()) &&
           _wcsicmp(text + length - folder.size(), folder.c_str()) == 0;
}

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND hwnd, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    if (GetDlgCtrlID(hwnd) == search->id) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND Child(HWND main, int id) {
    ChildSearch search{id, nullptr};
    EnumChildWindows(main, &FindChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reads list rows of another process through memory allocated in it.
class RemoteList {
public:
    RemoteList(HANDLE process, HWND list) : process_(process), list_(list) {
        remote_ = static_cast<char*>(
            VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteList() { VirtualFreeEx(process_, remote_, 0, MEM_RELEASE); }

    // -1 when the program did not answer in time.
    int Count() const {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(list_, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, kTimeoutMs, &result))
            return -1;
        return static_cast<int>(result);
    }

    std::wstring Text(int row) const {
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = kTextUnits;
        item.pszText = reinterpret_cast<wchar_t*>(remote_ + sizeof(LVITEMW));
        SIZE_T done = 0;
        WriteProcessMemory(process_, remote_, &item, sizeof(item), &done);
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(remote_), SMTO_NORMAL, kTimeoutMs,
                                 &length))
            return L"<no answer>";
        std::vector<wchar_t> text(kTextUnits + 1, L'\0');
        ReadProcessMemory(process_, remote_ + sizeof(LVITEMW), text.data(),
                          kTextUnits * sizeof(wchar_t), &done);
        return std::wstring(text.data(), std::min<std::size_t>(length, kTextUnits));
    }

    // Selects and focuses `row`, as a click with Ctrl does.
    void Select(int row) const {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = item.stateMask;
        SIZE_T done = 0;
        WriteProcessMemory(process_, remote_, &item, sizeof(item), &done);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(remote_), SMTO_NORMAL, kTimeoutMs, &result);
    }

private:
    static constexpr int kTextUnits = 300;
    static constexpr SIZE_T kSize = sizeof(LVITEMW) + (kTextUnits + 1) * sizeof(wchar_t);
    HANDLE process_;
    HWND list_;
    char* remote_ = nullptr;
};

// Polls until `done` holds; the time it first held, or a negative time.
template <class Done>
double WaitFor(Done done) {
    const double start = Now();
    while (Now() - start < kTimeoutMs) {
        if (done()) return Now();
        Sleep(1);
    }
    return -1;
}

// The program answers a message once it has handled the ones before it.
double Answered(HWND window) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &result)) return -1;
    return Now();
}

// Another program that sends the window WM_NULL again a millisecond after
// its answer (so that it does not keep Wine's server busy itself), and
// keeps the longest wait since it was last asked.
class Pinger {
public:
    explicit Pinger(HWND window) : window_(window) {
        thread_ = CreateThread(nullptr, 0, &Pinger::Loop, this, 0, nullptr);
    }
    ~Pinger() {
        stop_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    // The longest wait since the last call (or the start), in milliseconds.
    double TakeLongest() { return longest_.exchange(0); }

private:
    static DWORD WINAPI Loop(LPVOID self) {
        auto* pinger = static_cast<Pinger*>(self);
        while (!pinger->stop_) {
            const double start = Now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(pinger->window_, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &result);
            const double waited = Now() - start;
            double longest = pinger->longest_;
            while (waited > longest && !pinger->longest_.compare_exchange_weak(longest, waited)) {
            }
            Sleep(1);
        }
        return 0;
    }

    HWND window_;
    HANDLE thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
};

BOOL CALLBACK FindOwnedBox(HWND hwnd, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    wchar_t className[16] = {};
    GetClassNameW(hwnd, className, 16);
    if (GetWindow(hwnd, GW_OWNER) == search->found && IsWindowVisible(hwnd) &&
        std::wstring(className) == L"#32770" && GetDlgItem(hwnd, IDOK) != nullptr) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Rename of the first rows, then Undo; the longest wait of each for an
// answer, from its start until the list shows its result. The undo is
// timed in two parts, until its report appears and from the moment that
// box is gone: under Wine on a display without a window manager, closing a
// box holds the thread for about two seconds by itself.
bool TimeRescans(HWND main, const RemoteList& currentRows, int entries, double& renameLongest,
                 double& undoLongest, double& afterBoxLongest) {
    for (int row = 0; row < kRenamedRows; ++row) currentRows.Select(row);
    const std::wstring first = currentRows.Text(0);
    HWND button = Child(main, kRenameButtonId);
    if (button == nullptr) return false;
    Pinger pinger(main);
    Sleep(1000);  // the preview of the selection is made meanwhile
    pinger.TakeLongest();
    PostMessageW(button, BM_CLICK, 0, 0);
    if (WaitFor([&] { return currentRows.Count() == entries && currentRows.Text(0) != first; }) < 0)
        return false;
    renameLongest = pinger.TakeLongest();
    Sleep(1000);
    pinger.TakeLongest();
    PostMessageW(main, WM_COMMAND, kUndoCommand, 0);
    // The undo reports in a box, then lists the folder again.
    Search box{0, main};
    if (WaitFor([&] {
            box.found = main;
            EnumWindows(&FindOwnedBox, reinterpret_cast<LPARAM>(&box));
            return box.found != main;
        }) < 0)
        return false;
    undoLongest = pinger.TakeLongest();
    PostMessageW(box.found, WM_COMMAND, IDOK, 0);
    if (WaitFor([&] { return !IsWindow(box.found); }) < 0) return false;
    pinger.TakeLongest();
    if (WaitFor([&] { return currentRows.Text(0) == first; }) < 0) return false;
    afterBoxLongest = pinger.TakeLongest();
    return true;
}

int Run(const std::wstring& program, const std::wstring& folder, int entries, bool answerOnly,
        bool rescan) {
    BareScan(folder);  // warm the folder and the shell once
    double bare = 1e300;
    for (int round = 0; round < 3; ++round) {
        const double start = Now();
        BareScan(folder);
        bare = std::min(bare, Now() - start);
    }

    // Without the final backslash, which would escape the closing quote.
    const std::wstring argument = folder.substr(0, folder.size() - 1);
    std::wstring commandLine = L"\"" + program + L"\" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const double started = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        std::fprintf(stderr, "cannot start %ls\n", program.c_str());
        return 1;
    }
    Search search{info.dwProcessId, nullptr};
    const double scanStarts = WaitFor([&] {
        if (search.found == nullptr) {
            EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&search));
        }
        return search.found != nullptr && CaptionNames(search.found, folder);
    });
    HWND current = nullptr;
    HWND preview = nullptr;
    HWND edit = nullptr;
    if (scanStarts >= 0)
        WaitFor([&] {
            if (!IsWindowVisible(search.found)) return false;
            current = Child(search.found, kCurrentListId);
            preview = Child(search.found, kPreviewListId);
            edit = Child(search.found, kFilenameEditId);
            return current != nullptr && preview != nullptr && edit != nullptr;
        });
    if (scanStarts < 0 || edit == nullptr) {
        std::fprintf(stderr, "no main window naming the folder\n");
        TerminateProcess(info.hProcess, 1);
        return 1;
    }
    RemoteList currentRows(info.hProcess, current);
    RemoteList previewRows(info.hProcess, preview);
    const double listed = WaitFor([&] {
        return currentRows.Count() == entries && previewRows.Count() == entries &&
               !previewRows.Text(entries - 1).empty();
    });
    if (listed < 0) {
        std::fprintf(stderr, "the lists never held %d rows\n", entries);
        TerminateProcess(info.hProcess, 1);
        return 1;
    }
    WaitForInputIdle(info.hProcess, 5000);

    if (rescan) {
        double renameLongest = -1;
        double undoLongest = -1;
        double afterBoxLongest = -1;
        const bool timed = TimeRescans(search.found, currentRows, entries, renameLongest,
                                       undoLongest, afterBoxLongest);
        PostMessageW(search.found, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
        }
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        if (!timed) {
            std::fprintf(stderr, "the rename or the undo of the first rows never showed\n");
            return 1;
        }
        // entries, longest wait for an answer during Rename, during Undo
        // until its box, and after the box.
        std::printf("%d %.1f %.1f %.1f\n", entries, renameLongest, undoLongest, afterBoxLongest);
        return 0;
    }

    const std::wstring first = currentRows.Text(0);
    const std::wstring last = currentRows.Text(entries - 1);
    std::vector<double> firstTimes;
    std::vector<double> lastTimes;
    std::wstring typed;
    for (int key = 0; key < kKeystrokes; ++key) {
        Sleep(200);
        const wchar_t letter = static_cast<wchar_t>(L'a' + key);
        typed += letter;
        const double pressed = Now();
        PostMessageW(edit, WM_CHAR, letter, 1);
        if (answerOnly) {
            const double answered = Answered(edit);
            if (answered < 0) break;
            firstTimes.push_back(answered - pressed);
            lastTimes.push_back(answered - pressed);
            continue;
        }
        const double firstShown = WaitFor([&] { return previewRows.Text(0) == typed + first; });
        const double lastShown =
            WaitFor([&] { return previewRows.Text(entries - 1) == typed + last; });
        if (firstShown < 0 || lastShown < 0) {
            std::fprintf(stderr, "the preview never showed %ls...\n", typed.c_str());
            break;
        }
        firstTimes.push_back(firstShown - pressed);
        lastTimes.push_back(lastShown - pressed);
    }

    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (firstTimes.size() != kKeystrokes || listed < 0) return 1;
    // One line for the script: entries, process start -> all rows listed,
    // first scan -> all rows listed, the bare scan, keystroke -> first row,
    // keystroke -> last row (medians).
    std::printf("%d %.1f %.1f %.1f %.1f %.1f\n", entries, listed - started, listed - scanStarts,
                bare, Median(firstTimes), Median(lastTimes));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc == 5 ? argv[4] : L"";
    const bool answerOnly = mode == L"answer";
    const bool rescan = mode == L"rescan";
    if (argc != 4 && !answerOnly && !rescan) {
        std::fprintf(stderr, "usage: preview_gui_bench PROGRAM FOLDER ENTRIES [answer|rescan]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring folder = argv[2];
    if (folder.back() != L'\\') folder += L'\\';
    const int result = Run(argv[1], folder, _wtoi(argv[3]), answerOnly, rescan);
    CoUninitialize();
    return result;
}
