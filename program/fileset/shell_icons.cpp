#include "shell_icons.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <array>

namespace norvalex {
namespace {

constexpr UINT kIndexQuery = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

// Types whose icon the shell takes from the file itself (its resources or its
// target) rather than from the type's registration.
constexpr std::array<std::wstring_view, 11> kOwnIconExtensions = {
    L"exe", L"ico", L"lnk", L"cur", L"ani", L"url", L"pif", L"scr", L"cpl", L"msi", L"website"};

int QueryByType(const wchar_t* name) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(name, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                        kIndexQuery | SHGFI_USEFILEATTRIBUTES)) {
        return 0;
    }
    return info.iIcon;
}

}  // namespace

int QueryShellIconIndex(const wchar_t* fullPath) {
    // Only the index is asked for, so no icon handle is created that would
    // need releasing.
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(fullPath, 0, &info, sizeof(info), kIndexQuery)) return 0;
    return info.iIcon;
}

bool ShellIconIndex::HasOwnIcon(std::wstring_view extension) {
    for (std::wstring_view own : kOwnIconExtensions) {
        if (CompareStringOrdinal(extension.data(), static_cast<int>(extension.size()), own.data(),
                                 static_cast<int>(own.size()), TRUE) == CSTR_EQUAL) {
            return true;
        }
    }
    return false;
}

int ShellIconIndex::Lookup(const wchar_t* fullPath, const wchar_t* name, bool isFolder) {
    if (isFolder) return QueryShellIconIndex(fullPath);
    const wchar_t* dot = wcsrchr(name, L'.');
    const std::wstring_view extension = dot ? std::wstring_view(dot + 1) : std::wstring_view();
    if (HasOwnIcon(extension)) return QueryShellIconIndex(fullPath);

    key_.assign(extension);
    if (!key_.empty()) CharLowerBuffW(key_.data(), static_cast<DWORD>(key_.size()));
    const auto found = byExtension_.find(key_);
    if (found != byExtension_.end()) return found->second;
    const int index = QueryByType(name);
    byExtension_.emplace(key_, index);
    return index;
}

}  // namespace norvalex
