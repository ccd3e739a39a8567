#include "scan_directory.h"

#include <windows.h>

#include <memory>
#include <string>

#include "shell_icons.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace norvalex {
namespace {

std::uint16_t EntryAttributes(DWORD fileAttributes) {
    std::uint16_t attributes = 0;
    if (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) attributes |= ATTR_FOLDER;
    if (fileAttributes & FILE_ATTRIBUTE_HIDDEN) attributes |= ATTR_HIDDEN;
    if (fileAttributes & FILE_ATTRIBUTE_READONLY) attributes |= ATTR_READONLY;
    if (fileAttributes & FILE_ATTRIBUTE_SYSTEM) attributes |= ATTR_SYSTEM;
    return attributes;
}

FileTimeTicks Ticks(const FILETIME& time) {
    return static_cast<FileTimeTicks>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 |
                                      time.dwLowDateTime);
}

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

void AppendEntries(const std::wstring& folder, const std::wstring& pattern, FileList& list,
                   std::uint16_t excluded) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return;
    ShellIconIndex icons;
    std::wstring fullPath = folder;
    do {
        if (IsDotEntry(found.cFileName)) continue;
        const std::uint16_t attributes = EntryAttributes(found.dwFileAttributes);
        if (attributes & excluded) continue;
        fullPath.resize(folder.size());
        fullPath += found.cFileName;
        const int icon = icons.Lookup(fullPath.c_str(), found.cFileName, found.dwFileAttributes);
        auto item = std::make_unique<CFileItem>(
            std::u16string(reinterpret_cast<const char16_t*>(found.cFileName)), attributes, icon);
        // The dates come with the search: no call per file.
        item->size = static_cast<std::uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
        item->modified = Ticks(found.ftLastWriteTime);
        item->created = Ticks(found.ftCreationTime);
        list.Append(std::move(item));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

void ScanDirectory(std::u16string_view folder, FileList& list, const ScanFilter* filter,
                   const OrderingOptions& ordering) {
    const std::wstring folderPath(reinterpret_cast<const wchar_t*>(folder.data()), folder.size());
    std::wstring pattern = folderPath;
    if (filter) {
        pattern.append(reinterpret_cast<const wchar_t*>(filter->Mask.data()), filter->Mask.size());
    } else {
        pattern += L"*.*";
    }

    list.Clear();
    if (GetFileAttributesW(folderPath.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    AppendEntries(folderPath, pattern, list, filter ? filter->excluded : 0);
    SortByStoredOrder(list, ordering);
}

}  // namespace norvalex
