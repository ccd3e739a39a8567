/*
 * Keeps the names journal on disk. It picks a default path from the environment. It writes the
 * journal by filling a sibling ".new" file, syncing it and renaming it over the path. It reads the
 * journal back whole and can remove it. Writing and removing both end by syncing the containing
 * folder, so that the rename or the unlink itself reaches the disk.
 */
#include "journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vantoul_command {
namespace {

// Takes everything before the last slash: "a/b/c" gives "a/b", "/x" gives "/" and a bare "x" gives
// ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder and those above it that are missing.
bool MakeFolders(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    // Only a missing parent (ENOENT) is worth making first; "/" and "." have no parent, which also
    // ends the recursion.
    if (errno != ENOENT || folder == "/" || folder == ".") return false;
    return MakeFolders(FolderOf(folder)) && (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
}

bool WriteAllBytes(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // Zero bytes written would loop forever, so it counts as a failure along with errors.
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

std::optional<std::string> DefaultJournalPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/vantoul/names.journal";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::nullopt;
    return std::string(home) + "/.local/state/vantoul/names.journal";
}

bool WriteJournalFile(const std::string& path, const std::string& text) {
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder)) return false;
    // The temporary sits in the same folder, so rename stays on one file system and replaces the
    // path in one step.
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = WriteAllBytes(fd, text) && fsync(fd) == 0;
    // A failure to close, write or rename removes the temporary and leaves any old journal in
    // place.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(folder);
}

std::optional<std::string> ReadJournalFile(const std::string& path, int& error) {
    error = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) error = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

bool RemoveJournalFile(const std::string& path) {
    // A journal that is already absent counts as removed; the folder sync then records the
    // removal.
    return (unlink(path.c_str()) == 0 || errno == ENOENT) && SyncFolder(FolderOf(path));
}

}  // namespace vantoul_command
