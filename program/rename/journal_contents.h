// A journal read whole, as the undo uses it: its folder, its moves, and
// whether its writer finished it; and the moves that bring every file of a
// batch back, joined from the records of the batch's two stages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journal_move.h"
#include "undo_journal.h"

namespace norvalex {

enum class JournalState {
    Finished,     // closed with its trailer
    Interrupted,  // no trailer, but it ends right after its folder or a whole record
    Corrupt,      // anything else: nothing of it may be carried out
};

struct JournalContents {
    std::u16string folder;
    std::vector<JournalMove> moves;
};

// Reads everything from `reader`, which was opened for reading with
// acceptUnfinished. A folder or name that does not end within the reader's
// capacity, a read error, a record cut off without a trailer: Corrupt.
JournalState ReadJournalContents(UndoJournal& reader, JournalContents& contents);

// A name that leads through a subfolder ("subfolder\name").
bool IsInSubfolder(std::u16string_view name);

// The working journal of a batch records a file twice: old name -> subfolder
// "\" new name in the first stage, subfolder "\" new name -> new name in the
// second. Joins such pairs into old name -> where the file is now (its new
// name, or its place in the subfolder when the second stage never moved
// it), in the order of the first records; every other record stays as it
// is. A first-stage record onto a subfolder name that an earlier file holds
// stands for a move that failed: it comes out as old name -> old name. A
// batch's final journal has no second-stage records and comes out unchanged.
std::vector<JournalMove> ComposeMoves(const std::vector<JournalMove>& records);

}  // namespace norvalex
