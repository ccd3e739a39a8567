/*
 * Renames one directory entry in place without overwriting anything, after checking by device and
 * inode that the name still refers to the planned entry. MoveNoReplace opens the entry's folder
 * under the root and checks its identity. Move then tries renameat2 with RENAME_NOREPLACE, and for
 * files only falls back to link-then-unlink. Refused turns an errno into Taken or Failed, and
 * IsEntryAt is the bare identity check.
 */
#include "name_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vantoul_command {
namespace {

MoveResult Refused(int code, int& error) {
    error = code;
    // EEXIST and ENOTEMPTY both mean that something already holds the new name.
    return code == EEXIST || code == ENOTEMPTY ? MoveResult::Taken : MoveResult::Failed;
}

MoveResult Move(int dir, const char* from, const char* to, bool isFolder, int& error) {
    if (renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return MoveResult::Done;
    // Only EINVAL or ENOSYS (flag or call unsupported) lead to the fallback; folders cannot be
    // hard-linked, so they stop here.
    if ((errno != EINVAL && errno != ENOSYS) || isFolder) return Refused(errno, error);
    // No RENAME_NOREPLACE here: a link fails when the new name exists.
    if (linkat(dir, from, dir, to, 0) != 0) return Refused(errno, error);
    if (unlinkat(dir, from, 0) != 0) {
        const int code = errno;
        unlinkat(dir, to, 0);  // the old name stays the only one
        return Refused(code, error);
    }
    return MoveResult::Done;
}

}  // namespace

bool IsEntryAt(int rootFd, const std::string& folder, const std::string& name, uint64_t device,
               uint64_t inode) {
    const std::string path = folder == "." ? name : folder + "/" + name;
    struct stat info {};
    return fstatat(rootFd, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           static_cast<uint64_t>(info.st_dev) == device &&
           static_cast<uint64_t>(info.st_ino) == inode;
}

MoveResult MoveNoReplace(int rootFd, const std::string& folder, const std::string& from,
                         const std::string& to, uint64_t device, uint64_t inode, int& error) {
    const int dir = openat(rootFd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = errno;
        // A vanished folder reports Missing, like a vanished entry.
        return errno == ENOENT ? MoveResult::Missing : MoveResult::Failed;
    }
    struct stat info {};
    MoveResult result;
    if (fstatat(dir, from.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        static_cast<uint64_t>(info.st_dev) != device ||
        static_cast<uint64_t>(info.st_ino) != inode) {
        error = ENOENT;
        result = MoveResult::Missing;
    } else {
        result = Move(dir, from.c_str(), to.c_str(), S_ISDIR(info.st_mode), error);
    }
    close(dir);
    return result;
}

}  // namespace vantoul_command
