/*
 * Splits whole-content reads and writes on handles into loops of ReadFile and WriteFile calls of
 * at most a gigabyte each, and closes handles through FileHandle.
 */
#include "stream_file_io.h"

#include <algorithm>

namespace vantoul {
namespace {

// 1 GiB fits the DWORD count that ReadFile and WriteFile take.
constexpr uint64_t kMaxPiece = 1u << 30;

}  // namespace

std::optional<size_t> ReadUpTo(HANDLE file, void* buffer, uint64_t limit) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t total = 0;
    while (total < limit) {
        const DWORD want = static_cast<DWORD>(std::min(limit - total, kMaxPiece));
        DWORD got = 0;
        if (!ReadFile(file, bytes + total, want, &got, nullptr)) return std::nullopt;
        // A successful read of zero bytes marks the end of a file, so shorter data returns what
        // was read.
        if (got == 0) break;  // end of the data
        total += got;
    }
    return total;
}

bool WriteAll(HANDLE file, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const DWORD want = static_cast<DWORD>(std::min<uint64_t>(size - done, kMaxPiece));
        DWORD written = 0;
        // A write of zero bytes would repeat forever, so it counts as failure.
        if (!WriteFile(file, bytes + done, want, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool FileHandle::Close() {
    if (!IsOpen()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    // The handle is dropped even when closing fails, so the destructor never closes it a second
    // time.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

}  // namespace vantoul
