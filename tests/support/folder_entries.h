// The entries of a real folder, and its removal with everything in it.
#pragma once

#include <string>
#include <vector>

namespace norvalex::test {

struct FolderEntry {
    std::wstring name;
    bool isFolder;
    // A symbolic link or junction: what it leads to is not below the folder.
    bool isLink = false;
};

// The entries of `folder` (a path ending with "\"), sorted by name, without
// "." and "..". Empty when the folder cannot be read.
std::vector<FolderEntry> ListEntries(const std::wstring& folder);

// Names of the entries of `folder` (files and folders), sorted.
std::vector<std::wstring> ListNames(const std::wstring& folder);

// Removes `folder` (ending with "\") with everything below it, read-only and
// hidden entries included. Links are removed, never followed.
void RemoveTree(const std::wstring& folder);

}  // namespace norvalex::test
