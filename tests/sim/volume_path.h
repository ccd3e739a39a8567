// A path of the in-memory volume taken apart: its root and the names under
// it. Names are taken literally, as the "\\?\" form hands them to the
// system: no '/' for '\', no "." or ".." resolved, trailing dots and spaces
// and device names like "aux" kept. What NTFS itself cannot store is
// refused: an empty name, "." and "..", the units below 0x20 and
// \ / : * ? " < > | (kInvalidName), and a name over 255 units or a path
// over 32,767 (kPathTooLong).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvalex::sim {

inline constexpr std::size_t kMaxPathUnits = 32767;
inline constexpr std::size_t kMaxNameUnits = 255;

struct VolumePath {
    // "X:" or "\\server\share", as written; the volume folds its case.
    std::u16string root;
    // From the root down; none for the root itself.
    std::vector<std::u16string> names;

    // "X:\a\b", the root alone "X:\".
    std::u16string Text() const;
};

// fs_error::kNone, or why `name` cannot be stored.
std::uint32_t CheckName(std::u16string_view name);

// Takes `path` apart: "X:\...", "\\server\share\...", either after "\\?\"
// ("\\?\UNC\server\share\..." for the second), "\..." on the root of
// `current`, or a path relative to the folder `current` (when there is
// none, relative paths are not found). One trailing '\' is allowed (a
// folder's path); "X:" alone and "X:name" are refused.
std::uint32_t ParseVolumePath(std::u16string_view path, const VolumePath* current, VolumePath& out);

}  // namespace norvalex::sim
