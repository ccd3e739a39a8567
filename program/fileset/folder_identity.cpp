/*
 * Gives a folder's identity by opening it for attribute reading and querying the open handle,
 * which is closed before the result is judged. IdentityOfFolder takes the volume serial and file
 * index from GetFileInformationByHandle. IdentityOnVolume takes the volume from its caller and
 * asks NtQueryInformationFile only for the 64-bit file ID, split so that both functions build the
 * same tuple.
 */
#include "folder_identity.h"

#include <winternl.h>

#include "long_path.h"

namespace norvalex {
namespace {

HANDLE OpenFolder(const std::wstring& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a directory, and sharing every mode lets it
    // open a folder that others hold open.
    return ::CreateFileW(LongPathForm(path).c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The file ID alone (FileInternalInformation: the file index that
// GetFileInformationByHandle reports too).
constexpr auto kFileInternalInformation = static_cast<FILE_INFORMATION_CLASS>(6);

}  // namespace

std::optional<FolderIdentity> IdentityOfFolder(const std::wstring& path) {
    HANDLE folder = OpenFolder(path);
    if (folder == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(folder, &info) != FALSE;
    ::CloseHandle(folder);
    if (!known) {
        return std::nullopt;
    }
    return FolderIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<FolderIdentity> IdentityOnVolume(const std::wstring& path, DWORD volume) {
    HANDLE folder = OpenFolder(path);
    if (folder == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    LARGE_INTEGER index{};
    IO_STATUS_BLOCK status{};
    const bool known = NT_SUCCESS(
        NtQueryInformationFile(folder, &status, &index, sizeof(index), kFileInternalInformation));
    ::CloseHandle(folder);
    if (!known) {
        return std::nullopt;
    }
    // An index of 0x0000000500000007 gives high 5 and low 7, the same halves that
    // GetFileInformationByHandle reports in nFileIndexHigh and nFileIndexLow.
    return FolderIdentity{volume, static_cast<DWORD>(index.QuadPart >> 32),
                          static_cast<DWORD>(index.QuadPart & 0xFFFFFFFF)};
}

}  // namespace norvalex
