#include "fd_io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vantoul {
namespace {

// Linux moves at most about 2 GiB in one call.
constexpr uint64_t kMaxPiece = uint64_t{1} << 30;

}  // namespace

std::optional<size_t> ReadUpTo(int fd, void* buffer, uint64_t limit) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t total = 0;
    while (total < limit) {
        const ssize_t got = read(fd, bytes + total, std::min(limit - total, kMaxPiece));
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;  // end of the data
        total += static_cast<size_t>(got);
    }
    return total;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, bytes + done, std::min<uint64_t>(size - done, kMaxPiece));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool UniqueFd::Close() {
    if (!IsOpen()) return true;
    // A close cut short by a signal has still closed the descriptor on Linux.
    const bool closed = close(fd_) == 0 || errno == EINTR;
    fd_ = -1;
    return closed;
}

}  // namespace vantoul
