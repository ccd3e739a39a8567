#include "journal_store.h"

#include <cstdint>
#include <vector>

#include "file_system.h"
#include "file_system_name.h"

namespace norvalex {
namespace {

const std::u16string kUndoFolderPath = std::u16string(kUndoFolder) + u"\\";

void CreateUndoFolder(FileSystem& fs) { fs.MakeFolder(kUndoFolder, FileOp::StoreFolder); }

bool MoveJournal(FileSystem& fs, const std::u16string& from, const std::u16string& to) {
    return fs.Move(from, to, FileOp::StoreMove);
}

bool DeleteJournal(FileSystem& fs, const std::u16string& path) { return fs.Delete(path); }

// Whether a journal is there; Unknown when the system could not tell, which
// no step of a rotation may take for either.
enum class Presence { Absent, Present, Unknown };

Presence PresenceOf(FileSystem& fs, const std::u16string& path) {
    FsEntry entry;
    if (fs.Look(path, entry)) {
        return Presence::Present;
    }
    const std::uint32_t error = fs.LastError();
    return error == fs_error::kFileNotFound || error == fs_error::kPathNotFound ? Presence::Absent
                                                                                : Presence::Unknown;
}

enum class LevelsMoved { All, NoneLeftMoved, SomeStuck };

// Moves each existing level of `levels` to the level `step` away, in order;
// when one cannot be moved, those already moved go back (SomeStuck when one
// of them cannot).
LevelsMoved MoveLevels(FileSystem& fs, const std::vector<int>& levels, int step) {
    std::vector<int> moved;
    for (const int level : levels) {
        const Presence presence = PresenceOf(fs, UndoJournalPath(level));
        if (presence == Presence::Absent) {
            continue;  // a missing level is simply skipped
        }
        if (presence == Presence::Unknown ||
            !MoveJournal(fs, UndoJournalPath(level), UndoJournalPath(level + step))) {
            bool allBack = true;
            for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
                allBack = MoveJournal(fs, UndoJournalPath(*back + step), UndoJournalPath(*back)) &&
                          allBack;
            }
            return allBack ? LevelsMoved::NoneLeftMoved : LevelsMoved::SomeStuck;
        }
        moved.push_back(level);
    }
    return LevelsMoved::All;
}

// The journals a stopped rotation left waiting: the one an undo finished
// with goes; the oldest, waiting while a batch made room, goes back after
// the last stored level when there is one free (the batch never began),
// else it goes too.
void ClearParked(FileSystem& fs) {
    if (JournalExists(fs, kConsumedJournal)) {
        DeleteJournal(fs, kConsumedJournal);
    }
    if (!JournalExists(fs, kLeavingJournal)) {
        return;
    }
    int last = 0;
    for (int level = 1; level <= kJournalLevels; ++level) {
        const Presence presence = PresenceOf(fs, UndoJournalPath(level));
        if (presence == Presence::Unknown) {
            return;  // it waits for the next repair
        }
        last = presence == Presence::Present ? level : last;
    }
    if (last == kJournalLevels || !MoveJournal(fs, kLeavingJournal, UndoJournalPath(last + 1))) {
        DeleteJournal(fs, kLeavingJournal);
    }
}

// Takes the journal of level `leaving` out of the store (it waits under
// `parking`, a name the store does not count, and is deleted at the end),
// then moves `levels` by `step`. When something cannot move, everything goes
// back where it was and the result is false. When something cannot even go
// back, the store is repaired at once: a journal still waiting is put back
// or deleted by the name it waits under, and the levels close up in order,
// so that no gap is left for the next batch to find.
bool Rotate(FileSystem& fs, int leaving, const char16_t* parking, const std::vector<int>& levels,
            int step) {
    ClearParked(fs);
    const std::u16string leavingPath = UndoJournalPath(leaving);
    const Presence presence = PresenceOf(fs, leavingPath);
    const bool parked = presence == Presence::Present;
    if (presence == Presence::Unknown || (parked && !MoveJournal(fs, leavingPath, parking))) {
        return false;
    }
    const LevelsMoved moved = MoveLevels(fs, levels, step);
    if (moved != LevelsMoved::All) {
        const bool back = moved == LevelsMoved::NoneLeftMoved &&
                          (!parked || MoveJournal(fs, parking, leavingPath));
        if (!back) {
            RepairStore(fs);
        }
        return false;
    }
    if (parked) {
        DeleteJournal(fs, parking);  // out of the store already
    }
    return true;
}

// "undo*.undo" as the system matches it: letter case aside.
bool IsStoredJournalName(const std::u16string& name) {
    constexpr std::u16string_view kStart = u"undo";
    constexpr std::u16string_view kEnd = u".undo";
    return name.size() >= kStart.size() + kEnd.size() &&
           SameFileSystemName(std::u16string_view(name).substr(0, kStart.size()), kStart) &&
           SameFileSystemName(std::u16string_view(name).substr(name.size() - kEnd.size()), kEnd);
}

}  // namespace

std::u16string UndoJournalPath(int level) {
    std::u16string path = u"undo\\undo00.undo";
    path[9] = static_cast<char16_t>(u'0' + level / 10 % 10);
    path[10] = static_cast<char16_t>(u'0' + level % 10);
    return path;
}

bool JournalExists(FileSystem& fs, const std::u16string& path) { return Exists(fs, path); }

bool JournalAbsent(FileSystem& fs, const std::u16string& path) {
    return PresenceOf(fs, path) == Presence::Absent;
}

std::unique_ptr<StoreLock> LockUndoStore(FileSystem& fs) {
    CreateUndoFolder(fs);
    return fs.LockStore(kStoreLockFile);
}

std::uint8_t CountUndoJournals(FileSystem& fs) {
    CreateUndoFolder(fs);
    std::vector<FsEntry> entries;
    fs.List(kUndoFolderPath, entries);
    // The count is 8-bit; it stops at 255 rather than wrap to 0 and hide
    // the journals from the Undo command.
    std::uint8_t count = 0;
    for (const FsEntry& entry : entries) {
        if (IsStoredJournalName(entry.name) && count < UINT8_MAX) {
            ++count;
        }
    }
    return count;
}

bool ShiftForNewBatch(FileSystem& fs,
                      const std::function<bool(const std::u16string& path)>& mayLeave) {
    CreateUndoFolder(fs);
    int leaving = kJournalLevels;
    const Presence oldest = PresenceOf(fs, UndoJournalPath(kJournalLevels));
    if (oldest == Presence::Unknown) {
        return false;
    }
    if (mayLeave && oldest == Presence::Present) {
        while (leaving > 0 && !mayLeave(UndoJournalPath(leaving))) {
            --leaving;
        }
        if (leaving == 0) {
            return false;
        }
    }
    std::vector<int> levels;
    for (int level = leaving - 1; level >= 1; --level) {
        levels.push_back(level);
    }
    return Rotate(fs, leaving, kLeavingJournal, levels, +1);
}

bool ShiftAfterUndo(FileSystem& fs) {
    std::vector<int> levels;
    for (int level = 2; level <= kJournalLevels; ++level) {
        levels.push_back(level);
    }
    return Rotate(fs, 1, kConsumedJournal, levels, -1);
}

void RepairStore(FileSystem& fs) {
    int free = 0;  // the lowest free level, 0 while there is none
    for (int level = 1; level <= kJournalLevels; ++level) {
        const std::u16string path = UndoJournalPath(level);
        const Presence presence = PresenceOf(fs, path);
        if (presence == Presence::Unknown) {
            return;  // the order is kept; the next repair goes on
        }
        if (presence == Presence::Absent) {
            free = free == 0 ? level : free;
        } else if (free != 0) {
            if (!MoveJournal(fs, path, UndoJournalPath(free))) {
                break;  // the gap stays; the order is kept
            }
            ++free;
        }
    }
    // After the levels have closed up, so that the oldest journal can find
    // its place behind them.
    ClearParked(fs);
}

bool DropCorruptNewest(FileSystem& fs) {
    if (ShiftAfterUndo(fs)) {
        return true;
    }
    const std::u16string newest = UndoJournalPath(1);
    return DeleteJournal(fs, newest) || MoveJournal(fs, newest, kConsumedJournal);
}

bool StoreAsNewest(FileSystem& fs, const char16_t* journal) {
    return fs.Replace(journal, UndoJournalPath(1));
}

}  // namespace norvalex
