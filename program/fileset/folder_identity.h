// A folder as the file system knows it, whatever path leads to it: its
// volume's serial number and its file ID. Two paths that give the same
// identity reach the same folder, through a junction, a symbolic link, or
// (under Wine) a link made on the host, which looks like a plain folder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <tuple>

namespace norvalex {

using FolderIdentity = std::tuple<DWORD, DWORD, DWORD>;

// Nothing when the folder cannot be opened or does not tell. `path` may be of
// any length.
std::optional<FolderIdentity> IdentityOfFolder(const std::wstring& path);

}  // namespace norvalex
