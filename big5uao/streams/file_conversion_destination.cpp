#include "file_conversion_destination.h"

#include "replaced_path.h"

namespace vantoul {
namespace {

constexpr int kNameAttempts = 64;

// Attributes of a file that a conversion never replaces: Windows itself
// refuses to recreate a hidden or system file as a normal one, and a
// read-only file is refused whoever the caller is (an administrator's process
// could otherwise open it for writing).
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const wchar_t* destinationPath) {
    if (destinationPath == nullptr || *destinationPath == 0) return false;
    // The name's own attributes: for a symbolic link, the link's.
    const DWORD nameAttributes = GetFileAttributesW(destinationPath);
    if (nameAttributes != INVALID_FILE_ATTRIBUTES && (nameAttributes & kKeptAttributes)) {
        return false;
    }
    const HANDLE existing = CreateFileW(destinationPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD openError = GetLastError();
    destination_.Reset(existing);
    if (destination_.IsOpen()) {
        if (!OpenExisting(destinationPath, nameAttributes)) return false;
    } else {
        // Only a name that nothing holds is free for a new file; a link whose
        // target is missing has attributes of its own and is kept.
        if (openError != ERROR_FILE_NOT_FOUND || nameAttributes != INVALID_FILE_ATTRIBUTES) {
            return false;
        }
        replacedPath_ = LongFullPath(destinationPath);
    }
    return !replacedPath_.empty() && CreateTemporary();
}

bool ReplacementFile::OpenExisting(const wchar_t* destinationPath, DWORD nameAttributes) {
    // The file reached, through any link: its attributes count too.
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(destination_.Get(), &info) ||
        (info.dwFileAttributes & (kKeptAttributes | FILE_ATTRIBUTE_DIRECTORY))) {
        return false;
    }
    // Renaming over a link would replace the link itself, so the new content
    // replaces the file it leads to. Where the system cannot name that file,
    // only a name that is no link may be replaced directly.
    replacedPath_ = FinalPath(destination_.Get());
    if (replacedPath_.empty() && !(nameAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        replacedPath_ = LongFullPath(destinationPath);
    }
    return !replacedPath_.empty();
}

bool ReplacementFile::CreateTemporary() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryPath_ = TemporaryPathBeside(replacedPath_, attempt);
        temporary_.Reset(CreateFileW(temporaryPath_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (temporary_.IsOpen()) return true;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    temporaryPath_.clear();
    return false;
}

bool ReplacementFile::Commit() {
    if (!temporary_.IsOpen()) return false;
    // When an existing file is replaced, the new content reaches the disk
    // before the old name is given to it, so that a crash cannot leave an
    // empty file where the old one was. A new file has nothing to protect.
    const bool replacing = destination_.IsOpen();
    const bool flushed = !replacing || FlushFileBuffers(temporary_.Get()) != 0;
    const bool closed = temporary_.Close();
    destination_.Close();
    if (!flushed || !closed ||
        !MoveFileExW(temporaryPath_.c_str(), replacedPath_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Discard();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void ReplacementFile::Discard() {
    temporary_.Close();
    if (!temporaryPath_.empty()) DeleteFileW(temporaryPath_.c_str());
    temporaryPath_.clear();
}

}  // namespace vantoul
