// A folder as the file system knows it, whatever path leads to it: its
// volume's serial number and its file ID. Two paths that give the same
// identity reach the same folder, through a junction, a symbolic link, or
// (under Wine) a link made on the host, which need not say that it is one.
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

// The same for a folder known to be on the volume whose serial number is
// `volume` (below a folder, reached through no junction or link): only the
// file ID is asked for. Under Wine asking for the volume reads its label,
// which costs more than the rest of a folder's listing.
std::optional<FolderIdentity> IdentityOnVolume(const std::wstring& path, DWORD volume);

}  // namespace norvalex
