/*
 * Wraps the tree-view calls that need a filled TVINSERTSTRUCTW or TVITEMW. Each call sets only the
 * mask bits it uses, so the control reads no other field.
 */
#include "tree_ctrl.h"

namespace norvalex {

HTREEITEM CTreeCtrl::InsertItem(const std::wstring& text, int image, int selectedImage, LPARAM data,
                                HTREEITEM parent) const {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    // The new item becomes the last child of parent.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The struct's field is not const, but the text is only read from it.
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = data;
    return TreeView_InsertItem(m_hWnd, &insert);
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Folder names are at most MAX_PATH units; a drive's display name is shorter.
    wchar_t text[MAX_PATH + 1] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = MAX_PATH + 1;
    // A failed query gives an empty string.
    return TreeView_GetItem(m_hWnd, &query) ? std::wstring(text) : std::wstring();
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW query{};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    // A failed query gives 0, which cannot be told apart from an item whose data is 0.
    return TreeView_GetItem(m_hWnd, &query) ? query.lParam : 0;
}

}  // namespace norvalex
