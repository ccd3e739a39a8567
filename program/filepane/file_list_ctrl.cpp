#include "file_list_ctrl.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "app_settings.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"

namespace norvalex {
namespace {

constexpr int kColumnCount = 2;
constexpr std::uint32_t kDefaultWidths[kColumnCount] = {200, 70};
// Extended styles every list gets; border select decides the owner-drawn rows.
constexpr DWORD kBorderSelect = 0x8000;
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | kBorderSelect;
constexpr int kArrowSize = 14;
// Posted to a list to draw again after its rows were replaced.
constexpr UINT kResumeRedraw = WM_APP + 1;
constexpr COLORREF kArrowTransparent = RGB(255, 0, 255);

struct MenuEntry {
    UINT command;  // 0 for a separator
    UINT textId;
};

constexpr MenuEntry kMenuEntries[] = {
    {ID_FILTER_FOLDERS, IDS_FILTER_FOLDERS},
    {ID_FILTER_HIDDEN, IDS_FILTER_HIDDEN},
    {ID_FILTER_READONLY, IDS_FILTER_READONLY},
    {ID_FILTER_SYSTEM, IDS_FILTER_SYSTEM},
    {0, 0},
    {ID_EDIT_COPY, IDS_MENU_COPY},
    {0, 0},
    {ID_EDIT_SELECT_ALL, IDS_MENU_SELECT_ALL},
    {0, 0},
    {ID_AUTO_SCROLL, IDS_MENU_AUTO_SCROLL},
};

// The filter commands and the kind each one shows or hides.
struct FilterCommand {
    UINT command;
    std::uint16_t kind;
};
constexpr FilterCommand kFilterCommands[] = {{ID_FILTER_FOLDERS, ATTR_FOLDER},
                                             {ID_FILTER_HIDDEN, ATTR_HIDDEN},
                                             {ID_FILTER_READONLY, ATTR_READONLY},
                                             {ID_FILTER_SYSTEM, ATTR_SYSTEM}};

// The stored order as the header takes it: only a permutation of the
// columns, since the header cannot show anything else.
bool IsColumnPermutation(const std::vector<std::uint32_t>& order) {
    std::vector<bool> seen(kColumnCount, false);
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        if (order[i] >= kColumnCount || seen[order[i]]) return false;
        seen[order[i]] = true;
    }
    return true;
}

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

    contextMenu = ::CreatePopupMenu();
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.command == 0) {
            ::AppendMenuW(contextMenu, MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenuW(contextMenu, MF_STRING, entry.command, LoadText(entry.textId).c_str());
        }
    }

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
    if (order.size() < kColumnCount || widths.size() < kColumnCount) {
        order = {0, 1};
        widths.assign(std::begin(kDefaultWidths), std::end(kDefaultWidths));
    }
    for (int column = 0; column < kColumnCount; ++column) {
        const std::wstring text = LoadText(IDS_COLUMN_FILENAME + column);
        LVCOLUMNW insert{};
        insert.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        insert.fmt = LVCFMT_LEFT;
        insert.pszText = const_cast<wchar_t*>(text.c_str());
        insert.cx = static_cast<int>(widths[column]);
        InsertColumn(column, insert);
    }
    const int count = Header_GetItemCount(header);
    if (count == kColumnCount && IsColumnPermutation(order)) {
        int displayOrder[kColumnCount] = {static_cast<int>(order[0]), static_cast<int>(order[1])};
        ListView_SetColumnOrderArray(m_hWnd, count, displayOrder);
    }
    columnOrder = &order;
    columnWidths = &widths;
}

void CFileListCtrl::SetMenuText(UINT command, UINT textId) const {
    const std::wstring text = LoadText(textId);
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    ::SetMenuItemInfoW(contextMenu, command, FALSE, &item);
}

void CFileListCtrl::EnableMenuCommand(UINT command, bool enable) const {
    ::EnableMenuItem(contextMenu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CFileListCtrl::CheckMenuCommand(UINT command, bool check) const {
    ::CheckMenuItem(contextMenu, command, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CFileListCtrl::LoadTexts() {
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.command != 0) SetMenuText(entry.command, entry.textId);
    }
    if (header == nullptr || Header_GetItemCount(header) < 1) return;
    for (int column = 0; column < kColumnCount; ++column) {
        const std::wstring text = LoadText(IDS_COLUMN_FILENAME + column);
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        Header_SetItem(header, column, &item);
    }
}

void CFileListCtrl::UpdateMenu() {
    for (const FilterCommand& filter : kFilterCommands) {
        CheckMenuCommand(filter.command, !theSettings.filter.Excludes(filter.kind));
    }
    EnableMenuCommand(ID_EDIT_COPY, GetSelectedCount() > 0);
    CheckMenuCommand(ID_AUTO_SCROLL, theSettings.ExtAutoScroll);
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

void CFileListCtrl::SyncPartnerScroll() {
    if (!theSettings.ExtAutoScroll || partner == nullptr) return;
    // Scroll positions are only kept up to date while the lists draw.
    ResumeRedraw();
    partner->ResumeRedraw();
    const int top = GetTopIndex();
    const int partnerTop = partner->GetTopIndex();
    RECT row{};
    if (!partner->GetItemRect(partnerTop, &row, LVIR_BOUNDS)) return;
    partner->Scroll(0, (top - partnerTop) * (row.bottom - row.top));
}

void CFileListCtrl::CopyNamesToClipboard() {
    if (GetSelectedCount() == 0) return;
    if (!::OpenClipboard(m_hWnd)) {
        AppMessageBox(m_hWnd, L"Can not open clip board!!", MB_OK);
        return;
    }
    std::wstring text;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = GetNextItem(row, LVNI_SELECTED)) {
        if (!text.empty()) text += L"\r\n";
        text += AsWide(Entry(row).name);
    }
    ::EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory != nullptr) {
        if (void* target = ::GlobalLock(memory)) {
            std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(target));
            ::GlobalUnlock(memory);
            placed = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // The clipboard owns the memory only once it was placed.
        if (!placed) ::GlobalFree(memory);
    }
    if (!placed) AppMessageBox(m_hWnd, L"Unable to set Clipboard data!!", MB_OK);
    ::CloseClipboard();
}

void CFileListCtrl::SelectAllRows() {
    const int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// --- FileList ------------------------------------------------------------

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

// --- messages --------------------------------------------------------------

HWND CFileListCtrl::MainWindow() const { return ::GetAncestor(m_hWnd, GA_ROOT); }

void CFileListCtrl::SendCommandToSelf(UINT id) const {
    SendMessage(WM_COMMAND, MAKEWPARAM(id, 1), 0);
}

bool CFileListCtrl::OnKey(WPARAM key) {
    if (::GetKeyState(VK_CONTROL) >= 0) return false;
    switch (key) {
        case 'A':
            SendCommandToSelf(ID_EDIT_SELECT_ALL);
            return true;
        case 'C':
            SendCommandToSelf(ID_EDIT_COPY);
            return true;
        case 'Z':
            SendCommandToSelf(ID_EDIT_UNDO);
            return true;
        default:
            return false;
    }
}

bool CFileListCtrl::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    if (HIWORD(wParam) > 1) return false;
    const UINT command = LOWORD(wParam);
    switch (command) {
        case ID_EDIT_COPY:
            CopyNamesToClipboard();
            return true;
        case ID_EDIT_SELECT_ALL:
            SelectAllRows();
            return true;
        case ID_AUTO_SCROLL:
            theSettings.ExtAutoScroll = !theSettings.ExtAutoScroll;
            return true;
        case ID_EDIT_UNDO:
            ::SendMessageW(MainWindow(), WM_COMMAND, ID_EDIT_UNDO, 0);
            return true;
        default:
            break;
    }
    if (command >= ID_FILTER_FOLDERS && command <= ID_FILTER_SYSTEM) {
        ::SendMessageW(MainWindow(), WM_COMMAND, wParam, 0);
        return true;
    }
    return false;
}

LRESULT CFileListCtrl::OnGetDispInfo(NMLVDISPINFOW& info) const {
    auto* entry = reinterpret_cast<CFileItem*>(info.item.lParam);
    if (entry == nullptr) entry = reinterpret_cast<CFileItem*>(GetItemData(info.item.iItem));
    if (entry == nullptr) return 0;
    if ((info.item.mask & LVIF_TEXT) && info.item.pszText != nullptr && info.item.cchTextMax > 0) {
        const std::wstring text = CellText(*entry, info.item.iSubItem);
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
        case LVN_DELETEITEM:
            delete reinterpret_cast<CFileItem*>(reinterpret_cast<NMLISTVIEW*>(lParam)->lParam);
            *result = 0;
            return true;
        default:
            return false;
    }
}

POINT CFileListCtrl::ContextMenuPoint(POINT point) const {
    if (point.x != -1 && point.y != -1) return point;
    RECT window{};
    GetWindowRect(&window);
    const POINT corner{window.left, window.top};
    const int row = GetNextItem(-1, LVNI_SELECTED);
    if (row == -1) return corner;
    RECT bounds{};
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    RECT client{};
    GetClientRect(&client);
    const POINT topLeft{bounds.left, bounds.top};
    const POINT bottomRight{bounds.right, bounds.bottom};
    if (!::PtInRect(&client, topLeft) && !::PtInRect(&client, bottomRight)) return corner;
    POINT centre{bounds.left + (bounds.right - bounds.left) / 2,
                 bounds.top + (bounds.bottom - bounds.top) / 2};
    ClientToScreen(&centre);
    return centre;
}

void CFileListCtrl::OnContextMenu(POINT point) {
    const POINT at = ContextMenuPoint(point);
    UpdateMenu();
    ::TrackPopupMenu(contextMenu, TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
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
    // The rows' entries are freed now, while the parent still passes the
    // list its deletion notices.
    DeleteAllItems();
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
        case kResumeRedraw:
            ResumeRedraw();
            return 0;
        default:
            break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex
