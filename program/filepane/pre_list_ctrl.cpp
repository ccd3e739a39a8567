/*
 * Runs the list of current names. `InitControl` adds in-place editing, the Delete and Rename menu
 * items, and a header menu for the optional columns, then restores the stored sort. Keys and menus
 * both end in `OnCommand`, and `OnChildNotify` sends the list-view notices to the column click,
 * preview restart, activation and label-edit handlers. A delete or a rename acts on disk first,
 * then asks the pane to rescan. `m_pane` may be null, and every use checks it.
 */
#include "pre_list_ctrl.h"

#include <shellapi.h>

#include "app_settings.h"
#include "entry_path.h"
#include "file_name_check.h"
#include "language.h"
#include "long_path.h"
#include "resource.h"

namespace norvalex {
namespace {

// The columns the header's menu shows and hides, with their commands.
struct ColumnCommand {
    UINT command;
    int column;
};
// Every loop over the optional columns reads this table: creation, language change, checkmarks and
// commands. A new optional column needs only a new entry here.
constexpr ColumnCommand kColumnCommands[] = {{ID_COLUMN_MODIFIED, ListColumns::Modified},
                                             {ID_COLUMN_TAKEN, ListColumns::Taken}};

}  // namespace

void CPreListCtrl::InitControl() {
    CFileListCtrl::InitControl();
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetStyle() | LVS_EDITLABELS);
    // Each item goes in just before Select All, so the menu reads Delete, Rename, separator,
    // Select All.
    const HMENU menu = ContextMenu();
    ::InsertMenuW(menu, ID_EDIT_SELECT_ALL, MF_BYCOMMAND | MF_STRING, ID_EDIT_DELETE,
                  LoadText(IDS_MENU_DELETE).c_str());
    ::InsertMenuW(menu, ID_EDIT_SELECT_ALL, MF_BYCOMMAND | MF_STRING, ID_EDIT_RENAME,
                  LoadText(IDS_MENU_RENAME).c_str());
    ::InsertMenuW(menu, ID_EDIT_SELECT_ALL, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    // The third value is a bitmask of the shown columns, one bit per column, as `ToggleColumn`
    // writes it.
    SetupColumns(theSettings.ExtColumnWidth, theSettings.ExtColumnOrder,
                 theSettings.ExtColumnsShown);
    // Owned here and destroyed on WM_DESTROY in `WindowProc`.
    headerMenu = ::CreatePopupMenu();
    for (const ColumnCommand& entry : kColumnCommands) {
        ::AppendMenuW(headerMenu, MF_STRING, entry.command,
                      LoadText(ColumnTextId(entry.column)).c_str());
    }

    const int column = StoredSortColumn(theSettings.ExtSortColumn);
    const bool ascending = theSettings.ExtSortAsc;
    // The rows are sorted before the arrow and the fields are set. Without a pane there are no
    // capture times to sort by.
    SortRows(SortKey(column, ascending),
             CurrentOrdering(m_pane != nullptr ? m_pane->CaptureTimes() : nullptr));
    SetSortArrow(column, ascending);
    sortColumn = column;
    sortAscending = ascending;
}

void CPreListCtrl::LoadTexts() {
    CFileListCtrl::LoadTexts();
    SetMenuText(ID_EDIT_DELETE, IDS_MENU_DELETE);
    SetMenuText(ID_EDIT_RENAME, IDS_MENU_RENAME);
    // Runs after a language change: the same command ids get their new texts.
    for (const ColumnCommand& entry : kColumnCommands) {
        ::ModifyMenuW(headerMenu, entry.command, MF_BYCOMMAND | MF_STRING, entry.command,
                      LoadText(ColumnTextId(entry.column)).c_str());
    }
}

bool CPreListCtrl::OnHeaderContextMenu(POINT point) {
    // Before `InitControl` or after WM_DESTROY there is no menu, and the request is left
    // unhandled.
    if (headerMenu == nullptr) return false;
    for (const ColumnCommand& entry : kColumnCommands) {
        ::CheckMenuItem(
            headerMenu, entry.command,
            MF_BYCOMMAND | (ItemOfColumn(entry.column) >= 0 ? MF_CHECKED : MF_UNCHECKED));
    }
    // A coordinate of -1 is taken as a menu opened from the keyboard. The menu then opens at the
    // header's bottom-left corner.
    if (point.x == -1 || point.y == -1) {
        RECT bounds{};
        ::GetWindowRect(header, &bounds);
        point = POINT{bounds.left, bounds.bottom};
    }
    // The chosen item comes back to the list as a command (OnCommand).
    ::TrackPopupMenu(headerMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    return true;
}

void CPreListCtrl::ToggleColumn(int column) {
    // A column that is hidden now gets shown, and a shown one gets hidden.
    const bool show = ItemOfColumn(column) < 0;
    ShowColumn(column, show);
    // The column number is the bit index: column 2 sets or clears 0x4.
    const std::uint32_t bit = 1u << column;
    theSettings.ExtColumnsShown =
        show ? (theSettings.ExtColumnsShown | bit) : (theSettings.ExtColumnsShown & ~bit);
}

LRESULT CPreListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Destroyed before the base handles the message. The null makes a later header menu request
    // return false instead of using a freed handle.
    if (message == WM_DESTROY && headerMenu != nullptr) {
        ::DestroyMenu(headerMenu);
        headerMenu = nullptr;
    }
    return CFileListCtrl::WindowProc(message, wParam, lParam);
}

void CPreListCtrl::UpdateMenu() {
    CFileListCtrl::UpdateMenu();
    const bool selection = GetSelectedCount() > 0;
    EnableMenuCommand(ID_EDIT_DELETE, selection);
    EnableMenuCommand(ID_EDIT_RENAME, selection);
}

bool CPreListCtrl::OnKey(WPARAM key) {
    if (key == VK_DELETE) {
        SendCommandToSelf(ID_EDIT_DELETE);
        return true;
    }
    if (key == VK_F2) {
        SendCommandToSelf(ID_EDIT_RENAME);
        return true;
    }
    return CFileListCtrl::OnKey(key);
}

bool CPreListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A code of 0 comes from a menu and 1 from an accelerator. Control notifications with other
    // codes go to the base.
    if (HIWORD(wParam) <= 1) {
        if (LOWORD(wParam) == ID_EDIT_DELETE) {
            DeleteSelectedFiles();
            return true;
        }
        if (LOWORD(wParam) == ID_EDIT_RENAME) {
            EditSelectedName();
            return true;
        }
        for (const ColumnCommand& entry : kColumnCommands) {
            if (LOWORD(wParam) == entry.command) {
                ToggleColumn(entry.column);
                return true;
            }
        }
    }
    return CFileListCtrl::OnCommand(wParam, lParam);
}

void CPreListCtrl::DeleteSelectedFiles() {
    if (GetSelectedCount() == 0) return;
    // A negative value means Shift was down: the files are deleted without going to the recycle
    // bin.
    const bool permanently = ::GetKeyState(VK_SHIFT) < 0;
    // The shell operation can show its own windows. While the lock is set, any refresh asked for
    // meanwhile does nothing, and one rescan follows at the end.
    if (m_pane != nullptr) m_pane->SetRefreshLocked(true);

    // Every path followed by its 0, and one more 0 at the end; sized to the
    // selection, however long it is.
    std::wstring sources;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = GetNextItem(row, LVNI_SELECTED)) {
        sources += theSettings.LastPath;
        sources += AsWide(RelativePath(Entry(row)));
        sources += L'\0';
    }
    // For two files a and b, the buffer holds a, 0, b, 0, then this final 0.
    sources += L'\0';

    SHFILEOPSTRUCTW operation{};
    operation.hwnd = MainWindow();
    operation.wFunc = FO_DELETE;
    operation.pFrom = sources.c_str();
    // Without FOF_ALLOWUNDO the files are removed rather than recycled.
    operation.fFlags = permanently ? 0 : FOF_ALLOWUNDO;
    ::SHFileOperationW(&operation);

    if (m_pane == nullptr) return;
    // The lock is released only when `theSettings.ready` is set.
    if (theSettings.ready) m_pane->SetRefreshLocked(false);
    // The rescan runs whether the delete succeeded, failed or was cancelled, so the rows match the
    // disk.
    m_pane->RefreshFileLists(true);
}

void CPreListCtrl::EditSelectedName() {
    const int row = GetNextItem(-1, LVNI_SELECTED);
    if (row != -1) EditLabel(row);
}

void CPreListCtrl::OnColumnClick(int column) {
    norvalex::OnColumnClick(*this, column,
                            CurrentOrdering(m_pane != nullptr ? m_pane->CaptureTimes() : nullptr));
    // The shared handler leaves its choice in `sortColumn` and `sortAscending`, which are stored
    // for the next start.
    theSettings.ExtSortColumn = static_cast<std::uint32_t>(sortColumn);
    theSettings.ExtSortAsc = sortAscending;
    if (m_pane == nullptr) return;
    m_pane->RefreshFileLists(false);
    // The reordering changed rows; the preview was just rebuilt for them.
    m_pane->StopPreviewTimer();
}

void CPreListCtrl::OnItemActivate(int row) {
    // A notice can carry -1 or a row that is gone by now.
    if (row < 0 || row >= GetItemCount() || m_pane == nullptr) return;
    const CFileItem& entry = Entry(row);
    // A file row does nothing. The path is relative, so a row from a sub-folder opens that
    // sub-folder.
    if (entry.IsFolder()) m_pane->OpenChildFolder(std::wstring(AsWide(RelativePath(entry))));
}

LRESULT CPreListCtrl::OnBeginLabelEdit(const NMLVDISPINFOW& info) {
    // Kept so that the end notice can be matched to the row that started the edit.
    editItem = info.item.iItem;
    const CFileItem& entry = Entry(editItem);
    editOldName = std::wstring(AsWide(entry.name));
    // For a row in the sub-folder sub, this gives "sub\", which goes between the current folder
    // and the name when the file is moved.
    editFolder = entry.folder.empty() ? std::wstring() : std::wstring(AsWide(entry.folder)) + L"\\";
    // A row below the current folder shows its path; only its name is edited.
    if (!editFolder.empty()) {
        if (const HWND edit = ListView_GetEditControl(m_hWnd)) {
            ::SetWindowTextW(edit, editOldName.c_str());
        }
    }
    // While the pane knows an edit is open, a refresh waits instead of resetting the list under
    // it.
    if (m_pane != nullptr) m_pane->OnLabelEditing(true);
    return 0;
}

LRESULT CPreListCtrl::OnEndLabelEdit(const NMLVDISPINFOW& info) {
    // A name that would lead out of the folder, or that the system would store
    // differently, is refused before any move: the old name shows again.
    const bool renamed = info.item.iItem == editItem && info.item.pszText != nullptr &&
                         editOldName != info.item.pszText &&
                         IsValidFileName(AsUtf16(info.item.pszText));
    const std::wstring newName = renamed ? std::wstring(info.item.pszText) : std::wstring();
    editItem = -1;
    // The edit is reported closed before the rescan below, or that rescan would only wait.
    if (m_pane != nullptr) m_pane->OnLabelEditing(false);
    if (renamed) {
        // A failed move needs no message: the rescan shows the name on disk.
        const std::wstring folder = theSettings.LastPath + editFolder;
        ::MoveFileW(LongPathForm(folder + editOldName).c_str(),
                    LongPathForm(folder + newName).c_str());
        if (m_pane != nullptr) m_pane->RefreshFileLists(true);
    }
    // Returning 0 makes the list view drop the typed text. The row shows the new name only through
    // the rescan.
    return 0;
}

bool CPreListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        switch (header->code) {
            case LVN_COLUMNCLICK: {
                const int item = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
                // The notice gives the position among the shown columns; `ShownColumns` turns it
                // into the column's own number, since some columns may be hidden.
                if (item >= 0 && item < static_cast<int>(ShownColumns().size())) {
                    OnColumnClick(ShownColumns()[static_cast<std::size_t>(item)]);
                }
            }
                *result = 0;
                return true;
            case LVN_ITEMCHANGED:
            // A range of rows changing state at once (shift-click) comes as one notice.
            case LVN_ODSTATECHANGED:
                // Each change only restarts the timer, so a burst of selection changes gives one
                // preview rebuild after the delay.
                if (m_pane != nullptr) m_pane->RestartPreviewTimer();
                *result = 0;
                return true;
            case LVN_ITEMACTIVATE:
                OnItemActivate(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
                *result = 0;
                return true;
            case LVN_BEGINLABELEDITW:
                *result = OnBeginLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(lParam));
                return true;
            case LVN_ENDLABELEDITW:
                *result = OnEndLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(lParam));
                return true;
            default:
                break;
        }
    }
    // Every other notice and message goes to the shared list behaviour.
    return CFileListCtrl::OnChildNotify(message, wParam, lParam, result);
}

}  // namespace norvalex
