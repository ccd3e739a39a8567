// The file operations of the batch, the undo and the journal store. Each one
// asks the fault hook first, so that a test can make any single operation
// fail (or stop the process there) on real files, with the real journal code
// around it. Without a hook they are the plain Win32 calls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "listing_pace.h"

namespace norvalex {

// Called before every operation; true makes the operation fail with
// ERROR_ACCESS_DENIED without touching the disk.
using FileFaultHook = std::function<bool(FileOp op)>;

// Replaces the hook; nullptr removes it.
void SetFileFaultHook(FileFaultHook hook);

// True when the hook refuses `op`; the last error is then set.
bool FileFault(FileOp op);

// `path` as the system takes it whatever its length: an absolute path
// ("X:\..." or "\\server\share\...") too long for the plain form gets the
// "\\?\" form, which the system takes up to 32,767 units. Only paths that
// are already normal (no "." or ".." parts, no "/", no trailing dot or space
// in a name) may be given, since that form is not normalised; relative
// paths stay as they are.
std::wstring SystemPath(std::u16string_view path);

// MoveFileW (never over an existing target) and DeleteFileW behind the hook.
BOOL MoveEntry(const wchar_t* from, const wchar_t* to, FileOp op = FileOp::Move);
BOOL MoveEntry(std::u16string_view from, std::u16string_view to, FileOp op = FileOp::Move);
// CreateDirectoryW and RemoveDirectoryW of a path in any length (no hook).
BOOL MakeFolder(std::u16string_view path);
BOOL RemoveFolder(std::u16string_view path);
BOOL DeleteStoreFile(const wchar_t* path);

// The names in `folder` (ending with a backslash), "." and ".." left out,
// listed whole before anything is moved out of it; `pace` (if any) is
// called after each.
std::vector<std::u16string> EntriesOf(const std::u16string& folder, ListingPace* pace = nullptr);

}  // namespace norvalex
