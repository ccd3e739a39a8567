#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "journal_store.h"
#include "wide_path.h"

namespace norvalex {
namespace {

void CreateUndoFolder() { CreateDirectoryW(WidePtr(kUndoFolder), nullptr); }

void MoveJournal(int fromLevel, int toLevel) {
    MoveFileW(WidePtr(UndoJournalPath(fromLevel)), WidePtr(UndoJournalPath(toLevel)));
}

}  // namespace

std::u16string UndoJournalPath(int level) {
    wchar_t path[32];
    std::swprintf(path, std::size(path), L"undo\\undo%02d.undo", level);
    return FromWide(path);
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

void ShiftForNewBatch() {
    CreateUndoFolder();
    DeleteFileW(WidePtr(UndoJournalPath(kJournalLevels)));
    for (int level = kJournalLevels; level >= 2; --level) {
        MoveJournal(level - 1, level);
    }
}

void ShiftAfterUndo() {
    DeleteFileW(WidePtr(UndoJournalPath(1)));
    for (int level = 1; level < kJournalLevels; ++level) {
        MoveJournal(level + 1, level);
    }
}

}  // namespace norvalex
