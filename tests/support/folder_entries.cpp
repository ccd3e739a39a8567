/*
 * Lists a real folder with FindFirstFileW and FindNextFileW and removes trees by recursing over
 * that listing. ListNames and RemoveTree both build on ListEntries, so they see the entries sorted
 * and without "." and "..".
 */
#include "folder_entries.h"

#include <windows.h>

#include <algorithm>

namespace norvalex::test {

std::vector<FolderEntry> ListEntries(const std::wstring& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found;
    // The folder ends with a backslash, so "*" matches every entry inside it.
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                               (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The comparison is by UTF-16 unit and case-sensitive: "B" sorts before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::wstring> ListNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const FolderEntry& entry : ListEntries(folder)) {
        names.push_back(entry.name);
    }
    return names;
}

void RemoveTree(const std::wstring& folder) {
    for (const FolderEntry& entry : ListEntries(folder)) {
        const std::wstring path = folder + entry.name;
        // Read-only entries refuse deletion.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // A link is tested before a folder, so a link to a folder is removed itself and never
        // recursed into; RemoveDirectoryW removes folder links and DeleteFileW removes file links.
        if (entry.isLink) {
            if (!RemoveDirectoryW(path.c_str())) DeleteFileW(path.c_str());
        } else if (entry.isFolder) {
            RemoveTree(path + L"\\");
        } else {
            DeleteFileW(path.c_str());
        }
    }
    // This succeeds only when everything below was removed; failures are ignored.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace norvalex::test
