// The entries of a folder, and with recursion of every folder below it, with
// their names exactly as stored and their identities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantoul_command {

struct NameEntry {
    std::string folder;  // from the root, "." for the root itself
    std::string name;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool isFolder = false;
};

// The folder's path from the root joined with a name in it.
std::string PathOf(const std::string& folder, const std::string& name);

struct Scan {
    std::vector<NameEntry> entries;
    std::vector<std::string> unreadable;  // folders (from the root) that could not be listed
};

// Lists the folder open at rootFd; with recursive, the folders below it too
// (never through a symbolic link, so every folder is listed once).
Scan ScanNames(int rootFd, bool recursive);

}  // namespace vantoul_command
