// Paths of any length for the calls that stop at MAX_PATH: a full path that
// is too long for them is handed over in its "\\?\" form, which the system
// takes as it stands, up to 32,767 units.
#pragma once

#include <string>
#include <string_view>

namespace norvalex {

// `path` itself when it is short enough for every call (below
// MAX_PATH - 12, the limit for a folder that is created), is already in a
// "\\?\" form or is not a full drive or UNC path; else "\\?\C:\..." or
// "\\?\UNC\server\share\...". Forward slashes become backslashes in the long
// form, which the system would not convert.
std::wstring LongPathForm(std::wstring_view path);

}  // namespace norvalex
