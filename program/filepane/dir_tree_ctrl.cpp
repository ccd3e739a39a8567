#include "dir_tree_ctrl.h"

// shellapi.h needs windows.h, which dir_tree_ctrl.h brings.
#include <shellapi.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "app_settings.h"
#include "dir_tree_paths.h"
#include "folder_identity.h"
#include "long_path.h"
#include "resource.h"

namespace norvalex {
namespace {

// Shows the wait cursor while a step reads folders.
class WaitCursor {
public:
    WaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

// A node's small icon and small "open" icon, indexes into the system image list.
struct ShellLook {
    int image = 0;
    int selectedImage = 0;
};

// The shell's icons of `path`; with `displayName`, also the name the shell
// shows for it. Only the indexes are asked for, so no icon is made and freed.
ShellLook ShellLookOf(const std::wstring& path, std::wstring* displayName = nullptr) {
    ShellLook look;
    SHFILEINFOW info{};
    // The shell does not look at a path it cannot take: such a folder shows
    // the icons of every plain folder.
    const bool tooLong = path.size() >= MAX_PATH;
    const DWORD attributes = tooLong ? FILE_ATTRIBUTE_DIRECTORY : 0;
    const UINT indexOnly =
        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (tooLong ? SHGFI_USEFILEATTRIBUTES : 0);
    if (::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof(info), indexOnly) != 0) {
        look.image = info.iIcon;
    }
    info = SHFILEINFOW{};
    const UINT openFlags = indexOnly | SHGFI_OPENICON | (displayName ? SHGFI_DISPLAYNAME : 0);
    if (::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof(info), openFlags) != 0) {
        look.selectedImage = info.iIcon;
        if (displayName != nullptr) {
            *displayName = info.szDisplayName;
        }
    }
    return look;
}

std::wstring EnvironmentVariable(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

bool IsExistingFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(LongPathForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The names of the folders in `path` (ending with "\\"), in the order the
// file system lists them; with `firstOnly` at most one.
std::vector<std::wstring> SubFolderNames(const std::wstring& path, bool firstOnly) {
    std::vector<std::wstring> names;
    if (::GetFileAttributesW(LongPathForm(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        return names;
    }
    WIN32_FIND_DATAW found{};
    // Only folders are wanted (a hint the file system may ignore; the loop
    // checks each entry) and no short names.
    HANDLE search =
        ::FindFirstFileExW(LongPathForm(path + L"*.*").c_str(), FindExInfoBasic, &found,
                           FindExSearchLimitToDirectories, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || name == L"." ||
            name == L"..") {
            continue;
        }
        names.push_back(name);
        if (firstOnly) {
            break;
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

// While a long operation runs: paints what waits to be painted, and takes
// the keys typed meanwhile from the queue; true when one was Escape, which
// stops the operation. The other keys are dropped rather than acted on later.
bool EscapePressedWhileBusy() {
    MSG message{};
    bool escape = false;
    while (::PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        escape = escape || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE);
    }
    // A bounded number: a window that leaves itself unpainted is asked again.
    for (int window = 0;
         window < 32 && ::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
         ++window) {
        ::DispatchMessageW(&message);
    }
    return escape;
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

CDirTreeCtrl::~CDirTreeCtrl() {
    if (m_contextMenu != nullptr) {
        ::DestroyMenu(m_contextMenu);
    }
}

void CDirTreeCtrl::InitControl() {
    SHFILEINFOW info{};
    m_systemImages = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L".", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    SetImageList(m_systemImages, TVSIL_NORMAL);
    BuildContextMenu();
    DeleteAllItems();
    InsertDrives();
    ChooseDefaultStartFolder();
}

void CDirTreeCtrl::InsertDrives() {
    m_driveStrings.fill(L'\0');
    // The size passed leaves room for the list's closing 0.
    DWORD length = ::GetLogicalDriveStringsW(kDriveStringsSize - 1, m_driveStrings.data());
    if (length >= kDriveStringsSize) {
        length = 0;  // more than 26 drives cannot be; the buffer was not filled
    }
    const DWORD driveCount = length / 4;
    for (DWORD i = 0; i < driveCount; ++i) {
        const wchar_t* root = m_driveStrings.data() + i * 4;
        std::wstring displayName;
        const ShellLook look = ShellLookOf(root, &displayName);
        if (displayName.empty()) {
            displayName = root;  // the shell could not name it; a label is still needed
        }
        HTREEITEM item = InsertItem(displayName, look.image, look.selectedImage,
                                    reinterpret_cast<LPARAM>(root), TVI_ROOT);
        PopulateChildren(item, true);
    }
}

void CDirTreeCtrl::ChooseDefaultStartFolder() {
    theSettings.LastPath =
        DefaultStartFolder(theSettings.LastPath, EnvironmentVariable(L"SYSTEMDRIVE"),
                           EnvironmentVariable(L"HOMEDRIVE"), m_driveStrings.data());
}

std::wstring CDirTreeCtrl::GetItemPath(HTREEITEM item) const {
    if (item == nullptr) {
        return {};
    }
    if (const LPARAM root = GetItemData(item); root != 0) {
        return reinterpret_cast<const wchar_t*>(root);
    }
    return GetItemPath(GetParentItem(item)) + GetItemText(item) + L"\\";
}

void CDirTreeCtrl::PopulateChildren(HTREEITEM item, bool firstOnly) {
    const std::wstring path = GetItemPath(item);
    while (HTREEITEM child = GetChildItem(item)) {
        DeleteItem(child);
    }
    for (const std::wstring& name : SubFolderNames(path, firstOnly)) {
        InsertFolder(item, path, name);
    }
}

HTREEITEM CDirTreeCtrl::InsertFolder(HTREEITEM parent, const std::wstring& parentPath,
                                     const std::wstring& name) {
    const ShellLook look = ShellLookOf(parentPath + name);
    return InsertItem(name, look.image, look.selectedImage, 0, parent);
}

void CDirTreeCtrl::ReadChildren(HTREEITEM item) {
    PopulateChildren(item, false);
    for (HTREEITEM child = GetChildItem(item); child != nullptr;
         child = GetNextSiblingItem(child)) {
        PopulateChildren(child, true);
    }
}

void CDirTreeCtrl::UpdateChildren(HTREEITEM item) {
    const std::wstring path = GetItemPath(item);
    std::vector<std::wstring> onDisk = SubFolderNames(path, false);
    // Children still on disk keep their branches (and whether they are open).
    for (HTREEITEM child = GetChildItem(item); child != nullptr;) {
        HTREEITEM next = GetNextSiblingItem(child);
        const auto found = std::find(onDisk.begin(), onDisk.end(), GetItemText(child));
        if (found == onDisk.end()) {
            DeleteItem(child);
        } else {
            onDisk.erase(found);
            if (GetChildItem(child) == nullptr) {
                PopulateChildren(child, true);  // it may have gained a sub-folder
            }
        }
        child = next;
    }
    for (const std::wstring& name : onDisk) {
        PopulateChildren(InsertFolder(item, path, name), true);
    }
}

void CDirTreeCtrl::ExpandInCode(HTREEITEM item) {
    m_expandingInCode = true;
    Expand(item, TVE_EXPAND);
    m_expandingInCode = false;
}

void CDirTreeCtrl::ExpandItem(HTREEITEM item) {
    ReadChildren(item);
    SelectItem(item);
    ExpandInCode(item);
}

void CDirTreeCtrl::ExpandBranch(HTREEITEM top) {
    if (top == nullptr) {
        return;
    }
    WaitCursor wait;
    SendMessage(WM_SETREDRAW, FALSE);
    std::set<FolderIdentity> opened;
    std::vector<HTREEITEM> pending{top};
    while (!pending.empty() && !EscapePressedWhileBusy()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        // A link or a junction may lead anywhere, up to an ancestor (a folder
        // with two links to its parent would open without end): not followed.
        // A folder reached twice by other ways is opened once.
        const std::wstring path = GetItemPath(item);
        const DWORD attributes = ::GetFileAttributesW(LongPathForm(path).c_str());
        if (item != top && (attributes == INVALID_FILE_ATTRIBUTES ||
                            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
            continue;
        }
        const std::optional<FolderIdentity> identity = IdentityOfFolder(path);
        if (identity && !opened.insert(*identity).second) {
            continue;
        }
        if ((GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) == 0) {
            ReadChildren(item);
            ExpandInCode(item);
        }
        for (HTREEITEM child = GetChildItem(item); child != nullptr;
             child = GetNextSiblingItem(child)) {
            if (GetChildItem(child) != nullptr) {
                pending.push_back(child);
            }
        }
    }
    SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

HTREEITEM CDirTreeCtrl::FindChildByName(HTREEITEM first, const std::wstring& name) const {
    for (HTREEITEM item = first; item != nullptr; item = GetNextSiblingItem(item)) {
        const LPARAM root = GetItemData(item);
        const std::wstring itemName =
            root != 0 ? std::wstring(reinterpret_cast<const wchar_t*>(root)) : GetItemText(item);
        if (EqualIgnoringCase(itemName, name)) {
            return item;
        }
    }
    return nullptr;
}

HTREEITEM CDirTreeCtrl::SelectPath(const std::wstring& path) {
    if (!IsExistingFolder(path)) {
        return nullptr;
    }
    const std::vector<std::wstring> parts = SplitPathParts(path);
    if (parts.empty()) {
        return nullptr;
    }
    WaitCursor wait;
    HTREEITEM item = FindChildByName(GetRootItem(), parts[0] + L"\\");
    if (item == nullptr) {
        return nullptr;
    }
    ExpandItem(item);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        item = FindChildByName(GetChildItem(item), parts[i]);
        if (item == nullptr) {
            return nullptr;
        }
        if (i + 1 < parts.size()) {
            ExpandItem(item);
        } else {
            SelectItem(item);
        }
    }
    return item;
}

HTREEITEM CDirTreeCtrl::SelectChildFolder(const std::wstring& name) {
    HTREEITEM selected = GetSelectedItem();
    if (selected == nullptr) {
        return nullptr;
    }
    WaitCursor wait;
    // A path of several parts (a row below the current folder) is followed
    // down the tree; only its last folder is selected, and so listed.
    HTREEITEM child = selected;
    for (std::size_t begin = 0; child != nullptr && begin <= name.size();) {
        const std::size_t end = std::min(name.find(L'\\', begin), name.size());
        // Read again, so that a sub-folder made since the node was opened is
        // found, without closing the branches the user opened below it.
        UpdateChildren(child);
        ExpandInCode(child);
        child = FindChildByName(GetChildItem(child), name.substr(begin, end - begin));
        begin = end + 1;
    }
    if (child != nullptr) {
        SelectItem(child);
    }
    return child;
}

bool CDirTreeCtrl::OnChildNotify(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY) {
        return false;
    }
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
        case TVN_ITEMEXPANDINGW:
            *result = OnItemExpanding(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
            return true;
        case TVN_SELCHANGINGW:
            // Refused (nonzero) while the current folder is held.
            *result = m_host != nullptr && m_host->HoldsCurrentFolder() ? 1 : 0;
            return true;
        case TVN_SELCHANGEDW:
            OnSelectionChanged(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
            *result = 0;
            return true;
        case TVN_BEGINLABELEDITW:
            *result = OnBeginLabelEdit(*reinterpret_cast<const NMTVDISPINFOW*>(lParam));
            return true;
        case TVN_ENDLABELEDITW:
            *result = OnEndLabelEdit(*reinterpret_cast<const NMTVDISPINFOW*>(lParam));
            return true;
        case NM_RCLICK:
            OnRightClick();
            // Handled: the tree control then raises no WM_CONTEXTMENU of its
            // own, so one click opens one menu.
            *result = 1;
            return true;
        default:
            return false;
    }
}

LRESULT CDirTreeCtrl::OnItemExpanding(const NMTREEVIEWW& info) {
    if (m_expandingInCode) {
        return 0;
    }
    WaitCursor wait;
    HTREEITEM item = info.itemNew.hItem;
    if ((info.action & (TVE_EXPAND | TVE_COLLAPSE)) == TVE_EXPAND) {
        ReadChildren(item);
    }
    SelectItem(item);
    return 0;
}

void CDirTreeCtrl::OnSelectionChanged(const NMTREEVIEWW& info) {
    if (!theSettings.ready || info.itemNew.hItem == nullptr) {
        return;
    }
    WaitCursor wait;
    theSettings.LastPath = GetItemPath(info.itemNew.hItem);
    if (m_host != nullptr) {
        m_host->OnCurrentFolderChanged(theSettings.LastPath, true);
    }
}

LRESULT CDirTreeCtrl::OnBeginLabelEdit(const NMTVDISPINFOW& info) {
    HTREEITEM item = info.item.hItem;
    if (GetItemData(item) != 0) {
        return 1;  // drives keep their names
    }
    if (m_host != nullptr && m_host->HoldsCurrentFolder()) {
        return 1;  // the run's folder, or one above it, could be renamed under it
    }
    m_editOldName = GetItemText(item);
    m_editItem = item;
    if (m_host != nullptr) {
        m_host->OnLabelEditing(true);
    }
    return 0;
}

LRESULT CDirTreeCtrl::OnEndLabelEdit(const NMTVDISPINFOW& info) {
    LRESULT keepNewLabel = 0;
    if (m_editItem != nullptr && m_editItem == info.item.hItem && info.item.pszText != nullptr &&
        m_editOldName != info.item.pszText) {
        keepNewLabel = RenameEditedFolder(info.item.pszText) ? 1 : 0;
    }
    // The tree control may report the end of an edit twice (once more when
    // its edit window goes); only the first ends a running edit.
    if (m_editItem != nullptr && m_host != nullptr) {
        m_host->OnLabelEditing(false);
    }
    m_editItem = nullptr;
    return keepNewLabel;
}

bool CDirTreeCtrl::RenameEditedFolder(const std::wstring& newName) {
    std::wstring oldPath = GetItemPath(m_editItem);
    const std::wstring newPath = RenamedFolderPath(oldPath, newName);
    oldPath.pop_back();  // GetItemPath of a folder ends with exactly one backslash
    if (newPath.empty() ||
        !::MoveFileW(LongPathForm(oldPath).c_str(), LongPathForm(newPath).c_str())) {
        return false;
    }
    // The current folder (the edited item, or a folder inside it) is now
    // reached under the new name.
    const std::wstring oldPrefix = oldPath + L"\\";
    if (StartsWithIgnoringCase(theSettings.LastPath, oldPrefix)) {
        theSettings.LastPath = newPath + L"\\" + theSettings.LastPath.substr(oldPrefix.size());
        if (m_host != nullptr) {
            m_host->OnCurrentFolderChanged(theSettings.LastPath, false);
        }
    }
    return true;
}

bool CDirTreeCtrl::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    if (HIWORD(wParam) > 1) {
        return false;
    }
    switch (LOWORD(wParam)) {
        case ID_OPEN_IN_EXPLORER:
            OpenInExplorer();
            return true;
        case ID_EDIT_COPY:
            CopyLabelToClipboard();
            return true;
        case ID_EDIT_RENAME:
            if (HTREEITEM selected = GetSelectedItem()) {
                SetFocus();
                EditLabel(selected);
            }
            return true;
        case ID_EDIT_UNDO:
            if (m_host != nullptr) {
                m_host->UndoLastBatch();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace norvalex
