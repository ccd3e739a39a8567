// What the directory tree asks of the window that hosts it (the file pane).
// The tree keeps theSettings.LastPath itself; everything that belongs to the
// pane, the option panel or the main window goes through here.
#pragma once

#include <string>

namespace norvalex {

class DirTreeHost {
public:
    virtual ~DirTreeHost() = default;

    // `folder` (ending with a backslash) became the current folder and is in
    // theSettings.LastPath already: show it in the main window's caption and,
    // when `rescan` is set, refresh the file lists with a rescan. A folder
    // chosen in the tree asks for a rescan; a folder renamed in place does
    // not (the rows hold names only).
    virtual void OnCurrentFolderChanged(const std::wstring& folder, bool rescan) = 0;

    // While a batch or an undo runs, the current folder stays what it is:
    // the run and its closing rescan are of that folder, and another
    // program's message could otherwise select or rename a folder under it.
    virtual bool HoldsCurrentFolder() const = 0;

    // The pane's refreshLocked and its RefreshFileLists.
    virtual void SetRefreshLocked(bool locked) = 0;
    virtual void RefreshFileLists(bool rescan) = 0;

    // An in-place label edit begins (true) or ends (false); while it is open
    // Enter ends the edit instead of starting the batch (theApp.enterRenames).
    virtual void OnLabelEditing(bool editing) = 0;

    // Enter in the tree: the option panel's Rename command (1048, code 1).
    virtual void StartBatchRename() = 0;
    // Ctrl+Z in the tree: the main window's undo of the last batch (57643).
    virtual void UndoLastBatch() = 0;
};

}  // namespace norvalex
