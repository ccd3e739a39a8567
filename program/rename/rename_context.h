// What a batch rename and an undo reach of the program around them. The
// windows own the state (the option panel its "batch rename running" flag,
// the file pane its lists and refreshLocked); the context only refers to it,
// so tests can build one over plain lists.
#pragma once

#include <windows.h>

#include "app_settings.h"
#include "file_list.h"
#include "refresh_file_lists.h"
#include "rename_dialogs.h"

namespace norvalex {

class RunProgress;

struct RenameContext {
    // Owner of every message box: the option panel.
    HWND owner;
    // Confirm, ConfirmUndo, AutoDeleteThumbsDB, LastPath, ProgramDir, ready.
    CAppSettings& settings;
    // The current-names list and the preview list: row i of one describes
    // the same file as row i of the other.
    FileList& currentNames;
    FileList& previewNames;
    // The file pane's side of RefreshFileLists; its IsRefreshLocked answers
    // from refreshLocked.
    FileSetHost& host;
    // The file pane's flag: while set, RefreshFileLists does nothing.
    bool& refreshLocked;
    // The option panel's flag: refuses a second start of the batch.
    bool& batchRenameRunning;
    // Who answers the questions of the batch and the undo; none: message
    // boxes owned by `owner`.
    RenameDialogs* dialogs = nullptr;
    // What the run shows of itself and how it is stopped; none when null.
    RunProgress* progress = nullptr;
};

}  // namespace norvalex
