// Times PerformRename on a folder of generated files against the moves it
// cannot avoid: a bare loop of the same two MoveFileW calls per file (into a
// fresh subfolder under the new name, then back). Each round renames the
// files back and forth, so every round moves the same number of files.
// Prints the best of several rounds in milliseconds and the ratio; also the
// part of the batch that is its closing rescan, and the undo of one batch.
// The batch is timed a second time with its progress window, as the option
// panel runs it (the window over a shown stand-in of the main window, the
// messages handled between the moves), against the batch without it.
//   rename_bench.exe [FILES] [ROUNDS]
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "app_settings.h"
#include "message_box.h"
#include "perform_rename.h"
#include "rename_test_files.h"
#include "resource.h"
#include "undo_last_rename.h"
#include "vector_file_list.h"
#include "window_progress.h"

namespace {

using namespace norvalex;

class BenchHost final : public FileSetHost {
public:
    BenchHost(CAppSettings& settings, bool& locked) : settings_(settings), locked_(locked) {}
    bool IsRefreshLocked() const override { return locked_; }
    void ApplyPanelValues() override { numbering_ = StartNumbering(settings_.rules); }
    RefreshInputs Inputs() override {
        lastPath_ = std::u16string(reinterpret_cast<const char16_t*>(settings_.LastPath.c_str()));
        return {lastPath_, false, settings_.filter, OrderingOptions{}, settings_.rules, numbering_};
    }
    void SyncPartnerScroll() override {}

private:
    CAppSettings& settings_;
    bool& locked_;
    std::u16string lastPath_;
    NumberingState numbering_;
};

std::u16string U16(const std::wstring& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.c_str()), text.size());
}

// Whether the progress window was seen on screen during a batch: a timer of
// the thread, which fires between the moves when the run handles messages.
HWND g_owner = nullptr;
bool g_windowSeen = false;

void CALLBACK LookForProgressWindow(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (GetWindow(window, GW_OWNER) == g_owner && IsWindowVisible(window) &&
                GetDlgItem(window, IDC_PROGRESS_STOP) != nullptr) {
                g_windowSeen = true;
            }
            return TRUE;
        },
        0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int files = argc > 1 ? _wtoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? _wtoi(argv[2]) : 2;
    // Removed with everything in it at the end, after the current directory
    // has left it.
    test::TempFolder root;
    root.AddFolder(L"program");
    root.AddFolder(L"files");
    const std::wstring program = root.Path(L"program\\");
    const std::wstring folder = root.Path(L"files\\");
    const test::CurrentDirectory inProgram(program);

    std::vector<std::wstring> names[2];
    for (int i = 0; i < files; ++i) {
        wchar_t name[64];
        std::swprintf(name, 64, L"IMG_%06d.JPG", i);
        names[0].push_back(name);
        std::swprintf(name, 64, L"holiday %06d.jpg", i);
        names[1].push_back(name);
        const HANDLE file = CreateFileW((folder + names[0].back()).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        CloseHandle(file);
    }

    CAppSettings settings;
    settings.ProgramDir = program;
    settings.LastPath = folder;
    settings.ready = true;
    VectorFileList current;
    VectorFileList preview;
    bool refreshLocked = false;
    bool running = false;
    BenchHost host(settings, refreshLocked);
    const RenameContext context{nullptr, settings, current, preview, host, refreshLocked, running};
    int boxes = 0;
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT) {
        ++boxes;
        return IDOK;
    });

    int direction = 0;  // 0: the files have names[0]
    const auto bareLoop = [&] {
        const std::wstring sub = folder + L"bare-loop-subfolder\\";
        CreateDirectoryW(sub.c_str(), nullptr);
        for (int i = 0; i < files; ++i) {
            MoveFileW((folder + names[direction][i]).c_str(),
                      (sub + names[1 - direction][i]).c_str());
        }
        for (int i = 0; i < files; ++i) {
            MoveFileW((sub + names[1 - direction][i]).c_str(),
                      (folder + names[1 - direction][i]).c_str());
        }
        RemoveDirectoryW(sub.c_str());
        direction = 1 - direction;
    };
    const auto fillLists = [&] {
        current.Clear();
        preview.Clear();
        for (int i = 0; i < files; ++i) {
            current.Append(std::make_unique<CFileItem>(U16(names[direction][i]), 0, 0));
            preview.Append(std::make_unique<CFileItem>(U16(names[1 - direction][i]), 0, 0));
        }
    };
    const auto batch = [&] {
        PerformRename(context);
        direction = 1 - direction;
    };
    // A stand-in of the main window, on screen, owning the progress window
    // (whose bar is a common control).
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    g_owner = CreateWindowExW(0, L"STATIC", L"Norvalex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              800, 600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    const auto batchWithWindow = [&] {
        WindowProgress progress(g_owner);
        RenameContext withWindow = context;
        withWindow.progress = &progress;
        const UINT_PTR timer = SetTimer(nullptr, 0, 1000, &LookForProgressWindow);
        PerformRename(withWindow);
        KillTimer(nullptr, timer);
        direction = 1 - direction;
    };

    double bestBare = 1e300;
    double bestBatch = 1e300;
    double bestWithWindow = 1e300;
    for (int round = 0; round < rounds; ++round) {
        bestBare = std::min(bestBare, bench::Milliseconds(bareLoop));
        fillLists();
        bestBatch = std::min(bestBatch, bench::Milliseconds(batch));
        fillLists();
        bestWithWindow = std::min(bestWithWindow, bench::Milliseconds(batchWithWindow));
    }
    const double rescan =
        bench::Milliseconds([&] { RefreshFileLists(current, preview, host, true); });
    const int listed = current.RowCount();
    const double undo = bench::Milliseconds([&] { UndoLastRename(context); });

    std::wprintf(L"files: %d, rounds: %d (best of each)\n", files, rounds);
    std::wprintf(L"bare loop of two MoveFileW per file: %10.1f ms\n", bestBare);
    std::wprintf(L"PerformRename (closing rescan incl.): %9.1f ms  ratio %.2f\n", bestBatch,
                 bestBatch / bestBare);
    std::wprintf(L"  of which the closing rescan:        %9.1f ms (%d rows)\n", rescan, listed);
    std::wprintf(L"  without it:                         %9.1f ms  ratio %.2f\n",
                 bestBatch - rescan, (bestBatch - rescan) / bestBare);
    std::wprintf(
        L"PerformRename with its progress window: %7.1f ms  ratio %.3f to without "
        L"(window seen: %ls)\n",
        bestWithWindow, bestWithWindow / bestBatch, g_windowSeen ? L"yes" : L"no");
    std::wprintf(L"UndoLastRename of the last batch:     %9.1f ms\n", undo);
    std::wprintf(L"message boxes: %d (1 expected: the undo's report)\n", boxes);

    SetMessageBoxHook(nullptr);
    DestroyWindow(g_owner);
    return 0;
}
