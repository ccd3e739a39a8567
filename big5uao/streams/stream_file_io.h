// Whole-content reads and writes on Win32 file handles, in pieces that the
// 32-bit counts of ReadFile and WriteFile can express.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "stream_buffer.h"

namespace vantoul {

// Reads from the current position until limit bytes or the end of the data;
// returns the bytes read, nothing when a read fails.
std::optional<size_t> ReadUpTo(HANDLE file, void* buffer, uint64_t limit);

// Writes all size bytes at the current position.
bool WriteAll(HANDLE file, const void* data, size_t size);

// A file handle as the source or the sink of a stream conversion.
class HandleSource : public StreamSource {
public:
    explicit HandleSource(HANDLE file) : file_(file) {}
    std::optional<size_t> Read(void* buffer, uint64_t limit) override {
        return ReadUpTo(file_, buffer, limit);
    }

private:
    HANDLE file_;
};

class HandleSink : public StreamSink {
public:
    explicit HandleSink(HANDLE file) : file_(file) {}
    bool Write(const void* data, size_t size) override { return WriteAll(file_, data, size); }

private:
    HANDLE file_;
};

// Closes a handle when it goes out of scope.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    // False when closing reported an error (for a written file: data may be lost).
    bool Close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace vantoul
