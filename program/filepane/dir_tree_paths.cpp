/*
 * Window-free string helpers for the directory tree. They choose a start folder from a chain of
 * fallbacks, split a path at backslashes, build the target path of an in-place rename and compare
 * names without regard to case. Each works on its arguments alone; the rename target is also
 * checked with IsValidFileName.
 */
#include "dir_tree_paths.h"

#include <windows.h>

#include "file_name_check.h"
#include "profile_file.h"

namespace norvalex {
namespace {

// CharLowerBuffW lowers in place over the given length; an empty string is returned as it is.
std::wstring ToLower(std::wstring text) {
    if (!text.empty()) {
        ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    }
    return text;
}

}  // namespace

std::wstring DefaultStartFolder(const std::wstring& lastPath, const std::wstring& systemDrive,
                                const std::wstring& homeDrive, const std::wstring& firstDriveRoot) {
    if (!lastPath.empty() && lastPath != L"\\") {
        return lastPath;
    }
    if (!systemDrive.empty()) {
        return systemDrive + L"\\";
    }
    if (!homeDrive.empty()) {
        return homeDrive + L"\\";
    }
    return firstDriveRoot.empty() ? std::wstring(L"\\") : firstDriveRoot;
}

std::vector<std::wstring> SplitPathParts(const std::wstring& path) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    // Using `<=` lets the part after the last backslash be taken. For "C:\a\\b" the parts are C:,
    // a and b; end > start skips the empty piece between the doubled backslashes.
    while (start <= path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

std::wstring RenamedFolderPath(std::wstring folderPath, const std::wstring& newName) {
    // Trailing backslashes are dropped so that rfind finds the parent's separator. "C:\a\b\"
    // renamed to "c" gives "C:\a\c". "C:\" becomes "C:", which has no parent, so the result is
    // empty.
    while (!folderPath.empty() && folderPath.back() == L'\\') {
        folderPath.pop_back();
    }
    const std::size_t lastSlash = folderPath.rfind(L'\\');
    if (lastSlash == std::wstring::npos || !IsValidFileName(AsUtf16(newName))) {
        return {};
    }
    return folderPath.substr(0, lastSlash + 1) + newName;
}

bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b) {
    // Strings of different lengths are rejected before any lowering.
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

}  // namespace norvalex
