/*
 * Implements the control shared by both file lists: image lists, header and styles, the column set
 * and its saved layout, the header's sort mark and the messages of an owner-data list view.
 * SetupColumns binds columnOrder and columnWidths to the caller's settings arrays. ShowColumn and
 * SaveColumnLayout write back into them, SaveColumnLayout last at WM_DESTROY. The list view asks
 * for each row's text and icon through reflected LVN_GETDISPINFOW, answered from the rows vector
 * by index. shownColumns maps header items to ListColumns numbers and links the two kinds of index
 * everywhere below.
 */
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

// Name and type always occupy header items 0 and 1; extra columns start at column number kColumns.
constexpr int kColumns = CFileListCtrl::kColumns;
// A width for each column number.
constexpr std::uint32_t kDefaultWidths[ListColumns::Count] = {200, 70, 130, 130};
// Extended styles every list gets; border select decides the owner-drawn rows.
constexpr DWORD kBorderSelect = 0x8000;
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | kBorderSelect;
// Sort arrow bitmaps are 14 by 14 pixels; pixels of kArrowTransparent become the mask in
// ImageList_AddMasked.
constexpr int kArrowSize = 14;
constexpr COLORREF kArrowTransparent = RGB(255, 0, 255);

// The stored order as the header takes it: only a permutation of its
// items, since the header cannot show anything else.
bool IsColumnPermutation(const std::vector<std::uint32_t>& order, std::size_t count) {
    // The order must have at least `count` entries; entries past `count` are ignored. With count
    // 3, {2,0,1} passes, {0,0,1} fails on the repeat and {0,3,1} fails on the range.
    if (order.size() < count) return false;
    std::vector<bool> seen(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (order[i] >= count || seen[order[i]]) return false;
        seen[order[i]] = true;
    }
    return true;
}

// A column number past the stored widths falls back to its default width. With two stored widths,
// column 3 gets 130. The column must be below ListColumns::Count.
std::uint32_t WidthOf(const std::vector<std::uint32_t>& widths, int column) {
    const auto index = static_cast<std::size_t>(column);
    return index < widths.size() ? widths[index] : kDefaultWidths[index];
}

}  // namespace

CFileListCtrl::~CFileListCtrl() {
    // The window normally goes first (its WM_DESTROY frees these); this is
    // for a list whose window outlives it.
    if (arrowImages != nullptr) ::ImageList_Destroy(arrowImages);
    if (contextMenu != nullptr) ::DestroyMenu(contextMenu);
}

void CFileListCtrl::InitControl() {
    // A new control starts sorted ascending by column 0.
    sortColumn = 0;
    sortAscending = true;

    SHFILEINFOW info{};
    systemImages = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L".", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    // The system image list belongs to the shell: the list must not destroy it.
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetStyle() | LVS_SHAREIMAGELISTS);
    SetImageList(systemImages, LVSIL_SMALL);
    header = GetHeaderCtrl();

    // Below common controls 6.0 the header has no HDF_SORTUP or HDF_SORTDOWN, so arrows come from
    // bitmaps. The loading order matters: image 0 is up and image 1 is down, as SetSortArrow picks
    // them.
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
    // The style is read back rather than assumed. Rows are owner-drawn only if the list view kept
    // the border-select bit; otherwise LVS_OWNERDRAWFIXED is cleared and the list view draws its
    // own rows.
    const bool ownerDrawn = (GetExtendedStyle() & kBorderSelect) != 0;
    const LONG_PTR style = GetStyle();
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                        ownerDrawn ? (style | LVS_OWNERDRAWFIXED) : (style & ~LVS_OWNERDRAWFIXED));
    // The colour is stored before it is set, so SelectionOutline can return it.
    outlineColour = ::GetSysColor(COLOR_HIGHLIGHT);
    SetOutlineColor(outlineColour);
}

// Indexes the table directly, so `column` must be from 0 to ListColumns::Count - 1.
UINT ColumnTextId(int column) {
    static constexpr UINT kTexts[ListColumns::Count] = {IDS_COLUMN_FILENAME, IDS_COLUMN_TYPE,
                                                        IDS_COLUMN_MODIFIED, IDS_COLUMN_TAKEN};
    return kTexts[column];
}

// Each item is inserted at its own index, so starting at `first` appends after the items already
// in the header. The width is looked up by column number, not by item.
void CFileListCtrl::InsertColumns(const std::vector<std::uint32_t>& widths, std::size_t first) {
    for (std::size_t item = first; item < shownColumns.size(); ++item) {
        const int column = shownColumns[item];
        const std::wstring text = LoadText(ColumnTextId(column));
        LVCOLUMNW insert{};
        insert.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        insert.fmt = LVCFMT_LEFT;
        insert.pszText = const_cast<wchar_t*>(text.c_str());
        insert.cx = static_cast<int>(WidthOf(widths, column));
        InsertColumn(static_cast<int>(item), insert);
    }
}

void CFileListCtrl::SetupColumns(std::vector<std::uint32_t>& widths,
                                 std::vector<std::uint32_t>& order, std::uint32_t extra) {
    // Fewer than kColumns entries in either array counts as damaged. The order becomes {0,1} and
    // the widths the first two defaults, 200 and 70.
    if (order.size() < kColumns || widths.size() < kColumns) {
        order = {0, 1};
        widths.assign(std::begin(kDefaultWidths), std::begin(kDefaultWidths) + kColumns);
    }
    shownColumns = {ListColumns::Name, ListColumns::Type};
    // Bit c of `extra` shows column c, in ascending column number; bits below kColumns are
    // ignored. For example, extra 0b1100 adds columns 2 and 3.
    for (int column = kColumns; column < ListColumns::Count; ++column) {
        if (extra & (1u << column)) shownColumns.push_back(column);
    }
    InsertColumns(widths, 0);
    // The stored display order is applied only when the header took every item and the order is a
    // permutation of them. Otherwise the insertion order stays and the arrays are left as they are
    // until SaveColumnLayout.
    const int count = Header_GetItemCount(header);
    if (count == static_cast<int>(shownColumns.size()) &&
        IsColumnPermutation(order, shownColumns.size())) {
        std::vector<int> displayOrder(order.begin(), order.begin() + count);
        ListView_SetColumnOrderArray(m_hWnd, count, displayOrder.data());
    }
    // Only pointers are kept. The arrays must outlive the window, since OnDestroy writes into
    // them.
    columnOrder = &order;
    columnWidths = &widths;
}

int CFileListCtrl::ItemOfColumn(int column) const {
    for (std::size_t item = 0; item < shownColumns.size(); ++item) {
        if (shownColumns[item] == column) return static_cast<int>(item);
    }
    return -1;
}

CaptureTimeSource* CFileListCtrl::CaptureTimes() const {
    return m_pane != nullptr ? m_pane->CaptureTimes() : nullptr;
}

// Acts only on an extra column, only when its shown state really changes, and only after
// SetupColumns has bound the arrays.
void CFileListCtrl::ShowColumn(int column, bool show) {
    if (column < kColumns || column >= ListColumns::Count || (ItemOfColumn(column) >= 0) == show ||
        columnWidths == nullptr || columnOrder == nullptr) {
        return;
    }
    // The current widths and order are saved first, so the rebuild starts from what the user sees.
    SaveColumnLayout();
    // The display order by column number, without the hidden one and with
    // the new one last.
    std::vector<int> displayed;
    // columnOrder holds header items in display order. They are turned into column numbers here
    // because the rebuild renumbers items. Example: column 3 shown as item 2 with order {2,0,1};
    // showing column 2 gives {3, name, type, 2}, which becomes item order {3,0,1,2}.
    for (std::uint32_t item : *columnOrder) {
        if (item < shownColumns.size() && shownColumns[item] != column) {
            displayed.push_back(shownColumns[item]);
        }
    }
    if (show) displayed.push_back(column);
    // The sort mark is cleared while its item may be deleted or moved, then restored on the
    // rebuilt header. A hidden sort column keeps sortColumn but shows no mark.
    const int sortedBy = sortColumn;
    ShowHeaderMark(sortColumn, 0, 0);
    while (Header_GetItemCount(header) > kColumns) DeleteColumn(Header_GetItemCount(header) - 1);
    std::vector<int> extras(shownColumns.begin() + kColumns, shownColumns.end());
    if (show) {
        extras.push_back(column);
    } else {
        extras.erase(std::find(extras.begin(), extras.end(), column));
    }
    // Extra items always follow column numbers. Only the display order puts the new column last.
    std::sort(extras.begin(), extras.end());
    shownColumns.resize(kColumns);
    shownColumns.insert(shownColumns.end(), extras.begin(), extras.end());
    InsertColumns(*columnWidths, kColumns);
    std::vector<int> displayOrder;
    for (int shown : displayed) displayOrder.push_back(ItemOfColumn(shown));
    ListView_SetColumnOrderArray(m_hWnd, static_cast<int>(displayOrder.size()),
                                 displayOrder.data());
    // The settings array is updated to the new item order.
    columnOrder->assign(displayOrder.begin(), displayOrder.end());
    SetSortArrow(sortedBy, sortAscending);
    Invalidate(true);
}

// Reads the item's current format, clears every sort image or arrow bit and adds `format`, so a
// format of 0 just removes the mark. A column without a header item is left alone.
void CFileListCtrl::ShowHeaderMark(int column, int format, int image) const {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    const int headerItem = ItemOfColumn(column);
    if (headerItem < 0 || !Header_GetItem(header, headerItem, &item)) return;
    item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_SORTUP | HDF_SORTDOWN);
    item.fmt |= HDF_STRING | format;
    if (format & HDF_IMAGE) {
        item.mask |= HDI_IMAGE;
        item.iImage = image;
    }
    Header_SetItem(header, headerItem, &item);
}

// The old sort column's mark is removed first, so at most one header item shows a mark.
void CFileListCtrl::SetSortArrow(int column, bool ascending) {
    ShowHeaderMark(sortColumn, 0, 0);
    if (arrowImages != nullptr) {
        ShowHeaderMark(column, HDF_IMAGE | HDF_BITMAP_ON_RIGHT, ascending ? 0 : 1);
    } else {
        ShowHeaderMark(column, ascending ? HDF_SORTUP : HDF_SORTDOWN, 0);
    }
    sortColumn = column;
}

// Both lists are told their row count before their top rows are read. The partner scrolls by the
// difference in top rows times its own row height: with top 30, partner top 25 and 17-pixel rows,
// it scrolls by 85 pixels. If the partner's top row has no rectangle, nothing happens.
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
    // A row outside the list leaves the request unanswered.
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
        const int item = info.item.iSubItem;
        // A sub-item that maps to no shown column gets empty text.
        const int column =
            item >= 0 && item < static_cast<int>(shownColumns.size()) ? shownColumns[item] : -1;
        const std::wstring text = column < 0 || !Computed(row)
                                      ? std::wstring()
                                      : CellText(*entry, column, CaptureTimes());
        // cchTextMax is at least 1 here, and one slot is kept for the terminator. With cchTextMax
        // 5, "report" becomes "repo".
        const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
        const std::size_t length = text.size() < room ? text.size() : room;
        std::copy_n(text.c_str(), length, info.item.pszText);
        info.item.pszText[length] = L'\0';
    }
    // The icon is given even for a row still waiting for its filler; iconIndex indexes the system
    // image list.
    if (info.item.mask & LVIF_IMAGE) info.item.iImage = entry->iconIndex;
    return 0;
}

// WM_DRAWITEM draws an owner-drawn row. Only the display-info and find-item notifications are
// answered here; any other message returns false.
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
        // An owner-data list view has no texts of its own, so its type-ahead search asks here.
        case LVN_ODFINDITEMW:
            *result = FindRow(*reinterpret_cast<NMLVFINDITEMW*>(lParam));
            return true;
        default:
            return false;
    }
}

// Saving needs the bound arrays and a header whose item count matches shownColumns; otherwise the
// mapping from item to column number would be off.
void CFileListCtrl::SaveColumnLayout() {
    if (columnOrder == nullptr || columnWidths == nullptr || header == nullptr) return;
    const int count = Header_GetItemCount(header);
    if (count <= 0 || count != static_cast<int>(shownColumns.size())) return;
    std::vector<int> order(static_cast<std::size_t>(count));
    // The result holds header items in display order, as the settings keep them.
    ListView_GetColumnOrderArray(m_hWnd, count, order.data());
    columnOrder->assign(order.begin(), order.end());
    // A width per column number, up to the last one shown; hidden ones keep
    // theirs.
    const int last = *std::max_element(shownColumns.begin(), shownColumns.end());
    // The widths array grows with defaults up to the last shown column number. With two widths and
    // column 3 shown, 130 is appended for column 2 and again for column 3.
    while (static_cast<int>(columnWidths->size()) <= last) {
        columnWidths->push_back(kDefaultWidths[columnWidths->size()]);
    }
    for (int item = 0; item < count; ++item) {
        RECT bounds{};
        Header_GetItemRect(header, item, &bounds);
        (*columnWidths)[static_cast<std::size_t>(shownColumns[static_cast<std::size_t>(item)])] =
            static_cast<std::uint32_t>(bounds.right - bounds.left);
    }
}

// The layout is saved while the header still exists. The arrow list is detached from the header
// before it is destroyed, and the handles are cleared so the destructor does not free them again.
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
            // Raised for the duration of the default paint: OnGetDispInfo sees a non-zero count
            // and then never computes rows.
            ++painting;
            const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
            --painting;
            return result;
        }
        case WM_VSCROLL:
        case WM_MOUSEWHEEL: {
            // The list scrolls first, so the partner follows its new top row.
            const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
            SyncPartnerScroll();
            return result;
        }
        case WM_CONTEXTMENU: {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The header's own menu is shown if the list handles it; otherwise the list's menu
            // opens.
            if (reinterpret_cast<HWND>(wParam) == header && OnHeaderContextMenu(point)) return 0;
            OnContextMenu(point);
            return 0;
        }
        case WM_DESTROY:
            // Falls through to the default procedure so the window is still destroyed.
            OnDestroy();
            break;
        case kShowRowCount:
            // Cleared so that a later change can post the message again.
            countPosted = false;
            ShowRowCount();
            return 0;
        default:
            break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex
