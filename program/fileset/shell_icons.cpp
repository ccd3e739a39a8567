#include "shell_icons.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <array>
#include <string>

namespace norvalex {
namespace {

constexpr UINT kIndexQuery = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

// Types whose icon the shell takes from the file itself (its resources or its
// target) rather than from the type's registration.
constexpr std::array<std::wstring_view, 11> kOwnIconExtensions = {
    L"exe", L"ico", L"lnk", L"cur", L"ani", L"url", L"pif", L"scr", L"cpl", L"msi", L"website"};

// Marks the shared query of plain folders among the extension keys (no
// extension contains a backslash).
constexpr std::wstring_view kPlainFolderKey = L"\\";

int QueryByKind(const wchar_t* name, DWORD fileAttributes) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(name, fileAttributes, &info, sizeof(info),
                        kIndexQuery | SHGFI_USEFILEATTRIBUTES)) {
        return 0;
    }
    return info.iIcon;
}

std::wstring_view Extension(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot + 1);
}

// Windows honours a desktop.ini only in read-only or system folders; Wine in
// any folder. Either way such a folder is asked for by itself.
bool HasDesktopIni(const wchar_t* folderPath) {
    std::wstring path = folderPath;
    path += L"\\desktop.ini";
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int QueryShellIconIndex(const wchar_t* fullPath) {
    // Only the index is asked for, so no icon handle is created that would
    // need releasing.
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(fullPath, 0, &info, sizeof(info), kIndexQuery)) return 0;
    return info.iIcon;
}

bool ShellIconIndex::HasOwnIcon(std::wstring_view name, unsigned long fileAttributes) {
    const std::wstring_view extension = Extension(name);
    if (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        constexpr DWORD kCustomisable =
            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT;
        return (fileAttributes & kCustomisable) != 0 ||
               (!extension.empty() && extension.front() == L'{');
    }
    for (std::wstring_view own : kOwnIconExtensions) {
        if (CompareStringOrdinal(extension.data(), static_cast<int>(extension.size()), own.data(),
                                 static_cast<int>(own.size()), TRUE) == CSTR_EQUAL) {
            return true;
        }
    }
    return false;
}

int ShellIconIndex::Lookup(const wchar_t* fullPath, const wchar_t* name,
                           unsigned long fileAttributes) {
    const bool folder = (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (HasOwnIcon(name, fileAttributes) || (folder && HasDesktopIni(fullPath))) {
        return QueryShellIconIndex(fullPath);
    }
    if (folder) {
        key_.assign(kPlainFolderKey);
    } else {
        key_.assign(Extension(name));
        if (!key_.empty()) CharLowerBuffW(key_.data(), static_cast<DWORD>(key_.size()));
    }
    const auto found = byKind_.find(key_);
    if (found != byKind_.end()) return found->second;
    const int index = QueryByKind(name, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL);
    byKind_.emplace(key_, index);
    return index;
}

}  // namespace norvalex
