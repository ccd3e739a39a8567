#include "modal_main.h"

#include <utility>

#include "main_app.h"

namespace shell_test {
namespace {

// A command no menu or control uses, and a timer of the main window's that
// no code of the program sets.
constexpr WORD kNextStep = 4242;
constexpr UINT_PTR kRetryTimer = 4243;
// How long a waiting step is retried: every 50 ms for five seconds.
constexpr UINT kRetryDelay = 50;
constexpr int kMaxWaits = 100;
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
    if (--m_roundsLeft > 0) {
        PostMessage(WM_COMMAND, kNextStep);
        return true;
    }
    if (m_next == m_steps.size()) {
        EndDialog(kScriptEnded);
        return true;
    }
    const std::size_t step = m_next++;
    m_steps[step](*this);
    if (m_waiting && m_waits < kMaxWaits) {
        // Again after a pause in which the queue runs empty, so that timers fire.
        m_waiting = false;
        ++m_waits;
        --m_next;
        m_roundsLeft = 1;
        ::SetTimer(m_hWnd, kRetryTimer, kRetryDelay, nullptr);
        return true;
    }
    m_waiting = false;
    m_waits = 0;
    m_roundsLeft = kRoundsPerStep;
    PostMessage(WM_COMMAND, kNextStep);
    return true;
}

LRESULT ModalMain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kRetryTimer) {
        ::KillTimer(m_hWnd, kRetryTimer);
        PostMessage(WM_COMMAND, kNextStep);
        return 0;
    }
    return CMainDlg::WindowProc(message, wParam, lParam);
}

void PostKey(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void HoldModifiers(std::initializer_list<int> held) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    for (int key : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU,
                    VK_LMENU, VK_RMENU}) {
        state[key] = 0;
    }
    for (int key : held) {
        state[key] = 0x80;
    }
    SetKeyboardState(state);
}

}  // namespace shell_test
