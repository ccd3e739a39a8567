// What an undo may trust in a journal, which is a file on disk and may be
// damaged or crafted: the folder must be an absolute folder path, and every
// name must stay inside that folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvalex {

// Length of a temporary subfolder's name: twenty hexadecimal digits.
inline constexpr std::size_t kSubfolderNameLength = 20;

// Twenty hexadecimal digits: the name of a temporary subfolder.
bool IsSubfolderName(std::u16string_view component);

// "X:\..." or "\\server\share\...", ending with a backslash.
bool IsJournalFolder(std::u16string_view folder);

// A folder in which a batch may run: its journal's folder passes
// IsJournalFolder and fits the reader (at most 32,767 units).
bool IsUndoableFolder(std::u16string_view folder);

// The plain form of a chosen folder path, which names the same folder: "/"
// as "\", the device-namespace forms "\\?\X:\..." and "\\?\UNC\server\..."
// as "X:\..." and "\\server\...", doubled separators as one, and a
// backslash at the end. An empty path stays empty.
std::u16string NormalFolderPath(std::u16string_view path);

// A name that passes IsValidFileName, or one leading temporary-subfolder
// level (twenty hexadecimal digits and a backslash) before such a name, as the
// working journal of a cancelled batch records them. Everything else is
// refused: absolute paths, drive names and streams, "." and "..", names the
// system would store differently (a trailing dot or space), deeper levels.
// The names of a tree's journal come here relative to their own folder, once
// SplitByFolder (file_places.h) has taken that folder's path off them.
bool IsSafeJournalName(std::u16string_view name);

// A sub-folder as a journal names it, relative to the journal's folder:
// empty (the folder itself), or names that pass IsValidFileName joined by
// single backslashes, with none at either end. Never "." or "..", a drive,
// a stream or a leading backslash: it cannot lead outside the folder.
bool IsSafeJournalFolder(std::u16string_view folder);

}  // namespace norvalex
