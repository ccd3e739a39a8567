// The store's operations on the system's file system.
#include "file_system_win.h"
#include "journal_store.h"

namespace norvalex {

std::uint8_t CountUndoJournals() { return CountUndoJournals(SystemFileSystem()); }
bool ShiftForNewBatch() { return ShiftForNewBatch(SystemFileSystem()); }
bool ShiftAfterUndo() { return ShiftAfterUndo(SystemFileSystem()); }
void RepairStore() { RepairStore(SystemFileSystem()); }
bool DropCorruptNewest() { return DropCorruptNewest(SystemFileSystem()); }
bool StoreAsNewest(const char16_t* journal) { return StoreAsNewest(SystemFileSystem(), journal); }
bool JournalExists(const std::u16string& path) { return JournalExists(SystemFileSystem(), path); }

}  // namespace norvalex
