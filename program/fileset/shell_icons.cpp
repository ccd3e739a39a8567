#include "shell_icons.h"

#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <shlwapi.h>

#include <array>
#include <climits>
#include <string>

#include "long_path.h"

namespace norvalex {
namespace {

constexpr UINT kIndexQuery = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
// The shell extension interface that gives files icons of their own.
constexpr const wchar_t* kIconHandler = L"{000214FA-0000-0000-C000-000000000046}";

// Types whose icon the shell takes from the file itself (its resources or its
// target) rather than from the type's registration, even where their
// registration does not say so plainly.
constexpr std::array<std::wstring_view, 11> kOwnIconExtensions = {
    L"exe", L"ico", L"lnk", L"cur", L"ani", L"url", L"pif", L"scr", L"cpl", L"msi", L"website"};

// Stored for an extension whose registration takes the icon from each file.
constexpr int kAskEachFile = INT_MIN;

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

// Whether the registration of this type says that the icon comes from each
// file: a default icon "%1", or an icon handler of the shell.
bool RegisteredIconIsPerFile(std::wstring_view extension) {
    const std::wstring association = L"." + std::wstring(extension);
    wchar_t text[MAX_PATH];
    DWORD length = MAX_PATH;
    if (SUCCEEDED(AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_DEFAULTICON,
                                    association.c_str(), nullptr, text, &length)) &&
        wcsstr(text, L"%1") != nullptr) {
        return true;
    }
    length = MAX_PATH;
    return SUCCEEDED(AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_SHELLEXTENSION,
                                       association.c_str(), kIconHandler, text, &length));
}

// The cache key of a file's type: its extension in lower case (the shell
// ignores case in extensions).
void LowerExtension(std::wstring_view extension, std::wstring& key) {
    key.assign(extension);
    bool ascii = true;
    for (wchar_t& unit : key) {
        if (unit >= L'A' && unit <= L'Z') unit = static_cast<wchar_t>(unit + 32);
        ascii = ascii && unit < 0x80;
    }
    if (!ascii) CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
}

bool IsOwnIconExtension(std::wstring_view lowerExtension) {
    for (std::wstring_view own : kOwnIconExtensions) {
        if (lowerExtension == own) return true;
    }
    return false;
}

// Windows honours a desktop.ini only in read-only or system folders; Wine in
// any folder. Either way such a folder is asked for by itself.
bool HasDesktopIni(const wchar_t* folderPath) {
    std::wstring path = folderPath;
    path += L"\\desktop.ini";
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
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
    std::wstring key;
    LowerExtension(extension, key);
    return IsOwnIconExtension(key);
}

int ShellIconIndex::Lookup(const wchar_t* fullPath, const wchar_t* name,
                           unsigned long fileAttributes) {
    const bool folder = (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder) {
        if (HasOwnIcon(name, fileAttributes) || HasDesktopIni(fullPath)) {
            return QueryShellIconIndex(fullPath);
        }
        key_.assign(kPlainFolderKey);
    } else {
        LowerExtension(Extension(name), key_);
    }
    const auto found = byKind_.find(key_);
    if (found != byKind_.end()) {
        return found->second == kAskEachFile ? QueryShellIconIndex(fullPath) : found->second;
    }
    // The first entry of its kind decides for all others of the scan.
    if (!folder && (IsOwnIconExtension(key_) || (!key_.empty() && RegisteredIconIsPerFile(key_)))) {
        byKind_.emplace(key_, kAskEachFile);
        return QueryShellIconIndex(fullPath);
    }
    const int index = QueryByKind(name, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL);
    byKind_.emplace(key_, index);
    return index;
}

}  // namespace norvalex
