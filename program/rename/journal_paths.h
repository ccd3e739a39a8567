// What an undo may trust in a journal, which is a file on disk and may be
// damaged or crafted: the folder must be an absolute folder path, and every
// name must stay inside that folder.
#pragma once

#include <cstddef>
#include <string_view>

namespace norvalex {

// Length of a temporary subfolder's name: twenty hexadecimal digits.
inline constexpr std::size_t kSubfolderNameLength = 20;

// "X:\..." or "\\server\share\...", ending with a backslash.
bool IsJournalFolder(std::u16string_view folder);

// A plain file name, or one leading temporary-subfolder level (twenty
// hexadecimal digits and a backslash) before it. Refused: absolute paths,
// drive names and streams (any ':'), "." and ".." or any component made only
// of dots and spaces (the system strips those), empty components, forward
// slashes, deeper levels.
bool IsSafeJournalName(std::u16string_view name);

}  // namespace norvalex
