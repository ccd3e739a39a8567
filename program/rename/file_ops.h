// The file operations of the batch, the undo and the journal store. Each one
// asks the fault hook first, so that a test can make any single operation
// fail (or stop the process there) on real files, with the real journal code
// around it. Without a hook they are the plain Win32 calls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace norvalex {

enum class FileOp {
    Move,          // a file of the batch or the undo
    CreateFolder,  // the temporary subfolder
    JournalOpen,
    JournalWrite,
    JournalFlush,
    JournalClose,
    StoreDelete,  // a journal of the store
    StoreMove,    // a journal of the store renamed (rotation, storing)
    JournalSync,  // a journal's records made durable before their moves
};

// Called before every operation; true makes the operation fail with
// ERROR_ACCESS_DENIED without touching the disk.
using FileFaultHook = std::function<bool(FileOp op)>;

// Replaces the hook; nullptr removes it.
void SetFileFaultHook(FileFaultHook hook);

// True when the hook refuses `op`; the last error is then set.
bool FileFault(FileOp op);

// MoveFileW (never over an existing target) and DeleteFileW behind the hook.
BOOL MoveEntry(const wchar_t* from, const wchar_t* to, FileOp op = FileOp::Move);
BOOL DeleteStoreFile(const wchar_t* path);

// The names in `folder` (ending with a backslash), "." and ".." left out,
// listed whole before anything is moved out of it.
std::vector<std::u16string> EntriesOf(const std::u16string& folder);

}  // namespace norvalex
