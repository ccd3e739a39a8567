/*
 * Takes a census of the files below a folder as a map from relative path to contents, and sets the
 * current directory for a scope. ContentsBelow keeps only the sorted contents.
 */
#include "rename_test_files.h"

#include <windows.h>

#include <algorithm>

namespace norvalex::test {
namespace {

void CollectFiles(const std::wstring& root, const std::wstring& relative,
                  std::map<std::wstring, std::string>& files) {
    for (const FolderEntry& entry : ListEntries(root + relative)) {
        if (entry.isLink) {
            files[relative + entry.name] = "<link>";  // listed, not followed
        } else if (entry.isFolder) {
            // The trailing backslash lets the next level append names directly, so sub and then
            // inner.txt give sub\inner.txt.
            CollectFiles(root, relative + entry.name + L"\\", files);
        } else {
            files[relative + entry.name] =
                ReadBytes(root + relative + entry.name).value_or("<unreadable>");
        }
    }
}

}  // namespace

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    previous_ = previous;
    SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

std::map<std::wstring, std::string> FilesBelow(const std::wstring& folder) {
    std::map<std::wstring, std::string> files;
    CollectFiles(folder, L"", files);
    return files;
}

std::vector<std::string> ContentsBelow(const std::wstring& folder) {
    std::vector<std::string> contents;
    for (const auto& [path, bytes] : FilesBelow(folder)) {
        contents.push_back(bytes);
    }
    // Sorting drops any tie to paths, so a file that only moved or was renamed with the same bytes
    // still compares equal.
    std::sort(contents.begin(), contents.end());
    return contents;
}

}  // namespace norvalex::test
