/*
 * Runs the nested message loops of a long run. Pump removes and dispatches waiting messages, drops
 * user input outside the run's own window and notes Escape pressed there. Answer lets only sent
 * messages and painting through. Both stop when the budget is used or nothing waits. A WM_QUIT met
 * by either is kept and posted again by the destructor, so the outer loop still ends.
 */
#include "run_message_pump.h"

namespace norvalex {
namespace {

bool IsInWindow(HWND own, HWND window) {
    return own != nullptr && (window == own || ::IsChild(own, window));
}

}  // namespace

bool IsUserInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

RunMessagePump::~RunMessagePump() {
    if (m_quit) {
        ::PostQuitMessage(static_cast<int>(m_quitCode));
    }
}

bool RunMessagePump::Pump(HWND own, DWORD budget) {
    const DWORD start = ::GetTickCount();
    bool escape = false;
    MSG message;
    // The unsigned difference of GetTickCount stays right across its wrap. The budget is checked
    // only between messages, so one slow handler can run past it.
    while (::GetTickCount() - start <= budget &&
           ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_quit = true;
            m_quitCode = message.wParam;
            continue;
        }
        if (IsUserInput(message.message) && !IsInWindow(own, message.hwnd)) {
            // Escape in another window is dropped like any other input, but it is still reported
            // to the caller.
            escape = escape || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE);
            continue;
        }
        // Gives the run's window the keyboard handling of a dialog, such as Tab between its
        // controls, before plain dispatch.
        if (own != nullptr && ::IsDialogMessageW(own, &message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return escape;
}

void RunMessagePump::Answer(DWORD budget) {
    const DWORD start = ::GetTickCount();
    MSG message;
    // The sent messages are handled inside PeekMessage itself.
    while (::GetTickCount() - start <= budget &&
           ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
        if (message.message == WM_QUIT) {
            m_quit = true;
            m_quitCode = message.wParam;
            continue;
        }
        ::DispatchMessageW(&message);
    }
}

}  // namespace norvalex
