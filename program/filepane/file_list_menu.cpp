// The commands of a file list: its context menu, the keys that stand for
// commands, copying the selected names and selecting every row.
#include <vector>

#include "app_settings.h"
#include "clipboard.h"
#include "file_list_ctrl.h"
#include "language.h"
#include "resource.h"

namespace norvalex {
namespace {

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
}  // namespace

void CFileListCtrl::BuildContextMenu() {
    contextMenu = ::CreatePopupMenu();
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.command == 0) {
            ::AppendMenuW(contextMenu, MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenuW(contextMenu, MF_STRING, entry.command, LoadText(entry.textId).c_str());
        }
    }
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
    for (std::size_t item = 0; item < shownColumns.size(); ++item) {
        const std::wstring text = LoadText(ColumnTextId(shownColumns[item]));
        HDITEMW headerItem{};
        headerItem.mask = HDI_TEXT;
        headerItem.pszText = const_cast<wchar_t*>(text.c_str());
        Header_SetItem(header, static_cast<int>(item), &headerItem);
    }
}

void CFileListCtrl::UpdateMenu() {
    for (const FilterCommand& filter : kFilterCommands) {
        CheckMenuCommand(filter.command, !theSettings.filter.Excludes(filter.kind));
    }
    EnableMenuCommand(ID_EDIT_COPY, GetSelectedCount() > 0);
    CheckMenuCommand(ID_AUTO_SCROLL, theSettings.ExtAutoScroll);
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

void CFileListCtrl::CopyNamesToClipboard() {
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = GetNextItem(row, LVNI_SELECTED)) {
        rows.push_back(row);
    }
    if (rows.empty()) return;
    // From the preview, what Rename would give now: the preview of the
    // current selection, completed in the order it computes itself (so which
    // rows a regular expression that gives up leaves as they are does not
    // depend on which rows are copied). A refresh still waiting runs first;
    // the rows to copy were taken before it clears their selection.
    if (filler != nullptr) {
        if (m_pane != nullptr) {
            m_pane->PreviewNames();
        } else {
            filler->FillAll();
        }
    }
    std::wstring text;
    for (int row : rows) {
        if (row >= RowCount()) break;
        if (!text.empty()) text += L"\r\n";
        text += AsWide(Entry(row).name);
    }
    CopyTextToClipboard(m_hWnd, text);
}

void CFileListCtrl::SelectAllRows() { SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }

}  // namespace norvalex
