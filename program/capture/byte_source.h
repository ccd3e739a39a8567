// A file's bytes as the capture-time readers see them, and the reader that
// checks every offset and length against the file's size and a budget of
// bytes per file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace norvalex {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads exactly `size` bytes at `offset` (within Size()) into `out`;
    // false when the source cannot.
    virtual bool ReadAt(uint64_t offset, uint8_t* out, size_t size) = 0;
};

// At most this many bytes are read of one file, however it is built.
inline constexpr size_t kReadBudget = 256 * 1024;

class BoundedReader {
public:
    explicit BoundedReader(ByteSource& source) : source_(source), size_(source.Size()) {}

    uint64_t Size() const { return size_; }
    size_t Used() const { return used_; }
    // False, reading nothing, when the range leaves the file or the budget.
    bool Read(uint64_t offset, size_t size, uint8_t* out);
    bool ReadBlock(uint64_t offset, size_t size, std::vector<uint8_t>& out);

private:
    ByteSource& source_;
    uint64_t size_;
    size_t used_ = 0;
};

// A source over bytes in memory (tests, the fuzzer).
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, uint8_t* out, size_t size) override;
    // Every byte handed out, summed.
    size_t BytesRead() const { return read_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t read_ = 0;
};

// Numbers stored in a given byte order.
inline uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
inline uint64_t Be64(const uint8_t* p) {
    return static_cast<uint64_t>(Be32(p)) << 32 | Be32(p + 4);
}
inline uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[0];
}

}  // namespace norvalex
