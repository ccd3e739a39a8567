// The Linux side of a file conversion's destination, with the promise of the
// Windows one (../streams/file_conversion_destination.h): whatever fails, an
// existing destination keeps its content and no new one appears, because the
// text goes to a temporary name in the destination's folder and takes the
// destination's name with one rename at the end.
#pragma once

#include <sys/types.h>

#include <string>

#include "fd_io.h"

namespace vantoul {

class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();  // an uncommitted temporary file is removed

    // Fails when an existing destination is not a regular file (a folder, a
    // device, a link that leads nowhere), has no write permission for anyone
    // or for this process, or when the temporary file cannot be created. A
    // destination that is a symbolic link keeps its link: the new content
    // replaces the file it leads to. A replaced file's permissions, and its
    // owner where this process may set it, pass to the new content.
    bool Open(const char* destinationPath);

    // Where the new content goes.
    int Fd() const { return temporary_.Get(); }

    // Renames the temporary file to the destination (after fsync when an
    // older file is replaced).
    bool Commit();

private:
    bool CreateTemporary();
    void Discard();

    std::string replacedPath_;  // the link's target for a link
    std::string temporaryPath_;
    bool replacing_ = false;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    UniqueFd temporary_;
};

}  // namespace vantoul
