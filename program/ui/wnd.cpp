/*
 * Binds CWnd objects to windows by subclassing. The object pointer goes in GWLP_USERDATA, and
 * SubclassProc replaces the window procedure and forwards each message to the virtual WindowProc.
 * WindowProc offers WM_COMMAND, WM_NOTIFY and WM_DRAWITEM first to the object owning the sending
 * control, then to this window's handlers, then to the previous procedure. On WM_NCDESTROY the
 * binding is undone before the previous procedure runs, and PostNcDestroy follows.
 */
#include "wnd.h"

namespace norvalex {

CWnd::~CWnd() { UnsubclassWindow(); }

CWnd* CWnd::FromHandle(HWND hwnd) {
    // Only a window whose procedure is ours has an object in its user data;
    // other windows may use that slot for something else.
    if (hwnd == nullptr ||
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &CWnd::SubclassProc) {
        return nullptr;
    }
    return reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool CWnd::SubclassWindow(HWND hwnd) {
    // Refuses an object that is already bound and a window some CWnd already owns, so neither side
    // ends up with two bindings.
    if (hwnd == nullptr || m_hWnd != nullptr || FromHandle(hwnd) != nullptr) {
        return false;
    }
    Attach(hwnd, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
    return true;
}

// Sets the user data before the procedure, so SubclassProc never runs for this window while its
// user data is still unset.
void CWnd::Attach(HWND hwnd, WNDPROC previous) {
    m_hWnd = hwnd;
    m_previousProc = previous;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc));
}

HWND CWnd::UnsubclassWindow() {
    // Clears the user data only while it still points to this object. If another subclass sits
    // over ours, our procedure stays in the chain and SubclassProc then falls back to
    // DefWindowProcW.
    HWND hwnd = m_hWnd;
    if (hwnd != nullptr &&
        reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)) == this) {
        // Our procedure can only be taken out when no other subclass sits on top.
        if (FromHandle(hwnd) == this) {
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
        }
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    }
    m_hWnd = nullptr;
    m_previousProc = nullptr;
    return hwnd;
}

std::wstring CWnd::GetWindowText() const {
    // The +1 leaves room for the terminator. The result is cut to the count GetWindowTextW
    // actually copied, which can be less than the length asked for.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_previousProc, m_hWnd, message, wParam, lParam);
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND control = nullptr;
    if (message == WM_COMMAND) {
        control = reinterpret_cast<HWND>(lParam);
    } else if (message == WM_NOTIFY) {
        control = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    } else if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menu items have no control window, so their WM_DRAWITEM stays with this window.
        if (draw->CtlType != ODT_MENU) {
            control = draw->hwndItem;
        }
    }
    CWnd* child = FromHandle(control);
    // The check against `this` keeps a window from reflecting a message to itself.
    return child != nullptr && child != this &&
           child->OnChildNotify(message, wParam, lParam, result);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
        case WM_COMMAND:
            if (ReflectToChild(message, wParam, lParam, &result) || OnCommand(wParam, lParam)) {
                return result;
            }
            break;
        case WM_NOTIFY:
            if (ReflectToChild(message, wParam, lParam, &result) ||
                OnNotify(wParam, lParam, &result)) {
                return result;
            }
            break;
        case WM_DRAWITEM:
            if (ReflectToChild(message, wParam, lParam, &result)) {
                // A WM_DRAWITEM handled by the control is answered TRUE, whatever the child stored
                // in result.
                return TRUE;
            }
            break;
        default:
            break;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        // The object let go while another subclass sat on top of ours.
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message != WM_NCDESTROY) {
        return self->WindowProc(message, wParam, lParam);
    }
    // The last message: hand it to the original procedure, then let go of the window.
    const WNDPROC previous = self->m_previousProc;
    self->UnsubclassWindow();
    const LRESULT result = ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    // Nothing touches `self` after this call, so an override may free the object.
    self->PostNcDestroy();
    return result;
}

}  // namespace norvalex
