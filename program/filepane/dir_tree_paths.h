// The path rules of the directory tree, apart from the window: the default
// start folder, the parts of a path, the target of an in-place folder rename
// and the case-blind name comparison.
#pragma once

#include <string>
#include <vector>

namespace norvalex {

// The start folder when `lastPath` is empty or "\": `systemDrive` + "\",
// else `homeDrive` + "\" (each used when it is not empty), else
// `firstDriveRoot` when there is one. Any other `lastPath` is kept.
std::wstring DefaultStartFolder(const std::wstring& lastPath, const std::wstring& systemDrive,
                                const std::wstring& homeDrive, const std::wstring& firstDriveRoot);

// The non-empty parts of `path` between backslashes: "C:\a\\b\" gives C:, a, b.
std::vector<std::wstring> SplitPathParts(const std::wstring& path);

// The path a folder at `folderPath` (trailing backslashes ignored) gets when
// it is renamed to `newName`: the same parent folder + `newName`. Empty when
// the folder has no parent or `newName` fails IsValidFileName (it would move
// the folder elsewhere, or the system would store another name).
std::wstring RenamedFolderPath(std::wstring folderPath, const std::wstring& newName);

// `a` and `b` equal after both are converted to lower case.
bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b);

}  // namespace norvalex
