/*
 * Implements a thin splitter bar as a subclassed STATIC control that the user drags to move a pane
 * border. Create sizes the bar to kThickness and records its centre as both drag limits.
 * WindowProc routes mouse messages: button down captures the mouse and draws an inverting line on
 * the whole screen, each mouse move erases and redraws it at the clamped position, and button up
 * erases it, moves the bar there and sends WM_NOTIFY to the owner or parent. The members dragging,
 * lineX, lineY and startPos carry the drag from one message to the next. Losing capture erases the
 * line without moving the bar.
 */
#include "splitter_bar.h"

namespace norvalex {
namespace {

// Shared by every bar; loaded by the first one created. System cursors are
// never destroyed.
HCURSOR westEastCursor = nullptr;
HCURSOR northSouthCursor = nullptr;

constexpr COLORREF kLineColour = RGB(200, 200, 200);
constexpr COLORREF kFillColour = RGB(200, 220, 220);

// Computing low + (high - low) / 2 avoids adding the two ends together; the result rounds toward
// low, so Middle(100, 105) is 102.
int Middle(int low, int high) { return low + (high - low) / 2; }

}  // namespace

bool CSplitterBar::Create(RECT rect, DWORD style, HWND parent, UINT id) {
    // A rect narrower than it is high becomes vertical: 10 by 300 is vertical and its right edge
    // becomes left + 5. A square rect becomes horizontal.
    orientation = (rect.right - rect.left < rect.bottom - rect.top) ? kVertical : kHorizontal;
    if (orientation == kVertical) {
        rect.right = rect.left + kThickness;
    } else {
        rect.bottom = rect.top + kThickness;
    }
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"", style | SS_NOTIFY, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleW(nullptr), nullptr);
    // If subclassing fails, the window just created is destroyed so that no control is left behind
    // without its handler.
    if (hwnd == nullptr || !SubclassWindow(hwnd)) {
        if (hwnd != nullptr) {
            ::DestroyWindow(hwnd);
        }
        return false;
    }
    // Both cursors are loaded together, so testing one of them is enough.
    if (westEastCursor == nullptr) {
        westEastCursor = ::LoadCursorW(nullptr, IDC_SIZEWE);
        northSouthCursor = ::LoadCursorW(nullptr, IDC_SIZENS);
    }
    RECT window{};
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    // With both limits at the bar's centre (for example Middle(100, 105) = 102), every drag clamps
    // to that one point until the fields are given a range.
    minPos = maxPos = orientation == kVertical ? Middle(window.left, window.right)
                                               : Middle(window.top, window.bottom);
    return true;
}

LRESULT CSplitterBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_SETCURSOR:
            // Only the client area gets the sizing cursor; any other hit-test code falls through
            // to default handling.
            if (LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(orientation == kVertical ? westEastCursor : northSouthCursor);
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN: {
            // Default handling runs first, and the drag starts after it.
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            OnLButtonDown();
            return result;
        }
        case WM_MOUSEMOVE:
            // The message still reaches the default handler after the line has been redrawn.
            OnMouseMove(lParam);
            break;
        case WM_CAPTURECHANGED:
            // Another window took the mouse (Alt+Tab, a message box): the
            // drag ends where it began.
            CancelDrag();
            break;
        case WM_LBUTTONUP: {
            // OnLButtonUp clears dragging before ReleaseCapture, so the WM_CAPTURECHANGED that the
            // release sends finds no drag to cancel.
            OnLButtonUp();
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            ::ReleaseCapture();
            return result;
        }
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CSplitterBar::DrawLineOnScreen() {
    // The screen DC is used because the line is drawn in screen coordinates and can fall outside
    // the bar's own window.
    HDC screen = ::GetDC(nullptr);
    DrawDragLine(screen, lineX, lineY);
    ::ReleaseDC(nullptr, screen);
}

void CSplitterBar::OnLButtonDown() {
    dragging = true;
    ::SetCapture(m_hWnd);
    RECT window{};
    GetWindowRect(&window);
    if (orientation == kVertical) {
        lineX = Middle(window.left, window.right);
        // startPos is in screen coordinates, the same space as lineX and lineY, so the delta on
        // release needs no conversion.
        startPos = lineX;
    } else {
        lineY = Middle(window.top, window.bottom);
        startPos = lineY;
    }
    DrawLineOnScreen();
}

void CSplitterBar::OnMouseMove(LPARAM lParam) {
    if (!dragging) {
        return;
    }
    DrawLineOnScreen();  // erases the line drawn last
    // The cast to short keeps negative offsets, which occur while the mouse is captured and sits
    // left of or above the bar.
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(m_hWnd, &point);
    // The point goes into parent client coordinates because minPos and maxPos are kept there, then
    // back to screen coordinates for drawing.
    const HWND parent = GetParent();
    ::ScreenToClient(parent, &point);
    // Both coordinates are clamped whatever the orientation; with minPos
    // above maxPos the result is maxPos.
    point.x = point.x < minPos ? minPos : point.x;
    point.y = point.y < minPos ? minPos : point.y;
    point.x = point.x > maxPos ? maxPos : point.x;
    point.y = point.y > maxPos ? maxPos : point.y;
    ::ClientToScreen(parent, &point);
    lineX = point.x;
    lineY = point.y;
    DrawLineOnScreen();
}

void CSplitterBar::CancelDrag() {
    if (!dragging) {
        return;
    }
    DrawLineOnScreen();  // erases the line
    dragging = false;
}

void CSplitterBar::OnLButtonUp() {
    if (!dragging) {
        return;
    }
    DrawLineOnScreen();
    dragging = false;
    // The notification goes to the owner when there is one, otherwise to the parent.
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) {
        target = GetParent();
    }
    if (!::IsWindow(target)) {
        return;
    }
    POINT line{lineX, lineY};
    ::ScreenToClient(target, &line);
    RECT window{};
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, target, reinterpret_cast<POINT*>(&window), 2);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    if (orientation == kVertical) {
        // The bar is centred on the line: with width 5 and line.x 300 its left edge becomes 298,
        // so Middle(298, 303) = 300.
        MoveWindow(line.x - width / 2, window.top, width, height);
    } else {
        MoveWindow(window.left, line.y - height / 2, width, height);
    }
    SplitterMovedNotify notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = kSplitterMoved;
    // If startPos is 102 and the line ended at 150, delta is 48. A line left where it began gives
    // 0, and a notification is still sent.
    notify.delta = (orientation == kVertical ? lineX : lineY) - startPos;
    ::SendMessageW(target, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

void CSplitterBar::DrawDragLine(HDC dc, int x, int y) {
    RECT window{};
    GetWindowRect(&window);
    // The previous raster mode and pen are put back before the pen is deleted, so the DC never
    // keeps a deleted pen selected.
    const int oldMode = ::SetROP2(dc, R2_NOTXORPEN);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kLineColour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    if (orientation == kVertical) {
        // Two parallel lines at x - 1 and x + 1, spanning the bar's screen extent, leave the pixel
        // column at x itself untouched.
        for (int lineAt : {x - 1, x + 1}) {
            ::MoveToEx(dc, lineAt, window.top, nullptr);
            ::LineTo(dc, lineAt, window.bottom);
        }
    } else {
        for (int lineAt : {y - 1, y + 1}) {
            ::MoveToEx(dc, window.left, lineAt, nullptr);
            ::LineTo(dc, window.right, lineAt);
        }
    }
    ::SetROP2(dc, oldMode);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void CSplitterBar::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT rect{};
    GetClientRect(&rect);
    // A 3-D frame: light top and left, shadow bottom and right.
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Each band gets its own brush, which is deleted straight after the fill.
    auto fill = [dc](int left, int top, int right, int bottom, COLORREF colour) {
        const RECT band{left, top, right, bottom};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &band, brush);
        ::DeleteObject(brush);
    };
    // The light top row stops one pixel short of the right edge and the light left column stops
    // one short of the bottom, so the shadow bands drawn next own both far corners.
    fill(rect.left, rect.top, rect.right - 1, rect.top + 1, light);
    fill(rect.left, rect.top, rect.left + 1, rect.bottom - 1, light);
    fill(rect.right - 1, rect.top, rect.right, rect.bottom, shadow);
    fill(rect.left, rect.bottom - 1, rect.right, rect.bottom, shadow);
    ::InflateRect(&rect, -1, -1);
    // After the rect shrinks by one pixel inside the frame, Rectangle outlines it in kLineColour
    // and fills it with kFillColour; on a 5-pixel bar that leaves 3 pixels.
    HPEN pen = ::CreatePen(PS_SOLID, 1, kLineColour);
    HBRUSH brush = ::CreateSolidBrush(kFillColour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
    ::EndPaint(m_hWnd, &paint);
}

}  // namespace norvalex
