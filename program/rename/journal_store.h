// The undo journal store: the folder "undo" in the current directory (the
// program's folder), journals "undo\undo01.undo" (newest) to
// "undo\undo10.undo" (oldest) and the scratch journal "undo\tmp". A failure
// to create the folder is ignored (it usually exists). A rotation either
// happens whole or not at all: when a journal cannot be deleted or moved,
// the moves made so far are taken back and the rotation reports failure, so
// that no journal is overwritten and none is replayed twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace norvalex {

class FileSystem;
class StoreLock;

inline constexpr int kJournalLevels = 10;
inline constexpr char16_t kUndoFolder[] = u"undo";
inline constexpr char16_t kNewestJournal[] = u"undo\\undo01.undo";
inline constexpr char16_t kScratchJournal[] = u"undo\\tmp";
// Where the journal that an undo used waits for its deletion; not counted.
inline constexpr char16_t kConsumedJournal[] = u"undo\\consumed";
// Where the oldest journal waits while a new batch makes room; not counted.
inline constexpr char16_t kLeavingJournal[] = u"undo\\leaving";

// The file whose lock stands for the whole store.
inline constexpr char16_t kStoreLockFile[] = u"undo\\lock";

// "undo\undo%02d.undo" for level 1 ... 10.
std::u16string UndoJournalPath(int level);

// Each of the store's operations works through `fs`; the forms without it
// (Windows build only) use the system's file system.

// The files matching "undo\undo*.undo" (whatever stands between "undo" and
// ".undo"), at most 255; creates the folder first.
std::uint8_t CountUndoJournals(FileSystem& fs);
std::uint8_t CountUndoJournals();

// Before a batch: deletes level 10 and moves levels 9 ... 1 up by one, so that
// level 1 is free. False (and the store as it was) when a journal could not
// be removed or moved. With `mayLeave`, a full store lets the oldest journal
// go that `mayLeave(path)` allows (one that still names files in a
// temporary subfolder must stay, or they could never be brought out), and
// the newer ones move up; false when none may go.
bool ShiftForNewBatch(FileSystem& fs,
                      const std::function<bool(const std::u16string& path)>& mayLeave = {});
bool ShiftForNewBatch();

// After an undo used (or rejected) level 1: removes it and moves levels
// 2 ... 10 down by one. A missing level 1 is no failure. False (and the
// store as it was) when a journal could not be removed or moved.
bool ShiftAfterUndo(FileSystem& fs);
bool ShiftAfterUndo();

// Puts right what a rotation that was stopped (the program killed) left:
// the levels close up over any gap, in their order; a journal waiting for
// its deletion goes; the oldest journal waiting to leave goes back behind
// the last stored level when one is free.
void RepairStore(FileSystem& fs);
void RepairStore();

// Takes a newest journal that cannot be read out of the store: with the
// rotation when it can, else alone (the levels close up over the gap at the
// next repair). False when it stays.
bool DropCorruptNewest(FileSystem& fs);
bool DropCorruptNewest();

// Makes `journal` (the scratch journal) the newest, in place of whatever
// level 1 holds, in one step. False when level 1 stays as it was.
bool StoreAsNewest(FileSystem& fs, const char16_t* journal);
bool StoreAsNewest(const char16_t* journal);

// The store held by this process from a run's start to its end (a batch,
// an undo, a repair), its folder made first; null while another process
// holds it. A process that ends, however it ends, lets it go.
std::unique_ptr<StoreLock> LockUndoStore(FileSystem& fs);

// Whether `path` (a journal of the store) exists.
bool JournalExists(FileSystem& fs, const std::u16string& path);
// Whether the system says that `path` is not there (a look that failed
// otherwise says neither).
bool JournalAbsent(FileSystem& fs, const std::u16string& path);
bool JournalExists(const std::u16string& path);

}  // namespace norvalex
