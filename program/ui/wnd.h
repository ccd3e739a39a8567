// CWnd: one HWND and the calls this program makes on it, each a one-line
// mapping onto the API. A window object is found from its HWND through the
// window's user data; a subclassed window's messages go to the virtual
// WindowProc, and a parent reflects WM_COMMAND, WM_NOTIFY and WM_DRAWITEM of
// a control to the object that owns the control (OnChildNotify) before it
// handles them itself.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object that subclassed `hwnd`, or nullptr for windows that are not ours.
    static CWnd* FromHandle(HWND hwnd);

    // Routes the messages of an existing window to this object until the
    // window is destroyed or UnsubclassWindow is called.
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(UINT id, HWND parent) { return SubclassWindow(::GetDlgItem(parent, id)); }
    HWND UnsubclassWindow();

    // Messages of the window. The default dispatches WM_COMMAND, WM_NOTIFY and
    // WM_DRAWITEM (reflecting them first), then calls DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window did before it was subclassed.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command sent to this window; true when handled.
    virtual bool OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }
    // A notification sent to this window; true when handled, with *result the answer.
    virtual bool OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) {
        return false;
    }
    // WM_COMMAND, WM_NOTIFY or WM_DRAWITEM about this control, reflected by its
    // parent; true when handled (the parent then does nothing more).
    virtual bool OnChildNotify(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                               LRESULT* /*result*/) {
        return false;
    }
    // Called after the window's last message (WM_NCDESTROY); the object is
    // detached from the window by then.
    virtual void PostNcDestroy() {}

    // --- one-to-one calls -------------------------------------------------
    LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::SendMessageW(m_hWnd, m, w, l);
    }
    BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const {
        return ::PostMessageW(m_hWnd, m, w, l);
    }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }
    BOOL ShowWindow(int show) const { return ::ShowWindow(m_hWnd, show); }
    BOOL EnableWindow(bool enable = true) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    BOOL SetWindowText(const std::wstring& text) const {
        return ::SetWindowTextW(m_hWnd, text.c_str());
    }
    std::wstring GetWindowText() const;
    BOOL SetDlgItemText(int id, const std::wstring& text) const {
        return ::SetDlgItemTextW(m_hWnd, id, text.c_str());
    }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL ScreenToClient(POINT* point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ClientToScreen(POINT* point) const { return ::ClientToScreen(m_hWnd, point); }
    int ScreenToClient(RECT* rect) const {
        return ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    }
    BOOL MoveWindow(int x, int y, int width, int height, bool repaint = true) const {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL MoveWindow(const RECT& r, bool repaint = true) const {
        return ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    }
    BOOL Invalidate(bool erase = true) const { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL UpdateWindow() const { return ::UpdateWindow(m_hWnd); }
    HICON SetIcon(HICON icon, bool big) const {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
    BOOL SetMenu(HMENU menu) const { return ::SetMenu(m_hWnd, menu); }
    BOOL DrawMenuBar() const { return ::DrawMenuBar(m_hWnd); }
    HMENU GetSystemMenu(bool revert) const { return ::GetSystemMenu(m_hWnd, revert); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) const {
        return ::SetTimer(m_hWnd, id, elapse, nullptr);
    }
    BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }

protected:
    HWND m_hWnd = nullptr;

    // Sets the window this object stands for and stores the object in its
    // user data (used by CDialog, which subclasses from inside its creation).
    void Attach(HWND hwnd, WNDPROC previous);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Offers a control's WM_COMMAND, WM_NOTIFY or WM_DRAWITEM to its owner object.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    WNDPROC m_previousProc = nullptr;
};

}  // namespace norvalex
