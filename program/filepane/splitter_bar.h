// CSplitterBar: a thin static control the user drags to move the border
// between two panes. During the drag only an XOR line is drawn on the screen;
// when the button is released the bar moves there and tells its owner how far
// it moved with a WM_NOTIFY (SplitterMovedNotify).
#pragma once

#include "wnd.h"

namespace norvalex {

// Notification code of a finished drag.
inline constexpr UINT kSplitterMoved = 1025;

// The record of kSplitterMoved: the header, then how far the bar moved along
// its axis in pixels (positive = right or down).
struct SplitterMovedNotify {
    NMHDR hdr;
    int delta;
};

class CSplitterBar : public CWnd {
public:
    static constexpr int kThickness = 5;
    enum Orientation { kVertical = 1, kHorizontal = 2 };

    // A vertical bar when `rect` is narrower than it is high, else a
    // horizontal one; the bar is made kThickness pixels across.
    bool Create(RECT rect, DWORD style, HWND parent, UINT id);

    int orientation = kVertical;
    // Range allowed to the bar's centre during a drag (parent client coordinates).
    int minPos = 0;
    int maxPos = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Draws the drag line at screen position (x, y); drawing it twice restores the screen.
    virtual void DrawDragLine(HDC dc, int x, int y);

private:
    void OnLButtonDown();
    void OnMouseMove(LPARAM lParam);
    void OnLButtonUp();
    void CancelDrag();
    void OnPaint();
    void DrawLineOnScreen();

    bool dragging = false;
    int lineX = 0;  // screen coordinates of the drag line drawn now
    int lineY = 0;
    int startPos = 0;  // screen position of the bar's centre when the drag began
};

}  // namespace norvalex
