// CTreeCtrl: a tree-view control and the calls this program makes on it,
// each a one-line mapping onto the tree view's messages.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <string>

#include "wnd.h"

namespace norvalex {

// Each method only sends a message to m_hWnd, so every one is const and none checks that the
// window exists.
class CTreeCtrl : public CWnd {
public:
    HTREEITEM GetRootItem() const { return TreeView_GetRoot(m_hWnd); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return TreeView_GetChild(m_hWnd, item); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const {
        return TreeView_GetNextSibling(m_hWnd, item);
    }
    HTREEITEM GetParentItem(HTREEITEM item) const { return TreeView_GetParent(m_hWnd, item); }
    // Null when no item is selected.
    HTREEITEM GetSelectedItem() const { return TreeView_GetSelection(m_hWnd); }
    // A null item removes the selection.
    BOOL SelectItem(HTREEITEM item) const { return TreeView_SelectItem(m_hWnd, item); }
    // action is a tree-view expand code such as TVE_EXPAND or TVE_COLLAPSE.
    BOOL Expand(HTREEITEM item, UINT action) const { return TreeView_Expand(m_hWnd, item, action); }
    BOOL DeleteItem(HTREEITEM item) const { return TreeView_DeleteItem(m_hWnd, item); }
    BOOL DeleteAllItems() const { return TreeView_DeleteAllItems(m_hWnd); }
    // Returns the edit control used for the label, or null if editing does not start.
    HWND EditLabel(HTREEITEM item) const { return TreeView_EditLabel(m_hWnd, item); }
    // kind is TVSIL_NORMAL or TVSIL_STATE; the list that was set before is returned.
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) const {
        return TreeView_SetImageList(m_hWnd, list, kind);
    }
    // info->pt must hold a client-coordinate point before the call; the control fills in flags and
    // returns the item there, or null.
    HTREEITEM HitTest(TVHITTESTINFO* info) const { return TreeView_HitTest(m_hWnd, info); }
    // With textOnly, the rectangle bounds only the label text; otherwise it covers the whole row.
    BOOL GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const {
        return TreeView_GetItemRect(m_hWnd, item, rect, textOnly);
    }
    COLORREF GetBkColor() const { return TreeView_GetBkColor(m_hWnd); }
    // Only the state bits named in mask, such as TVIS_SELECTED, are returned.
    UINT GetItemState(HTREEITEM item, UINT mask) const {
        return TreeView_GetItemState(m_hWnd, item, mask);
    }

    HTREEITEM InsertItem(const std::wstring& text, int image, int selectedImage, LPARAM data,
                         HTREEITEM parent) const;
    std::wstring GetItemText(HTREEITEM item) const;
    LPARAM GetItemData(HTREEITEM item) const;
};

}  // namespace norvalex
