// Paths a program of ours starts from: its own file, and a path typed by the
// user made absolute before the current directory becomes the program's
// folder.
#pragma once

#include <string>

namespace norvalex {

// The running program's full path.
std::wstring ModulePath();

// `path` made absolute against the current directory; unchanged when the
// system cannot resolve it.
std::wstring FullPath(const std::wstring& path);

}  // namespace norvalex
