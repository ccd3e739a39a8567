// Whole-file reads and writes on real files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvalex::test {

// The file's bytes; nothing when it does not exist or cannot be opened for
// reading (others may hold it open for reading and writing).
std::optional<std::string> ReadBytes(const std::wstring& path);

// Creates or empties the file and writes `bytes`; false when that fails.
[[nodiscard]] bool WriteBytes(const std::wstring& path, std::string_view bytes);

// True for an existing file or folder.
bool FileExists(const std::wstring& path);

}  // namespace norvalex::test
