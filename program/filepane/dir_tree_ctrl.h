// CDirTreeCtrl: the folder tree on the left of the file pane (control 1001 of
// dialog 135). Its roots are the logical drives; below them it shows folders
// only, read lazily as nodes are expanded. Selecting a node makes that folder
// the current folder (theSettings.LastPath) and asks the host to rescan; a
// folder can be renamed in place (F2), opened in the shell's file browser and
// its name copied to the clipboard.
//
// The pane subclasses the dialog's tree control with SubclassDlgItem, sets the
// host, and calls InitControl once; it reflects the tree's WM_NOTIFY to this
// object (CWnd does that for every window of ours).
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "dir_tree_host.h"
#include "tree_ctrl.h"

namespace norvalex {

class CDirTreeCtrl : public CTreeCtrl {
public:
    CDirTreeCtrl() = default;
    ~CDirTreeCtrl() override;

    void SetHost(DirTreeHost* host) { m_host = host; }

    // The system image list, the context menu, one root per logical drive
    // (each with an expand button when it has a folder), and the default
    // start folder in theSettings.LastPath when none is set yet.
    void InitControl();
    // The context menu's texts in the current language.
    void LoadTexts();

    // Expands the tree along `path` and selects its last folder; the item, or
    // nullptr when the path is not an existing folder below a listed drive.
    HTREEITEM SelectPath(const std::wstring& path);
    // Selects the sub-folder `name` (any letter case) of the selected folder;
    // the item, or nullptr when there is none.
    HTREEITEM SelectChildFolder(const std::wstring& name);

    // A drive's root string, or the parent's path + the label + "\".
    std::wstring GetItemPath(HTREEITEM item) const;
    // The first of `first` and its following siblings whose name (a drive's
    // root string, else the label) equals `name` in any letter case.
    HTREEITEM FindChildByName(HTREEITEM first, const std::wstring& name) const;

    void OpenInExplorer() const;
    void CopyLabelToClipboard() const;

    HMENU ContextMenu() const { return m_contextMenu; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Up to 26 roots of 4 units ("C:\" and its 0) and the list's closing 0.
    static constexpr DWORD kDriveStringsSize = 105;

    void BuildContextMenu();
    void InsertDrives();
    void ChooseDefaultStartFolder();
    // Reads the folders below `item` afresh; with `firstOnly` just the first,
    // which is enough to give the item its expand button.
    void PopulateChildren(HTREEITEM item, bool firstOnly);
    HTREEITEM InsertFolder(HTREEITEM parent, const std::wstring& parentPath,
                           const std::wstring& name);
    // Reads the children of `item` afresh and probes each for a sub-folder.
    void ReadChildren(HTREEITEM item);
    // Brings the children of `item` in line with the disk: gone folders are
    // removed, new ones added (probed); the others keep their branches.
    void UpdateChildren(HTREEITEM item);
    // Expands `item` without the expanding step reading it again.
    void ExpandInCode(HTREEITEM item);
    // Reads the children of `item`, probes each for a sub-folder, selects
    // `item` and expands it.
    void ExpandItem(HTREEITEM item);
    // Expands every node below `top` (numpad *): each closed node is read
    // when it opens, as a click would read it, but nothing is selected, so
    // the file lists are not rescanned for every node on the way.
    void ExpandBranch(HTREEITEM top);

    LRESULT OnItemExpanding(const NMTREEVIEWW& info);
    void OnSelectionChanged(const NMTREEVIEWW& info);
    LRESULT OnBeginLabelEdit(const NMTVDISPINFOW& info);
    LRESULT OnEndLabelEdit(const NMTVDISPINFOW& info);
    bool RenameEditedFolder(const std::wstring& newName);
    void OnRightClick();
    void OnContextMenu();
    void ShowContextMenu(POINT screenPoint);
    bool OnKeyDown(WPARAM key);
    void PaintBuffered();

    DirTreeHost* m_host = nullptr;
    HIMAGELIST m_systemImages = nullptr;  // the shell's; never destroyed here
    std::wstring m_editOldName;
    HTREEITEM m_editItem = nullptr;
    HMENU m_contextMenu = nullptr;
    std::array<wchar_t, kDriveStringsSize> m_driveStrings{};
    // Set while ExpandItem expands a node itself, so that the expanding
    // notification does not read the folders a second time.
    bool m_expandingInCode = false;
};

}  // namespace norvalex
