// The undo journal store: the folder "undo" in the current directory (the
// program's folder), journals "undo\undo01.undo" (newest) to
// "undo\undo10.undo" (oldest) and the scratch journal "undo\tmp". Failures to
// create the folder or to delete or move a journal are ignored: the store
// keeps whatever files exist.
#pragma once

#include <cstdint>
#include <string>

namespace norvalex {

inline constexpr int kJournalLevels = 10;
inline constexpr char16_t kUndoFolder[] = u"undo";
inline constexpr char16_t kNewestJournal[] = u"undo\\undo01.undo";
inline constexpr char16_t kScratchJournal[] = u"undo\\tmp";

// "undo\undo%02d.undo" for level 1 ... 10.
std::u16string UndoJournalPath(int level);

// The files matching "undo\undo*.undo" (whatever stands between "undo" and
// ".undo"), at most 255; creates the folder first.
std::uint8_t CountUndoJournals();

// Before a batch: deletes level 10 and moves levels 9 ... 1 up by one, so that
// level 1 is free.
void ShiftForNewBatch();

// After an undo used (or rejected) level 1: deletes it and moves levels
// 2 ... 10 down by one.
void ShiftAfterUndo();

}  // namespace norvalex
