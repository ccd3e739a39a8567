// The directory tree's own window messages: its keys, the keyboard's context
// menu, and painting through an off-screen bitmap so that refilling whole
// branches does not flicker.
#include "dir_tree_ctrl.h"
#include "resource.h"

namespace norvalex {

// Keys that OnKeyDown turns into actions are swallowed by returning 1; all others reach the tree.
// Background erasing is suppressed. A WM_PAINT with wParam 0 is painted through the off-screen
// bitmap.
LRESULT CDirTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (OnKeyDown(wParam)) {
                return 1;
            }
            break;
        case WM_CONTEXTMENU:
            OnContextMenu();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // PaintBuffered fills the background itself
        case WM_PAINT:
            // A WM_PAINT with a DC in wParam asks for drawing into that DC, so it goes on to the
            // tree unchanged.
            if (wParam == 0) {
                PaintBuffered();
                return 0;
            }
            break;
        default:
            break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

// Enter always starts the batch rename and is swallowed, even with no host. Ctrl+C, Ctrl+Z and F2
// become WM_COMMAND with notification code 1, as an accelerator would send. Numpad * expands the
// selected branch.
bool CDirTreeCtrl::OnKeyDown(WPARAM key) {
    // GetKeyState is negative when the key's high bit is set, meaning Ctrl is held down.
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    UINT command = 0;
    if (key == VK_RETURN) {
        if (m_host != nullptr) {
            m_host->StartBatchRename();
        }
        return true;
    }
    if (control && key == 'C') {
        command = ID_EDIT_COPY;
    } else if (control && key == 'Z') {
        command = ID_EDIT_UNDO;
    } else if (key == VK_F2) {
        command = ID_EDIT_RENAME;
    } else if (key == VK_MULTIPLY) {
        ExpandBranch(GetSelectedItem());
        return true;
    } else {
        return false;
    }
    // SendMessage is synchronous, so the command has been handled before the key is reported as
    // used.
    SendMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return true;
}

void CDirTreeCtrl::PaintBuffered() {
    PAINTSTRUCT paint{};
    HDC screen = ::BeginPaint(m_hWnd, &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An empty update rectangle gets no memory DC and falls through to the direct paint below.
    HDC memory = width > 0 && height > 0 ? ::CreateCompatibleDC(screen) : nullptr;
    HBITMAP bitmap = memory != nullptr ? ::CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (bitmap == nullptr) {
        // Nothing to paint, or no memory for the bitmap: paint straight to the screen.
        if (memory != nullptr) {
            ::DeleteDC(memory);
        }
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(screen), 0);
        ::EndPaint(m_hWnd, &paint);
        return;
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::SetWindowOrgEx(memory, area.left, area.top, nullptr);
    // CLR_NONE means the tree uses its default colour, so the system window colour is used
    // instead.
    const COLORREF treeColour = GetBkColor();
    HBRUSH background =
        ::CreateSolidBrush(treeColour == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : treeColour);
    ::FillRect(memory, &area, background);
    ::DeleteObject(background);
    // The tree draws into the bitmap; BitBlt then copies the whole update area to the same place
    // on screen in one step.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
    ::BitBlt(screen, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::EndPaint(m_hWnd, &paint);
}

}  // namespace norvalex
