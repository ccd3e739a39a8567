// The program's own window messages, each with a value of its own. They are
// all listed here so that no two can share a value: a message that reaches a
// window whose class handles another message of the same value runs the
// wrong handler, and the windows pass messages on to their parents and
// children.
#pragma once

#include <windows.h>

namespace norvalex {

enum PrivateMessage : UINT {
    // Posted to a file list after appends, to give the list view the new count.
    kShowRowCount = WM_APP + 1,
    // Posted to the file pane to go on with the preview at once when nothing waits.
    kPreviewSlice,
    // Posted by the main window's OnInitDialog; its handling offers to undo a
    // batch that was stopped before it ended.
    kOfferInterruptedUndo,
    // Posted to the file pane when an in-place label edit ends: the refresh
    // that waited for it runs.
    kRunWaitingRefresh,
    // Posted to the main window when an in-place label edit ends: the menu
    // commands that waited for it run.
    kRunWaitingCommands,
};

}  // namespace norvalex
