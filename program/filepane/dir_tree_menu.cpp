// The directory tree's context menu and the commands only it offers: open the
// folder in the shell's file browser and copy a label to the clipboard.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <iterator>

#include "app_settings.h"
#include "clipboard.h"
#include "dir_tree_ctrl.h"
#include "language.h"
#include "resource.h"

namespace norvalex {
namespace {

// kMenuCommands and kMenuTexts are parallel arrays: LoadTexts pairs entry i of each, and
// ShowContextMenu enables or grays every command listed. A new item needs an entry in both at the
// same index. The separator has no command, so it is in neither.
constexpr UINT kMenuCommands[] = {ID_OPEN_IN_EXPLORER, ID_EDIT_COPY, ID_EDIT_RENAME};
constexpr UINT kMenuTexts[] = {IDS_OPEN_IN_EXPLORER, IDS_MENU_COPY, IDS_MENU_RENAME};

}  // namespace

// Any earlier menu is destroyed before the new one is created, so calling this again replaces the
// menu without leaving the old one behind. The item order is open, separator, copy, rename.
void CDirTreeCtrl::BuildContextMenu() {
    if (m_contextMenu != nullptr) {
        ::DestroyMenu(m_contextMenu);
    }
    m_contextMenu = ::CreatePopupMenu();
    ::AppendMenuW(m_contextMenu, MF_STRING, ID_OPEN_IN_EXPLORER,
                  LoadText(IDS_OPEN_IN_EXPLORER).c_str());
    ::AppendMenuW(m_contextMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(m_contextMenu, MF_STRING, ID_EDIT_COPY, LoadText(IDS_MENU_COPY).c_str());
    ::AppendMenuW(m_contextMenu, MF_STRING, ID_EDIT_RENAME, LoadText(IDS_MENU_RENAME).c_str());
}

// Only the strings of items that already exist are rewritten, found by command id (fByPosition is
// FALSE). With no menu built yet there is nothing to update.
void CDirTreeCtrl::LoadTexts() {
    if (m_contextMenu == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kMenuCommands); ++i) {
        const std::wstring text = LoadText(kMenuTexts[i]);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        // MENUITEMINFOW takes a non-const pointer. `text` stays alive until SetMenuItemInfoW
        // returns.
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        ::SetMenuItemInfoW(m_contextMenu, kMenuCommands[i], FALSE, &info);
    }
}

// A right click on an item other than the selected one selects it first, so the menu's commands
// act on the clicked folder. The refresh lock keeps that selection change from rescanning while
// the menu is open. Once the menu closes, the lists are refreshed with a rescan.
void CDirTreeCtrl::OnRightClick() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    TVHITTESTINFO hit{};
    hit.pt = cursor;
    ScreenToClient(&hit.pt);
    HTREEITEM item = HitTest(&hit);
    bool selectionChanged = false;
    if (item != nullptr && (hit.flags & TVHT_ONITEM) != 0 && item != GetSelectedItem()) {
        // The selection change below must not rescan before a command is chosen.
        if (m_host != nullptr) {
            m_host->SetRefreshLocked(true);
        }
        SelectItem(item);
        selectionChanged = true;
    }
    ShowContextMenu(cursor);
    if (selectionChanged && m_host != nullptr) {
        // The lock is lifted only when theSettings.ready is set. The refresh below runs either
        // way.
        if (theSettings.ready) {
            m_host->SetRefreshLocked(false);
        }
        m_host->RefreshFileLists(true);
    }
}

// Handles WM_CONTEXTMENU. The menu opens at the bottom-right corner of the selected label when
// either its top-left or bottom-right corner lies in the client area. Otherwise it opens at the
// window's top-left corner. Example: a label at client (10,20)-(80,36) puts the menu at client
// (80,36), converted to screen coordinates.
void CDirTreeCtrl::OnContextMenu() {
    RECT window{};
    GetWindowRect(&window);
    POINT at{window.left, window.top};
    HTREEITEM selected = GetSelectedItem();
    RECT label{};
    // Passing true gives the rectangle of the label text only, not the whole row.
    if (selected != nullptr && GetItemRect(selected, &label, true)) {
        RECT client{};
        GetClientRect(&client);
        const POINT topLeft{label.left, label.top};
        const POINT bottomRight{label.right, label.bottom};
        if (::PtInRect(&client, topLeft) || ::PtInRect(&client, bottomRight)) {
            at = bottomRight;
            ClientToScreen(&at);
        }
    }
    ShowContextMenu(at);
}

void CDirTreeCtrl::ShowContextMenu(POINT screenPoint) {
    // All three commands are enabled or grayed together, since each needs a selected folder.
    const UINT state = GetSelectedItem() != nullptr ? MF_ENABLED : MF_GRAYED;
    for (const UINT command : kMenuCommands) {
        ::EnableMenuItem(m_contextMenu, command, MF_BYCOMMAND | state);
    }
    ::TrackPopupMenu(m_contextMenu, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, m_hWnd,
                     nullptr);
}

// Opens the selected folder's path with the "open" verb, using the same path as the working
// directory. Does nothing without a selection.
void CDirTreeCtrl::OpenInExplorer() const {
    HTREEITEM selected = GetSelectedItem();
    if (selected == nullptr) {
        return;
    }
    const std::wstring path = GetItemPath(selected);
    ::ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, path.c_str(), SW_SHOWMAXIMIZED);
}

// Copies the label as the tree shows it, not the full path.
void CDirTreeCtrl::CopyLabelToClipboard() const {
    if (HTREEITEM selected = GetSelectedItem()) {
        CopyTextToClipboard(m_hWnd, GetItemText(selected));
    }
}

}  // namespace norvalex
