/*
 * Real-disk helpers for the rename tests: a uniquely named temporary folder whose whole tree is
 * removed on destruction, a scoped current directory, whole-file writes and reads, sorted entry
 * names, and a recursive census of files with their contents. Folder paths are expected to end in
 * a backslash, because names and "*" are appended to them directly.
 */
#include "test_folder.h"

#include <algorithm>
#include <cstdio>

namespace norvalex::test {
namespace {

// Calls visit with each entry's name and whether it is a folder, skipping "." and "..". A folder
// that cannot be searched visits nothing.
template <typename Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            visit(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void CollectFiles(const std::wstring& root, const std::wstring& relative,
                  std::map<std::wstring, std::string>& files) {
    ForEachEntry(root + relative, [&](const std::wstring& name, bool isFolder) {
        if (isFolder) {
            CollectFiles(root, relative + name + L"\\", files);
        } else {
            // A file that cannot be opened is still listed as "<unreadable>" rather than dropped,
            // so it counts in the census.
            files[relative + name] = ReadFileBytes(root + relative + name).value_or("<unreadable>");
        }
    });
}

}  // namespace

TestFolder::TestFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The counter is shared by every TestFolder in the process and, together with the process id,
    // makes the name distinct. When creation fails, the loop tries the next number, e.g.
    // norvalex-rename-1234-2 after -1234-1.
    static unsigned counter = 0;
    for (;;) {
        wchar_t name[64];
        std::swprintf(name, 64, L"norvalex-rename-%lu-%u\\", GetCurrentProcessId(), ++counter);
        path_ = std::wstring(temp) + name;
        if (CreateDirectoryW(path_.c_str(), nullptr)) {
            return;
        }
    }
}

TestFolder::~TestFolder() { RemoveTree(path_); }

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    previous_ = previous;
    SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    // A short write counts as a failure even when WriteFile itself succeeds.
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Reads in 4096-byte chunks until ReadFile fails or reports 0 bytes at the end of the file.
    // Bytes already read are kept.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    return bytes;
}

std::vector<std::wstring> ListNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    ForEachEntry(folder, [&](const std::wstring& name, bool) { names.push_back(name); });
    std::sort(names.begin(), names.end());
    return names;
}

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
    std::sort(contents.begin(), contents.end());
    return contents;
}

void RemoveTree(const std::wstring& folder) {
    ForEachEntry(folder, [&](const std::wstring& name, bool isFolder) {
        const std::wstring path = folder + name;
        if (isFolder) {
            RemoveTree(path + L"\\");
        } else {
            // Clears the read-only attribute first, because DeleteFileW refuses a read-only file.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    });
    // Removes the folder only after its entries. Failures are ignored, so a folder that still
    // holds something stays.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace norvalex::test
