// The destination of a file conversion: the new content is written to a
// temporary file beside it, which replaces the destination only once the
// conversion has succeeded, so a failed conversion leaves an existing
// destination as it was and creates none.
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
    // Discards the temporary file unless it was committed.
    ~ReplacementFile();

    // Fails when an existing destination is not a regular file (a folder, a
    // device, a link that leads nowhere), has no write permission for anyone
    // or for this process, or when the temporary file cannot be created. A
    // destination that is a symbolic link keeps its link: the new content
    // replaces the file it leads to. A replaced file's permissions, and its
    // owner where this process may set it, pass to the new content.
    bool Open(const char* destinationPath);

    // Where the new content goes.
    int Fd() const { return temporary_.Get(); }

    // Moves the new content to the replaced file's name (flushing it to the
    // disk first when it replaces an existing file).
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
