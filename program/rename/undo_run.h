// Undo of the newest batch: the moves of "undo\undo01.undo" are reversed in
// the journal's own folder (through a fresh temporary subfolder, so that
// exchanged names come back), then the journal leaves the store and the batch
// before it becomes the newest. Works through the file system interface and
// asks through RunDialogs, like the batch.
#pragma once

#include <string>

#include "file_system.h"
#include "journal_contents.h"
#include "run_dialogs.h"
#include "run_progress.h"

namespace norvalex {

// The newest journal of the store, read whole. Corrupt also when it cannot
// be opened or its folder is not an absolute folder path. A journal whose
// last record was cut short (the power failed while it was written) is
// Interrupted: records reach the disk before their moves, so the moves of a
// record cut short were never begun. Unreadable when it could not be opened
// or read (the disk failed, another program holds it): it may read later.
JournalState ReadNewestJournal(FileSystem& fs, JournalContents& contents);

enum class UndoEnd {
    NoJournal,  // the store is empty: nothing was shown
    Refused,    // the question was answered No; nothing changed
    Busy,       // another process runs a batch or an undo: said so
    Corrupt,    // the newest journal could not be read: dropped, said so
    Failed,     // the journal could not be written to; said so
    Ran,        // files were moved back (or tried), and the outcome shown
};

struct UndoReport {
    UndoEnd end = UndoEnd::NoJournal;
    std::u16string folder;  // the journal's folder, when it could be read
};

// Does nothing when the store is empty. Asks first when `confirm`.
// Reports 613 for a journal that cannot be read (and drops it), 611 when
// every file has its old name, 612 otherwise; a record naming anything
// outside the journal's folder is never carried out and counts as a failed
// move. A journal whose batch was stopped before it ended (no trailer,
// whole records) is undone like any other. When the journal cannot leave
// the store, nothing moves and 602 is shown. An undo that could move no
// file because old names are held by entries that stay leaves the journal
// in the store, for the Undo after those names are free. The store stays locked from the start to
// the end, and a second process is refused meanwhile.
UndoReport UndoNewest(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress, bool confirm);

// For start-up: when the newest journal is that of an interrupted batch
// (or undo), says so, naming its folder, and offers to undo it; Yes undoes
// it without asking again. `report.end` is NoJournal when nothing was
// offered, Refused when the offer was declined.
UndoReport OfferInterruptedUndo(FileSystem& fs, RunDialogs& dialogs, RunProgress* progress);

}  // namespace norvalex
