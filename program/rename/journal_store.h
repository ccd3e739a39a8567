// The undo journal store: the folder "undo" in the current directory (the
// program's folder), journals "undo\undo01.undo" (newest) to
// "undo\undo10.undo" (oldest) and the scratch journal "undo\tmp". A failure
// to create the folder is ignored (it usually exists). A rotation either
// happens whole or not at all: when a journal cannot be deleted or moved,
// the moves made so far are taken back and the rotation reports failure, so
// that no journal is overwritten and none is replayed twice.
#pragma once

#include <cstdint>
#include <string>

namespace norvalex {

inline constexpr int kJournalLevels = 10;
inline constexpr char16_t kUndoFolder[] = u"undo";
inline constexpr char16_t kNewestJournal[] = u"undo\\undo01.undo";
inline constexpr char16_t kScratchJournal[] = u"undo\\tmp";
// Where the journal that an undo used waits for its deletion; not counted.
inline constexpr char16_t kConsumedJournal[] = u"undo\\consumed";
// Where the oldest journal waits while a new batch makes room; not counted.
inline constexpr char16_t kLeavingJournal[] = u"undo\\leaving";

// "undo\undo%02d.undo" for level 1 ... 10.
std::u16string UndoJournalPath(int level);

// The files matching "undo\undo*.undo" (whatever stands between "undo" and
// ".undo"), at most 255; creates the folder first.
std::uint8_t CountUndoJournals();

// Before a batch: deletes level 10 and moves levels 9 ... 1 up by one, so that
// level 1 is free. False (and the store as it was) when a journal could not
// be removed or moved.
bool ShiftForNewBatch();

// After an undo used (or rejected) level 1: removes it and moves levels
// 2 ... 10 down by one. A missing level 1 is no failure. False (and the
// store as it was) when a journal could not be removed or moved.
bool ShiftAfterUndo();

// Puts right what a rotation that was stopped (the program killed) left:
// the levels close up over any gap, in their order; a journal waiting for
// its deletion goes; the oldest journal waiting to leave goes back behind
// the last stored level when one is free.
void RepairStore();

// Takes a newest journal that cannot be read out of the store: with the
// rotation when it can, else alone (the levels close up over the gap at the
// next repair). False when it stays.
bool DropCorruptNewest();

// Makes `journal` (the scratch journal) the newest, in place of whatever
// level 1 holds, in one step. False when level 1 stays as it was.
bool StoreAsNewest(const char16_t* journal);

// Whether `path` (a journal of the store) exists.
bool JournalExists(const std::u16string& path);

}  // namespace norvalex
