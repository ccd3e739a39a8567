// Renaming one entry within its folder without ever replacing anything, and
// only when the entry is still the one that was planned.
#pragma once

#include <cstdint>
#include <string>

namespace vantoul_command {

enum class MoveResult {
    Done,
    Taken,    // the new name exists: nothing moved
    Missing,  // the old name is gone, or now holds another entry
    Failed,   // the system refused (error in `error`)
};

// Renames folder/from to folder/to (folder from the root open at rootFd, "."
// for the root) if folder/from is still the entry (device, inode). Uses
// renameat2 with RENAME_NOREPLACE; where the file system lacks it, a file is
// linked under the new name and its old name removed (a folder then fails).
MoveResult MoveNoReplace(int rootFd, const std::string& folder, const std::string& from,
                         const std::string& to, uint64_t device, uint64_t inode, int& error);

// Whether folder/name is the entry (device, inode).
bool IsEntryAt(int rootFd, const std::string& folder, const std::string& name, uint64_t device,
               uint64_t inode);

}  // namespace vantoul_command
