#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vantoul {
namespace {

constexpr int kNameAttempts = 64;

// A name in the folder of path that is unlikely to exist; it has the same
// length whatever path's own name is (a name as long as names may be still
// gets a temporary file), and attempt varies it.
std::string TemporaryPathBeside(const std::string& path, int attempt) {
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const unsigned salt = static_cast<unsigned>(getpid()) * 2654435761u ^
                          static_cast<unsigned>(now.tv_nsec) ^ ++counter * 40503u ^
                          static_cast<unsigned>(attempt);
    char name[32];
    std::snprintf(name, sizeof name, ".~vt%08x.tmp", salt);
    const size_t slash = path.find_last_of('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const char* destinationPath) {
    if (destinationPath == nullptr || *destinationPath == 0) return false;
    struct stat link {};
    if (lstat(destinationPath, &link) != 0) {
        // Only a name that nothing holds is free for a new file.
        if (errno != ENOENT) return false;
        replacedPath_ = destinationPath;
        return CreateTemporary();
    }
    // Renaming over a link would replace the link itself, so the new content
    // replaces the file it leads to.
    if (S_ISLNK(link.st_mode)) {
        char* target = realpath(destinationPath, nullptr);
        if (target == nullptr) return false;
        replacedPath_ = target;
        std::free(target);
    } else {
        replacedPath_ = destinationPath;
    }
    struct stat file {};
    if (stat(replacedPath_.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
    // A file that nobody may write is kept whoever the caller is (root too).
    if ((file.st_mode & 0222) == 0 || access(replacedPath_.c_str(), W_OK) != 0) return false;
    replacing_ = true;
    mode_ = file.st_mode & 07777;
    owner_ = file.st_uid;
    group_ = file.st_gid;
    return CreateTemporary();
}

bool ReplacementFile::CreateTemporary() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryPath_ = TemporaryPathBeside(replacedPath_, attempt);
        temporary_.Reset(
            open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (temporary_.IsOpen()) {
            if (replacing_) {
                // Another owner is kept where this process may give it
                // (root); elsewhere the new content stays the caller's, with
                // the replaced file's permissions all the same.
                static_cast<void>(fchown(temporary_.Get(), owner_, group_) == 0);
                if (fchmod(temporary_.Get(), mode_) != 0) break;
            }
            return true;
        }
        if (errno != EEXIST) break;
    }
    Discard();
    return false;
}

bool ReplacementFile::Commit() {
    // fsync first where an older file is replaced: a rename that reached the
    // disk before the data could leave an empty file after a crash, where
    // the older one was whole. A new file has nothing to lose.
    const bool written = temporary_.IsOpen() && (!replacing_ || fsync(temporary_.Get()) == 0);
    if (temporary_.Close() && written &&
        rename(temporaryPath_.c_str(), replacedPath_.c_str()) == 0) {
        temporaryPath_.clear();
        return true;
    }
    Discard();
    return false;
}

void ReplacementFile::Discard() {
    temporary_.Close();
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

}  // namespace vantoul
