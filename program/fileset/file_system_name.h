// Names as the file system compares them: letter case folded unit for unit,
// as FileSystemUpperCase gives it.
#pragma once

#include <cstdint>
#include <string_view>

namespace norvalex {

// Whether the file system takes `a` and `b` for the same name.
bool SameFileSystemName(std::u16string_view a, std::u16string_view b);

// A hash of the name the file system sees: equal for names that
// SameFileSystemName takes for the same.
std::uint64_t FileSystemNameHash(std::u16string_view name);

}  // namespace norvalex
