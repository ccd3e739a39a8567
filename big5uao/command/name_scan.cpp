/*
 * Walks a folder tree from an open root descriptor, recording each entry's folder path, raw name,
 * device, inode and whether it is a folder. ScanNames keeps a stack of pending folder paths.
 * ListFolder reads one folder, sorts its entries by name, appends them to the scan and returns its
 * sub-folders. Folders that cannot be opened or listed go into unreadable instead.
 */
#include "name_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vantoul_command {
namespace {

// Lists one folder (fd, taken over) into scan; returns its sub-folders' paths.
std::vector<std::string> ListFolder(int fd, const std::string& folder, Scan& scan) {
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        scan.unreadable.push_back(folder);
        return {};
    }
    std::vector<NameEntry> entries;
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // An entry that vanishes or cannot be stat'ed between readdir and fstatat is left out
        // without notice.
        if (fstatat(dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        entries.push_back({folder, name, static_cast<uint64_t>(info.st_dev),
                           static_cast<uint64_t>(info.st_ino), S_ISDIR(info.st_mode)});
    }
    closedir(dir);
    // The same order on every run, whatever the file system's.
    std::sort(entries.begin(), entries.end(),
              [](const NameEntry& a, const NameEntry& b) { return a.name < b.name; });
    std::vector<std::string> folders;
    for (NameEntry& entry : entries) {
        if (entry.isFolder) folders.push_back(PathOf(folder, entry.name));
        scan.entries.push_back(std::move(entry));
    }
    return folders;
}

}  // namespace

std::string PathOf(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder + "/" + name;
}

Scan ScanNames(int rootFd, bool recursive) {
    Scan scan;
    std::vector<std::string> pending = {"."};
    while (!pending.empty()) {
        const std::string folder = pending.back();
        pending.pop_back();
        // O_NOFOLLOW refuses to open the folder if its last part is a symbolic link.
        const int fd =
            openat(rootFd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            scan.unreadable.push_back(folder);
            continue;
        }
        std::vector<std::string> folders = ListFolder(fd, folder, scan);
        // Sub-folders are pushed in reverse so the stack pops them in name order: of a, b and c, a
        // is listed first.
        if (recursive) pending.insert(pending.end(), folders.rbegin(), folders.rend());
    }
    return scan;
}

}  // namespace vantoul_command
