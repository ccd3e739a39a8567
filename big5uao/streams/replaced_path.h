// Paths for replacing a file by renaming a temporary file over it: the file
// that a destination name stands for, and a temporary name beside it. Paths
// are given in the long form ("\\?\"), so that a temporary name never fails
// for the length of the folder's path.
#pragma once

#include <windows.h>

#include <string>

namespace vantoul {

// The full path of path in the long form; empty when it cannot be formed.
std::wstring LongFullPath(const wchar_t* path);

// The path of the file that an open handle reaches, after every symbolic
// link on the way, in the long form; empty when the system cannot tell.
std::wstring FinalPath(HANDLE file);

// A name in the folder of path (a long form) that is unlikely to exist; the
// name has the same length whatever path's own name is, and attempt varies it.
std::wstring TemporaryPathBeside(const std::wstring& path, int attempt);

}  // namespace vantoul
