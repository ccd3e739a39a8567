// Whole-content reads and writes on file descriptors, and descriptors as the
// sources and sinks of stream conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "stream_buffer.h"

namespace vantoul {

// Reads from the current position until limit bytes or the end of the data
// (reads cut short by signals are taken up again); the bytes read, nothing
// when a read fails.
std::optional<size_t> ReadUpTo(int fd, void* buffer, uint64_t limit);

// Writes all size bytes at the current position.
bool WriteAll(int fd, const void* data, size_t size);

class FdSource : public StreamSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::optional<size_t> Read(void* buffer, uint64_t limit) override {
        return ReadUpTo(fd_, buffer, limit);
    }

private:
    int fd_;
};

class FdSink : public StreamSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool Write(const void* data, size_t size) override { return WriteAll(fd_, data, size); }

private:
    int fd_;
};

// Closes a descriptor when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Close(); }

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // False when closing reported an error (for a written file: data may be lost).
    bool Close();

private:
    int fd_ = -1;
};

}  // namespace vantoul
