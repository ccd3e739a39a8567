// The byte stream under one undo journal: a buffered binary file in the
// program, a byte vector in tests and in the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace norvalex {

class JournalStream {
public:
    virtual ~JournalStream() = default;

    // Returns how many bytes were read; fewer than `size` at the end of the
    // stream or on a read error.
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    // True only when all `size` bytes were accepted.
    virtual bool Write(const void* data, std::size_t size) = 0;
    virtual bool SeekFromStart(std::uint64_t offset) = 0;
    // Positions the stream `distance` bytes before its end; false when the
    // stream is shorter than that.
    virtual bool SeekBeforeEnd(std::uint64_t distance) = 0;
    // The stream's length in bytes.
    virtual std::uint64_t Size() = 0;
    // Makes everything written so far durable (the disk's own cache
    // flushed), so that moves made after it cannot outlive their records.
    virtual bool Sync() = 0;
    // Cuts the stream to `size` bytes and writes on from there: a write that
    // failed half way leaves no part of a record behind.
    virtual bool Truncate(std::uint64_t size) = 0;
    // True once a read ran into the end of the stream (cleared by a seek).
    virtual bool AtEnd() const = 0;
    // Flushes and releases the stream; false when buffered data was lost.
    virtual bool Close() = 0;
};

}  // namespace norvalex
