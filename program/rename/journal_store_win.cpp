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

// Moves each existing level of `levels` to the level `step` away, in order;
// when one cannot be moved, those already moved go back and the result is
// false.
bool MoveLevels(const std::vector<int>& levels, int step) {
    std::vector<int> moved;
    for (const int level : levels) {
        if (!JournalExists(UndoJournalPath(level))) {
            continue;  // a missing level is simply skipped
        }
        if (!MoveJournal(UndoJournalPath(level), UndoJournalPath(level + step))) {
            for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
                MoveJournal(UndoJournalPath(*back + step), UndoJournalPath(*back));
            }
            return false;
        }
        moved.push_back(level);
    }
    return true;
}

// A read-only journal can be renamed but not deleted: the parked one loses
// that attribute first.
void DeleteParked() {
    SetFileAttributesW(WidePtr(kConsumedJournal), FILE_ATTRIBUTE_NORMAL);
    DeleteStoreFile(WidePtr(kConsumedJournal));
}

// Takes the journal of level `leaving` out of the store (it is parked under
// a name the store does not count and deleted at the end), then moves
// `levels` by `step`. When something cannot move, everything goes back
// where it was and the result is false.
bool Rotate(int leaving, const std::vector<int>& levels, int step) {
    const std::u16string leavingPath = UndoJournalPath(leaving);
    const bool parked = JournalExists(leavingPath);
    if (parked) {
        if (JournalExists(kConsumedJournal)) {
            DeleteParked();  // left by an earlier rotation
        }
        if (!MoveJournal(leavingPath, kConsumedJournal)) {
            return false;
        }
    }
    if (!MoveLevels(levels, step)) {
        if (parked) {
            MoveJournal(kConsumedJournal, leavingPath);
        }
        return false;
    }
    if (parked) {
        DeleteParked();  // out of the store already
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
    return Rotate(kJournalLevels, levels, +1);
}

bool ShiftAfterUndo() {
    std::vector<int> levels;
    for (int level = 2; level <= kJournalLevels; ++level) {
        levels.push_back(level);
    }
    return Rotate(1, levels, -1);
}

bool StoreAsNewest(const char16_t* journal) {
    return !FileFault(FileOp::StoreMove) &&
           MoveFileExW(reinterpret_cast<const wchar_t*>(journal), WidePtr(UndoJournalPath(1)),
                       MOVEFILE_REPLACE_EXISTING);
}

}  // namespace norvalex
