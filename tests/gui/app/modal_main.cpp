/*
 * Runs the real main window modally as a scripted test driver. Run stores the steps and makes the
 * window the application's main window for the length of DoModal, with the message filter alive
 * meanwhile. Steps advance through a private command the window posts to itself. Each step runs
 * only after that command has gone round the queue several times, so input a step posted is
 * handled first. A step that calls Wait is rerun from a one-shot timer until it stops waiting or
 * its retries run out.
 */
#include "modal_main.h"

#include <commctrl.h>

#include <utility>

#include "file_wnd.h"
#include "main_app.h"
#include "rename_test_files.h"
#include "resource.h"

namespace shell_test {
namespace {

// A command no menu or control uses, and a timer of the main window's that
// no code of the program sets.
constexpr WORD kNextStep = 4242;
constexpr UINT_PTR kRetryTimer = 4243;
// A waiting step is retried every 50 ms.
constexpr UINT kRetryDelay = 50;
// How often the script's command goes round the queue before the next step,
// so that what a step's keys posted in turn is processed first.
constexpr int kRoundsPerStep = 3;

}  // namespace

INT_PTR ModalMain::Run(std::vector<Step> steps) {
    m_steps = std::move(steps);
    m_next = 0;
    norvalex::theApp.mainWindow = this;
    norvalex::CMessageFilter filter;
    const INT_PTR result = DoModal(nullptr);
    norvalex::theApp.mainWindow = nullptr;
    return result;
}

bool ModalMain::OnInitDialog() {
    CMainDlg::OnInitDialog();
    m_roundsLeft = kRoundsPerStep;
    PostMessage(WM_COMMAND, kNextStep);
    return true;
}

bool ModalMain::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != kNextStep) {
        return CMainDlg::OnCommand(wParam, lParam);
    }
    // With kRoundsPerStep at 3, the step runs on the third arrival of the command, after two more
    // trips round the queue.
    if (--m_roundsLeft > 0) {
        PostMessage(WM_COMMAND, kNextStep);
        return true;
    }
    // An empty script ends as soon as its rounds are done.
    if (m_next == m_steps.size()) {
        EndDialog(kScriptEnded);
        return true;
    }
    // m_next moves on before the step runs, so a step that closes the window is not run again.
    const std::size_t step = m_next++;
    m_steps[step](*this);
    // Each retry is 50 ms apart, so Wait(5) allows 5 × 20 = 100 retries.
    static_assert(kRetryDelay * kWaitsPerSecond == 1000);
    if (m_waiting && m_waits < m_maxWaits) {
        // Again after a pause in which the queue runs empty, so that timers fire.
        m_waiting = false;
        ++m_waits;
        // The same step runs again. One round is enough because the timer only fires once the
        // queue is empty.
        --m_next;
        m_roundsLeft = 1;
        ::SetTimer(m_hWnd, kRetryTimer, kRetryDelay, nullptr);
        return true;
    }
    // Reached both when the step finished and when its retries ran out; either way the script
    // moves on.
    m_waiting = false;
    m_waits = 0;
    m_roundsLeft = kRoundsPerStep;
    PostMessage(WM_COMMAND, kNextStep);
    return true;
}

UINT ModalMain::ProbeMessage() {
    // Registered once; any thread registering the same name gets the same message number.
    static const UINT message = RegisterWindowMessageW(L"NorvalexTestProbe");
    return message;
}

LRESULT ModalMain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ProbeMessage()) {
        if (onProbe) {
            onProbe(*this);
        }
        return 0;
    }
    // The timer is killed at once, so it acts as a one-shot.
    if (message == WM_TIMER && wParam == kRetryTimer) {
        ::KillTimer(m_hWnd, kRetryTimer);
        PostMessage(WM_COMMAND, kNextStep);
        return 0;
    }
    return CMainDlg::WindowProc(message, wParam, lParam);
}

void PostKey(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    // lParam holds a repeat count of 1 and the scan code in bits 16–23. The key-up also sets bits
    // 30 and 31 (previous state down, key being released).
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void HoldModifiers(std::initializer_list<int> held) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    // Generic and left/right codes are all cleared, so no modifier stays down from an earlier
    // step.
    for (int key : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU,
                    VK_LMENU, VK_RMENU}) {
        state[key] = 0;
    }
    for (int key : held) {
        // The high bit marks a key as down.
        state[key] = 0x80;
    }
    SetKeyboardState(state);
}

HWND CurrentList(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_CURRENT_LIST); }
HWND PreviewList(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_PREVIEW_LIST); }
HWND Tree(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_DIR_TREE); }

POINT RowCentre(HWND list, int row) {
    RECT bounds{};
    ListView_GetItemRect(list, row, &bounds, LVIR_LABEL);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

HWND OwnedWindow(HWND main, const std::function<bool(HWND)>& is) {
    struct Search {
        HWND main;
        const std::function<bool(HWND)>& is;
        HWND found = nullptr;
    } search{main, is};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // An empty `is` accepts any owned, visible window.
            if (window != s->main && GetWindow(window, GW_OWNER) == s->main &&
                IsWindowVisible(window) && (!s->is || s->is(window))) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    // Returns empty when the clipboard cannot be opened.
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text is copied before the memory is unlocked.
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::map<std::wstring, std::string> UserFiles(const std::wstring& folder) {
    std::map<std::wstring, std::string> files = norvalex::test::FilesBelow(folder);
    // Leaves out every path starting with "undo\", the undo store.
    std::erase_if(files, [](const auto& file) { return file.first.rfind(L"undo\\", 0) == 0; });
    return files;
}

}  // namespace shell_test
