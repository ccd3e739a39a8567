#include "file_conversion_destination.h"

#include <cwchar>

namespace vantoul {
namespace {

constexpr int kNameAttempts = 64;

// A name beside the destination that is unlikely to exist: the destination's
// name followed by ".~vt" and eight hexadecimal digits.
std::wstring TemporaryName(const std::wstring& destination, int attempt) {
    static LONG counter = 0;
    const DWORD salt = GetCurrentProcessId() * 2654435761u ^ GetTickCount() ^
                       static_cast<DWORD>(InterlockedIncrement(&counter)) * 40503u ^
                       static_cast<DWORD>(attempt);
    wchar_t suffix[16];
    swprintf(suffix, sizeof suffix / sizeof suffix[0], L".~vt%08lx",
             static_cast<unsigned long>(salt));
    return destination + suffix;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Open(const wchar_t* destinationPath) {
    if (destinationPath == nullptr || *destinationPath == 0) return false;
    destinationPath_ = destinationPath;
    // A read-only file is never replaced, whoever the caller is (an
    // administrator's process may otherwise open it for writing).
    const DWORD attributes = GetFileAttributesW(destinationPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    destination_.Reset(CreateFileW(destinationPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!destination_.IsOpen() && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    return CreateTemporary();
}

bool ReplacementFile::CreateTemporary() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryPath_ = TemporaryName(destinationPath_, attempt);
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
        !MoveFileExW(temporaryPath_.c_str(), destinationPath_.c_str(),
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
