// The destination of a file conversion: the new content is written to a
// temporary file beside it, which replaces the destination only once the
// conversion has succeeded, so a failed conversion leaves an existing
// destination as it was and creates none.
#pragma once

#include <windows.h>

#include <string>

#include "stream_file_io.h"

namespace vantoul {

class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Discards the temporary file unless it was committed.
    ~ReplacementFile();

    // Fails when an existing destination is read-only, hidden or system, or
    // cannot be opened for writing (a folder, a link that leads nowhere, a
    // file in use, the source included), or when the temporary file cannot be
    // created. A destination that is a symbolic link keeps its link: the new
    // content replaces the file it leads to. An existing destination stays
    // open, unshared, until Commit.
    bool Open(const wchar_t* destinationPath);

    // Where the new content goes.
    HANDLE Handle() const { return temporary_.Get(); }

    // Moves the new content to the replaced file's name (flushing it to the
    // disk first when it replaces an existing file).
    bool Commit();

private:
    bool OpenExisting(const wchar_t* destinationPath, DWORD nameAttributes);
    bool CreateTemporary();
    void Discard();

    std::wstring replacedPath_;  // long form; the link's target for a link
    std::wstring temporaryPath_;
    FileHandle destination_;
    FileHandle temporary_;
};

}  // namespace vantoul
