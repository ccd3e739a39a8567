// Undo of the newest batch: the moves of "undo\undo01.undo" are reversed in
// the journal's own folder (through a fresh temporary subfolder, so that
// exchanged names come back), then the journal leaves the store and the batch
// before it becomes the newest.
#pragma once

#include "rename_context.h"

namespace norvalex {

// Does nothing when the store is empty. Asks first when "ConfirmUndo" is on.
// Reports 613 for a journal that cannot be read (and drops it), 611 when
// every move succeeded, 612 otherwise; a record naming anything outside the
// journal's folder is never carried out and counts as a failed move. Rescans
// the lists when the journal's folder is the current folder.
void UndoLastRename(const RenameContext& context);

}  // namespace norvalex
