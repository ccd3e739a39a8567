#include "folder_identity.h"

#include "long_path.h"

namespace norvalex {

std::optional<FolderIdentity> IdentityOfFolder(const std::wstring& path) {
    HANDLE folder = ::CreateFileW(LongPathForm(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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

}  // namespace norvalex
