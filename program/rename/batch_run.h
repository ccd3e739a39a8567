// The batch: every chosen entry moved to its new name through a fresh
// temporary subfolder of its folder, every move journalled before it is
// made, the journal stored as the newest of the undo store. Works through
// the file system interface and asks through RunDialogs, so the window, the
// console program and the simulation run the same code.
#pragma once

#include <string>
#include <vector>

#include "file_list.h"
#include "file_system.h"
#include "run_dialogs.h"
#include "run_progress.h"

namespace norvalex {

struct BatchRow {
    std::u16string oldName;
    std::u16string newName;
};

// The chosen rows of one folder of the tree: every move of the batch stays
// inside the folder of its entry, through a temporary subfolder of that
// folder.
struct BatchFolder {
    std::u16string relative;  // from the batch's folder; empty: that folder
    std::vector<BatchRow> rows;
};

// The selected rows in list order, or every row when none is selected, by
// the folder they are in; a row whose new name is its name, letter for
// letter, is left out (it would only move out and back). The folders come
// deepest first: a folder's entries are all renamed before the folder
// itself (a row of its parent), so every path the journal records is the
// entry's path at the moment of its move, and an undo that takes the
// folders back the other way round (shallowest first, file_places.h) finds
// them there again. Folders of one depth keep the order in which the list
// shows them.
std::vector<BatchFolder> ChooseRows(const FileList& current, const FileList& preview);

// How a batch ended, for the caller's report.
enum class BatchEnd {
    NotBegun,    // stopped before any move; the store as it was
    Stored,      // its journal is the newest of the store
    RolledBack,  // cancelled or stopped; every moved file was taken back
};

// Runs the batch in `folder` (absolute, ending with a backslash) over the
// chosen `folders` (ChooseRows), with the undo store in the program's
// folder. Every question and report goes through `dialogs`.
BatchEnd RunBatch(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress,
                  const std::u16string& folder, std::vector<BatchFolder> folders);

}  // namespace norvalex
