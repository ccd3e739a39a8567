#include "file_list_ctrl.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "app_settings.h"
#include "language.h"
#include "private_messages.h"
#include "resource.h"

namespace norvalex {
namespace {

constexpr int kColumns = CFileListCtrl::kColumns;
constexpr std::uint32_t kDefaultWidths[kColumns] = {200, 70};
// Extended styles every list gets; border select decides the owner-drawn rows.
constexpr DWORD kBorderSelect = 0x8000;
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | kBorderSelect;
constexpr int kArrowSize = 14;
constexpr COLORREF kArrowTransparent = RGB(255, 0, 255);

// The stored order as the header takes it: only a permutation of the
// columns, since the header cannot show anything else.
bool IsColumnPermutation(const std::vector<std::uint32_t>& order) {
    std::vector<bool> seen(kColumns, false);
    for (std::size_t i = 0; i < kColumns; ++i) {
        if (order[i] >= kColumns || seen[order[i]]) return false;
        seen[order[i]] = true;
    }
    return true;
}

}  // namespace

CFileListCtrl::~CFileListCtrl() {
    // The window normally goes first (its WM_DESTROY frees these); this is
    // for a list whose window outlives it.
    if (arrowImages != nullptr) ::ImageList_Destroy(arrowImages);
    if (contextMenu != nullptr) ::DestroyMenu(contextMenu);
}

void CFileListCtrl::InitControl() {
    sortColumn = 0;
    sortAscending = true;

    SHFILEINFOW info{};
    systemImages = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L".", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // The system image list belongs to the shell: the list must not destroy it.
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetStyle() | LVS_SHAREIMAGELISTS);
    SetImageList(systemImages, LVSIL_SMALL);
    header = GetHeaderCtrl();

    if (m_pane != nullptr && m_pane->ComctlVersion() < MAKELONG(0, 6)) {
        arrowImages = ::ImageList_Create(kArrowSize, kArrowSize, ILC_MASK | ILC_COLOR24, 0, 2);
        for (UINT bitmapId : {IDB_SORT_UP, IDB_SORT_DOWN}) {
            HBITMAP bitmap = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId));
            ::ImageList_AddMasked(arrowImages, bitmap, kArrowTransparent);
            ::DeleteObject(bitmap);
        }
        ::ImageList_SetBkColor(arrowImages, ::GetSysColor(COLOR_BTNFACE));
        Header_SetImageList(header, arrowImages);
    }

    BuildContextMenu();

    SetExtendedStyle(GetExtendedStyle() | kListExtendedStyles);
    const bool ownerDrawn = (GetExtendedStyle() & kBorderSelect) != 0;
    const LONG_PTR style = GetStyle();
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                        ownerDrawn ? (style | LVS_OWNERDRAWFIXED) : (style & ~LVS_OWNERDRAWFIXED));
    outlineColour = ::GetSysColor(COLOR_HIGHLIGHT);
    SetOutlineColor(outlineColour);
}

void CFileListCtrl::SetupColumns(std::vector<std::uint32_t>& widths,
                                 std::vector<std::uint32_t>& order) {
    if (order.size() < kColumns || widths.size() < kColumns) {
        order = {0, 1};
        widths.assign(std::begin(kDefaultWidths), std::end(kDefaultWidths));
    }
    for (int column = 0; column < kColumns; ++column) {
        const std::wstring text = LoadText(IDS_COLUMN_FILENAME + column);
        LVCOLUMNW insert{};
        insert.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        insert.fmt = LVCFMT_LEFT;
        insert.pszText = const_cast<wchar_t*>(text.c_str());
        insert.cx = static_cast<int>(widths[column]);
        InsertColumn(column, insert);
    }
    const int count = Header_GetItemCount(header);
    if (count == kColumns && IsColumnPermutation(order)) {
        int displayOrder[kColumns] = {static_cast<int>(order[0]), static_cast<int>(order[1])};
        ListView_SetColumnOrderArray(m_hWnd, count, displayOrder);
    }
    columnOrder = &order;
    columnWidths = &widths;
}

void CFileListCtrl::ShowHeaderMark(int column, int format, int image) const {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!Header_GetItem(header, column, &item)) return;
    item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_SORTUP | HDF_SORTDOWN);
    item.fmt |= HDF_STRING | format;
    if (format & HDF_IMAGE) {
        item.mask |= HDI_IMAGE;
        item.iImage = image;
    }
    Header_SetItem(header, column, &item);
}

void CFileListCtrl::SetSortArrow(int column, bool ascending) {
    ShowHeaderMark(sortColumn, 0, 0);
    if (arrowImages != nullptr) {
        ShowHeaderMark(column, HDF_IMAGE | HDF_BITMAP_ON_RIGHT, ascending ? 0 : 1);
    } else {
        ShowHeaderMark(column, ascending ? HDF_SORTUP : HDF_SORTDOWN, 0);
    }
    sortColumn = column;
}

void CFileListCtrl::SyncPartnerScroll() {
    if (!theSettings.ExtAutoScroll || partner == nullptr) return;
    ShowRowCount();
    partner->ShowRowCount();
    const int top = GetTopIndex();
    const int partnerTop = partner->GetTopIndex();
    RECT row{};
    if (!partner->GetItemRect(partnerTop, &row, LVIR_BOUNDS)) return;
    partner->Scroll(0, (top - partnerTop) * (row.bottom - row.top));
}

// --- messages --------------------------------------------------------------

LRESULT CFileListCtrl::OnGetDispInfo(NMLVDISPINFOW& info) const {
    const int row = info.item.iItem;
    if (row < 0 || row >= RowCount()) return 0;
    CFileItem* entry = rows[static_cast<std::size_t>(row)].get();
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText != nullptr && info.item.cchTextMax > 0) {
        // A row's text asked for by itself (LVM_GETITEMTEXT) is exact, and
        // the row is then drawn with it too; one asked for while the list
        // paints is drawn as it stands.
        if (painting == 0 && !Computed(row)) {
            Entry(row);
            RedrawRow(row);
        }
        const std::wstring text = Computed(row) ? CellText(*entry, info.item.iSubItem) : L"";
        const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
        const std::size_t length = text.size() < room ? text.size() : room;
        std::copy_n(text.c_str(), length, info.item.pszText);
        info.item.pszText[length] = L'\0';
    }
    if (info.item.mask & LVIF_IMAGE) info.item.iImage = entry->iconIndex;
    return 0;
}

bool CFileListCtrl::OnChildNotify(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return true;
    }
    if (message != WM_NOTIFY) return false;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
        case LVN_GETDISPINFOW:
            *result = OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return true;
        case LVN_ODFINDITEMW:
            *result = FindRow(*reinterpret_cast<NMLVFINDITEMW*>(lParam));
            return true;
        default:
            return false;
    }
}

void CFileListCtrl::SaveColumnLayout() {
    if (columnOrder == nullptr || columnWidths == nullptr || header == nullptr) return;
    const int count = Header_GetItemCount(header);
    if (count <= 0) return;
    std::vector<int> order(static_cast<std::size_t>(count));
    ListView_GetColumnOrderArray(m_hWnd, count, order.data());
    columnOrder->assign(order.begin(), order.end());
    columnWidths->resize(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        RECT item{};
        Header_GetItemRect(header, column, &item);
        (*columnWidths)[static_cast<std::size_t>(column)] =
            static_cast<std::uint32_t>(item.right - item.left);
    }
}

void CFileListCtrl::OnDestroy() {
    SaveColumnLayout();
    if (arrowImages != nullptr) {
        Header_SetImageList(header, nullptr);
        ::ImageList_Destroy(arrowImages);
        arrowImages = nullptr;
    }
    if (contextMenu != nullptr) {
        ::DestroyMenu(contextMenu);
        contextMenu = nullptr;
    }
    rows.clear();
}

LRESULT CFileListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (OnKey(wParam)) return 1;
            break;
        case WM_ERASEBKGND:
            if (OnEraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
            break;
        case WM_PAINT: {
            ++painting;
            const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
            --painting;
            return result;
        }
        case WM_VSCROLL:
        case WM_MOUSEWHEEL: {
            const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
            SyncPartnerScroll();
            return result;
        }
        case WM_CONTEXTMENU:
            OnContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_DESTROY:
            OnDestroy();
            break;
        case kShowRowCount:
            countPosted = false;
            ShowRowCount();
            return 0;
        default:
            break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex
