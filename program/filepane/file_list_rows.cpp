// The rows of a file list: the FileList side (each row's entry as its item
// data, sorting and reversing in place), the texts the rows show, and the
// pause in drawing while rows are replaced.
#include <utility>

#include "app_settings.h"
#include "file_list_ctrl.h"
#include "language.h"

namespace norvalex {
namespace {

int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM context) {
    const auto* sort = reinterpret_cast<const std::pair<int, const OrderingOptions*>*>(context);
    return CompareItems(*reinterpret_cast<CFileItem*>(first), *reinterpret_cast<CFileItem*>(second),
                        sort->first, *sort->second);
}

}  // namespace

OrderingOptions CurrentOrdering() {
    return OrderingOptions{theSettings.SmartSort, std::u16string(AsUtf16(FolderTypeText()))};
}

std::wstring CellText(CFileItem& item, int column) {
    if (column == 0) return std::wstring(AsWide(item.name));
    if (item.IsFolder()) return FolderTypeText();
    const std::size_t dot = item.name.rfind(u'.');
    if (dot == std::u16string::npos) {
        item.typeText.reset();
        return {};
    }
    std::wstring type(AsWide(item.name).substr(dot + 1));
    if (!type.empty()) ::CharLowerBuffW(type.data(), static_cast<DWORD>(type.size()));
    item.typeText = std::u16string(AsUtf16(type));
    return type;
}

CFileItem& CFileListCtrl::Entry(int row) const {
    return *reinterpret_cast<CFileItem*>(GetItemData(row));
}

bool CFileListCtrl::IsSelected(int row) const { return GetItemState(row, LVIS_SELECTED) != 0; }

void CFileListCtrl::Clear() {
    SuspendRedraw();
    DeleteAllItems();
}

void CFileListCtrl::Reserve(int rows) {
    ListView_SetItemCountEx(m_hWnd, rows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void CFileListCtrl::Append(std::unique_ptr<CFileItem> item) {
    LVITEMW insert{};
    insert.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    insert.iItem = GetItemCount();
    insert.pszText = LPSTR_TEXTCALLBACKW;
    insert.iImage = I_IMAGECALLBACK;
    insert.lParam = reinterpret_cast<LPARAM>(item.get());
    if (ListView_InsertItem(m_hWnd, &insert) != -1) {
        item.release();  // the row owns it now
    }
}

void CFileListCtrl::SortRows(int key, const OrderingOptions& options) {
    SuspendRedraw();
    const std::pair<int, const OrderingOptions*> context{key, &options};
    ListView_SortItems(m_hWnd, &CompareRows, reinterpret_cast<LPARAM>(&context));
}

void CFileListCtrl::ReverseRows() {
    SuspendRedraw();
    const int rows = GetItemCount();
    for (int first = 0; first < rows / 2; ++first) {
        const int second = rows - 1 - first;
        const LPARAM firstData = GetItemData(first);
        const UINT firstState = GetItemState(first, static_cast<UINT>(-1));
        const UINT secondState = GetItemState(second, static_cast<UINT>(-1));
        SetItemData(first, GetItemData(second));
        SetItemData(second, firstData);
        SetItemState(first, secondState, static_cast<UINT>(-1));
        SetItemState(second, firstState, static_cast<UINT>(-1));
    }
}

void CFileListCtrl::SetSortOrder(int column, bool ascending) {
    SetSortArrow(column, ascending);
    sortAscending = ascending;
}

void CFileListCtrl::SuspendRedraw() {
    if (redrawSuspended) return;
    redrawSuspended = true;
    SendMessage(WM_SETREDRAW, FALSE);
    PostMessage(kResumeRedraw);
}

void CFileListCtrl::ResumeRedraw() {
    if (!redrawSuspended) return;
    redrawSuspended = false;
    SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace norvalex
