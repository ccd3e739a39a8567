/*
 * Builds FolderNames over the process's Win32 file system.
 */
#include "file_system_win.h"
#include "restore_moves.h"

namespace norvalex {

FolderNames::FolderNames(const std::u16string& base, ListingPace* pace)
    : FolderNames(SystemFileSystem(), base, pace) {}

}  // namespace norvalex
