/*
 * Makes a dialog resizable. OnInitDialog records the created window size as the minimum track size
 * and, for a top-level dialog, creates a size-grip scrollbar. WindowProc enforces that minimum on
 * WM_GETMINMAXINFO. On each WM_SIZE that is not a minimize, it re-anchors the controls through the
 * anchor layout and moves the grip to the corner.
 */
#include "resizable_dialog.h"

namespace norvalex {

bool CResizableDialog::OnInitDialog() {
    m_layout.SetParent(m_hWnd);
    RECT window{};
    GetWindowRect(&window);
    // Taken before any resize, so the dialog cannot be dragged smaller than its created size.
    m_minTrackSize = {window.right - window.left, window.bottom - window.top};
    if ((GetStyle() & WS_CHILD) == 0) {
        RECT client{};
        GetClientRect(&client);
        m_grip = ::CreateWindowExW(
            0, L"SCROLLBAR", nullptr,
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0,
            0, client.right, client.bottom, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    return true;
}

void CResizableDialog::PlaceSizeGrip() const {
    if (m_grip == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(&client);
    const int width = ::GetSystemMetrics(SM_CXVSCROLL);
    const int height = ::GetSystemMetrics(SM_CYHSCROLL);
    // Above the panes, and only where dragging it can resize the window.
    ::SetWindowPos(m_grip, HWND_TOP, client.right - width, client.bottom - height, width, height,
                   SWP_NOACTIVATE | (IsZoomed() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void CResizableDialog::ArrangeLayout() {
    m_layout.ArrangeLayout();
    PlaceSizeGrip();
}

LRESULT CResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Zero until OnInitDialog has stored it, and until then the system's own minimum is
            // left in place.
            if (m_minTrackSize.cx > 0) {
                info->ptMinTrackSize = {m_minTrackSize.cx, m_minTrackSize.cy};
            }
            return 0;
        }
        case WM_SIZE:
            // A minimized window has an empty client area, and laying out for it would place the
            // controls for nothing; layout waits for the restore.
            if (wParam != SIZE_MINIMIZED) {
                ArrangeLayout();
            }
            break;
        default:
            break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex
