/*
 * Opens files with fixed access and sharing, and reads or sets the file pointer, so tests get
 * handles set up as a caller's would be. OpenForReading shares with other readers, while both
 * writing opens share nothing.
 */
#include "stream_test_files.h"

namespace big5uao_streams_test {

HANDLE OpenForReading(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenForWriting(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenWriteOnly(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A zero move relative to FILE_CURRENT reports the current position. If the call fails, now stays
// zero.
uint64_t Position(HANDLE file) {
    LARGE_INTEGER zero{}, now{};
    SetFilePointerEx(file, zero, &now, FILE_CURRENT);
    return static_cast<uint64_t>(now.QuadPart);
}

bool MoveTo(HANDLE file, uint64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

}  // namespace big5uao_streams_test
