#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "file_ops.h"
#include "journal_store.h"
#include "wide_path.h"

namespace norvalex {
namespace {

void CreateUndoFolder() { CreateDirectoryW(WidePtr(kUndoFolder), nullptr); }

bool MoveJournal(const std::u16string& from, const std::u16string& to) {
    return MoveEntry(WidePtr(from), WidePtr(to), FileOp::StoreMove) != FALSE;
}

enum class LevelsMoved { All, NoneLeftMoved, SomeStuck };

// Moves each existing level of `levels` to the level `step` away, in order;
// when one cannot be moved, those already moved go back (SomeStuck when one
// of them cannot).
LevelsMoved MoveLevels(const std::vector<int>& levels, int step) {
    std::vector<int> moved;
    for (const int level : levels) {
        if (!JournalExists(UndoJournalPath(level))) {
            continue;  // a missing level is simply skipped
        }
        if (!MoveJournal(UndoJournalPath(level), UndoJournalPath(level + step))) {
            bool allBack = true;
            for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
                allBack =
                    MoveJournal(UndoJournalPath(*back + step), UndoJournalPath(*back)) && allBack;
            }
            return allBack ? LevelsMoved::NoneLeftMoved : LevelsMoved::SomeStuck;
        }
        moved.push_back(level);
    }
    return LevelsMoved::All;
}

bool DeleteJournal(const std::u16string& path);

// The journals a stopped rotation left waiting: the one an undo finished
// with goes; the oldest, waiting while a batch made room, goes back after
// the last stored level when there is one free (the batch never began),
// else it goes too.
void ClearParked() {
    if (JournalExists(kConsumedJournal)) {
        DeleteJournal(kConsumedJournal);
    }
    if (!JournalExists(kLeavingJournal)) {
        return;
    }
    int last = 0;
    for (int level = 1; level <= kJournalLevels; ++level) {
        last = JournalExists(UndoJournalPath(level)) ? level : last;
    }
    if (last == kJournalLevels || !MoveJournal(kLeavingJournal, UndoJournalPath(last + 1))) {
        DeleteJournal(kLeavingJournal);
    }
}

// A read-only journal can be renamed but not deleted: it loses that
// attribute first.
bool DeleteJournal(const std::u16string& path) {
    SetFileAttributesW(WidePtr(path), FILE_ATTRIBUTE_NORMAL);
    return DeleteStoreFile(WidePtr(path)) != FALSE;
}

// Takes the journal of level `leaving` out of the store (it waits under
// `parking`, a name the store does not count, and is deleted at the end),
// then moves `levels` by `step`. When something cannot move, everything goes
// back where it was and the result is false. When something cannot even go
// back, the store is repaired at once: a journal still waiting is put back
// or deleted by the name it waits under, and the levels close up in order,
// so that no gap is left for the next batch to find.
bool Rotate(int leaving, const char16_t* parking, const std::vector<int>& levels, int step) {
    ClearParked();
    const std::u16string leavingPath = UndoJournalPath(leaving);
    const bool parked = JournalExists(leavingPath);
    if (parked && !MoveJournal(leavingPath, parking)) {
        return false;
    }
    const LevelsMoved moved = MoveLevels(levels, step);
    if (moved != LevelsMoved::All) {
        const bool back =
            moved == LevelsMoved::NoneLeftMoved && (!parked || MoveJournal(parking, leavingPath));
        if (!back) {
            RepairStore();
        }
        return false;
    }
    if (parked) {
        DeleteJournal(parking);  // out of the store already
    }
    return true;
}

}  // namespace

std::u16string UndoJournalPath(int level) {
    wchar_t path[32];
    std::swprintf(path, std::size(path), L"undo\\undo%02d.undo", level);
    return FromWide(path);
}

bool JournalExists(const std::u16string& path) {
    return GetFileAttributesW(WidePtr(path)) != INVALID_FILE_ATTRIBUTES;
}

std::uint8_t CountUndoJournals() {
    CreateUndoFolder();
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(L"undo\\undo*.undo", &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    // The count is 8-bit; it stops at 255 rather than wrap to 0 and hide
    // the journals from the Undo command.
    std::uint8_t count = 0;
    do {
        if (count < UINT8_MAX) {
            ++count;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

bool ShiftForNewBatch() {
    CreateUndoFolder();
    std::vector<int> levels;
    for (int level = kJournalLevels - 1; level >= 1; --level) {
        levels.push_back(level);
    }
    return Rotate(kJournalLevels, kLeavingJournal, levels, +1);
}

bool ShiftAfterUndo() {
    std::vector<int> levels;
    for (int level = 2; level <= kJournalLevels; ++level) {
        levels.push_back(level);
    }
    return Rotate(1, kConsumedJournal, levels, -1);
}

void RepairStore() {
    int free = 0;  // the lowest free level, 0 while there is none
    for (int level = 1; level <= kJournalLevels; ++level) {
        const std::u16string path = UndoJournalPath(level);
        if (!JournalExists(path)) {
            free = free == 0 ? level : free;
        } else if (free != 0) {
            if (!MoveJournal(path, UndoJournalPath(free))) {
                break;  // the gap stays; the order is kept
            }
            ++free;
        }
    }
    // After the levels have closed up, so that the oldest journal can find
    // its place behind them.
    ClearParked();
}

bool DropCorruptNewest() {
    if (ShiftAfterUndo()) {
        return true;
    }
    const std::u16string newest = UndoJournalPath(1);
    return DeleteJournal(newest) || MoveJournal(newest, kConsumedJournal);
}

bool StoreAsNewest(const char16_t* journal) {
    return !FileFault(FileOp::StoreMove) &&
           MoveFileExW(reinterpret_cast<const wchar_t*>(journal), WidePtr(UndoJournalPath(1)),
                       MOVEFILE_REPLACE_EXISTING);
}

}  // namespace norvalex
