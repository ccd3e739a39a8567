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

    // Fails when an existing destination is read-only or cannot be opened for
    // writing (a folder, or in use, the source included) or when the
    // temporary file cannot be created. An existing destination stays open,
    // unshared, until Commit.
    bool Open(const wchar_t* destinationPath);

    // Where the new content goes.
    HANDLE Handle() const { return temporary_.Get(); }

    // Moves the new content to the destination's name (flushing it to the
    // disk first when it replaces an existing file).
    bool Commit();

private:
    bool CreateTemporary();
    void Discard();

    std::wstring destinationPath_;
    std::wstring temporaryPath_;
    FileHandle destination_;
    FileHandle temporary_;
};

}  // namespace vantoul
