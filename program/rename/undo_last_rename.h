// Undo of the newest batch: the moves of "undo\undo01.undo" are reversed in
// the journal's own folder (through a fresh temporary subfolder, so that
// exchanged names come back), then the journal leaves the store and the batch
// before it becomes the newest.
#pragma once

#include "journal_contents.h"
#include "rename_context.h"

namespace norvalex {

// The newest journal of the store, read whole. Corrupt also when it cannot
// be opened or its folder is not an absolute folder path.
JournalState ReadNewestJournal(JournalContents& contents);

// Does nothing when the store is empty. Asks first when "ConfirmUndo" is on.
// Reports 613 for a journal that cannot be read (and drops it), 611 when
// every move succeeded, 612 otherwise; a record naming anything outside the
// journal's folder is never carried out and counts as a failed move. A
// journal whose batch was stopped before it ended (no trailer, whole
// records) is undone like any other. When the journal cannot leave the
// store, nothing moves and 602 is shown. Rescans the lists when the
// journal's folder is the current folder.
void UndoLastRename(const RenameContext& context);

// For start-up: when the newest journal is that of an interrupted batch,
// says so, naming its folder, and offers to undo it; Yes runs
// UndoLastRename without asking again. True when the undo ran.
bool OfferInterruptedUndo(const RenameContext& context);

}  // namespace norvalex
