// The batch rename: every chosen row of the current-names list gets the name
// its preview row shows, in two stages through a fresh temporary subfolder
// (so names can be exchanged and nothing is overwritten), with every move
// journalled so that the batch can be undone.
#pragma once

#include "rename_context.h"

namespace norvalex {

// Chosen rows: the selected rows of the current-names list, or all rows when
// none is selected. Asks first when "Confirm" is on. A failed move offers
// Try Again, Continue (skip the file) and Cancel (undo what the batch did so
// far). Ends with a rescan through RefreshFileLists, except when the list is
// empty or the question was refused. The caller saves the settings.
void PerformRename(const RenameContext& context);

}  // namespace norvalex
