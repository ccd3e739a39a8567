// What the option panel reaches of the file pane: the one refresh of the
// lists, and what a batch rename works on. The file pane implements it; the
// main window hands it to the panel (CControlPanel::SetFilePane).
#pragma once

#include "file_list.h"
#include "refresh_file_lists.h"

namespace norvalex {

class FilePaneLink {
public:
    // RefreshFileLists of the pane's two lists (it asks the panel for its
    // values through ApplyPanelValues); with `rescan` the folder is listed again.
    virtual void RefreshFileLists(bool rescan) = 0;

    // The current-names list and the preview list (row i of one describes the
    // same file as row i of the other).
    virtual FileList& CurrentNames() = 0;
    virtual FileList& PreviewNames() = 0;
    // The pane's side of RefreshFileLists, used by the batch for its rescan.
    virtual FileSetHost& Host() = 0;
    // The pane's refreshLocked flag.
    virtual bool& RefreshLocked() = 0;

protected:
    ~FilePaneLink() = default;
};

}  // namespace norvalex
