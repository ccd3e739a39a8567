#include "replaced_path.h"

#include <cwchar>

namespace vantoul {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";
constexpr wchar_t kUncPrefix[] = L"\\\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

std::wstring LongForm(const std::wstring& full) {
    // The long and device prefixes also start with the UNC prefix, so they are tested first and
    // kept unchanged.
    if (StartsWith(full, kLongPrefix) || StartsWith(full, kDevicePrefix)) return full;
    // For example, \\server\share\a.txt becomes \\?\UNC\server\share\a.txt.
    if (StartsWith(full, kUncPrefix)) return kLongUncPrefix + full.substr(wcslen(kUncPrefix));
    return kLongPrefix + full;
}

}  // namespace

std::wstring LongFullPath(const wchar_t* path) {
    const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path, size, full.data(), nullptr);
    // The first call's size counts the terminator and the second's length does not, so a length
    // that reaches size means the result no longer fit.
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return LongForm(full);
}

std::wstring FinalPath(HANDLE file) {
    constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, kFlags);
    if (size == 0) return {};
    std::wstring path(size, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), size, kFlags);
    if (length == 0 || length >= size) return {};
    path.resize(length);
    return LongForm(path);
}

std::wstring TemporaryPathBeside(const std::wstring& path, int attempt) {
    // The counter is shared by every call in the process and bumped atomically, so two calls in
    // the same tick still differ.
    static LONG counter = 0;
    const DWORD salt = GetCurrentProcessId() * 2654435761u ^ GetTickCount() ^
                       static_cast<DWORD>(InterlockedIncrement(&counter)) * 40503u ^
                       static_cast<DWORD>(attempt);
    wchar_t name[16];
    swprintf(name, sizeof name / sizeof name[0], L"~vt%08lx.tmp", static_cast<unsigned long>(salt));
    // Always 15 characters, for example ~vt0000abcd.tmp; with no backslash in path, npos + 1 wraps
    // to 0 and the name stands alone.
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

}  // namespace vantoul
