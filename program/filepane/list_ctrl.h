// CListCtrl: a list-view control and the calls this program makes on it,
// each a one-line mapping onto the list view's messages.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include "wnd.h"

namespace norvalex {

// Wraps a list-view window handle with the calls this program makes on it. Each method is one
// `ListView_` macro or one message sent to `m_hWnd`, so the class keeps no state of its own, and
// each call works only once the control exists. Results come back as the list view gives them: an
// index, -1 for none, or a BOOL for success.
class CListCtrl : public CWnd {
public:
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    UINT GetItemState(int item, UINT mask) const {
        return ListView_GetItemState(m_hWnd, item, mask);
    }
    void SetItemState(int item, UINT state, UINT mask) const {
        ListView_SetItemState(m_hWnd, item, state, mask);
    }
    int GetNextItem(int start, UINT flags) const {
        return ListView_GetNextItem(m_hWnd, start, flags);
    }
    // The message answers with an unsigned count; the cast gives the int that the callers compare
    // with zero.
    int GetSelectedCount() const { return static_cast<int>(ListView_GetSelectedCount(m_hWnd)); }
    int GetTopIndex() const { return ListView_GetTopIndex(m_hWnd); }
    // The number of rows that fit wholly in the visible area, not the total count.
    int GetCountPerPage() const { return ListView_GetCountPerPage(m_hWnd); }
    BOOL GetItemRect(int item, RECT* rect, int code) const {
        return ListView_GetItemRect(m_hWnd, item, rect, code);
    }
    BOOL GetSubItemRect(int item, int subItem, int code, RECT* rect) const {
        return ListView_GetSubItemRect(m_hWnd, item, subItem, code, rect);
    }
    BOOL Scroll(int dx, int dy) const { return ListView_Scroll(m_hWnd, dx, dy); }
    HWND GetHeaderCtrl() const { return ListView_GetHeader(m_hWnd); }
    DWORD GetExtendedStyle() const { return ListView_GetExtendedListViewStyle(m_hWnd); }
    void SetExtendedStyle(DWORD style) const { ListView_SetExtendedListViewStyle(m_hWnd, style); }
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) const {
        return ListView_SetImageList(m_hWnd, list, kind);
    }
    COLORREF GetBkColor() const { return ListView_GetBkColor(m_hWnd); }
    void SetOutlineColor(COLORREF colour) const { ListView_SetOutlineColor(m_hWnd, colour); }
    HWND EditLabel(int item) const { return ListView_EditLabel(m_hWnd, item); }
    // Sends the wide message directly, whatever the build's character setting. The answer is the
    // new column's index, or -1 on failure.
    int InsertColumn(int index, const LVCOLUMNW& column) const {
        return static_cast<int>(
            SendMessage(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
    }
    // Turns the macro's BOOL into a bool.
    bool DeleteColumn(int index) const { return ListView_DeleteColumn(m_hWnd, index) != FALSE; }
};

}  // namespace norvalex
