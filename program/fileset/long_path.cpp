/*
 * Gives a full drive or UNC path of MAX_PATH - 12 units or more the "\\?\" prefix, and returns any
 * other path unchanged.
 */
#include "long_path.h"

#include <windows.h>

#include <algorithm>

namespace norvalex {
namespace {

bool IsSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

bool IsDriveLetter(wchar_t unit) {
    return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z');
}

}  // namespace

std::wstring LongPathForm(std::wstring_view path) {
    constexpr std::size_t kShortEnough = MAX_PATH - 12;
    if (path.size() < kShortEnough) return std::wstring(path);
    std::wstring result;
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && IsSeparator(path[2])) {
        result = L"\\\\?\\";
        result.append(path);
    } else if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
               path[2] != L'?' && path[2] != L'.') {
        result = L"\\\\?\\UNC\\";
        result.append(path.substr(2));
    } else {
        return std::wstring(path);
    }
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result;
}

}  // namespace norvalex
