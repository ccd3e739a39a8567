// The five stream conversions over one whole input buffer (portable); the
// Windows stream functions read into such a buffer, convert and write it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace vantoul {

enum class StreamKind {
    Big5ToUtf16,       // Big5-UAO bytes -> UTF-16LE
    Big5Utf8ToUtf16,   // UTF-8 -> UTF-16LE, repaired
    Big5Utf16ToUtf16,  // UTF-16LE -> UTF-16LE, repaired
    Utf8ToBig5,        // UTF-8 -> Big5
    Utf16ToBig5,       // UTF-16LE -> Big5
};

// Raw heap memory for one call, taken without throwing; the conversions place
// their UTF-16 units or bytes in it.
struct HeapRelease {
    void operator()(void* p) const { ::operator delete(p); }
};
using HeapBlock = std::unique_ptr<void, HeapRelease>;

// Empty on memory shortage. Always at least one byte, so empty content still
// has a block.
HeapBlock AllocateBlock(uint64_t bytes);

// The stream functions' count is bytes, or UTF-16 units for UTF-16 input.
uint64_t InputByteLimit(StreamKind kind, uint32_t count);

struct StreamOutput {
    HeapBlock block;
    size_t size = 0;  // bytes
};

// Converts the n bytes at the start of input (taken over; it may be reused for
// the output). Nothing on failure: memory shortage, ill-formed UTF-8, an odd
// number of UTF-16 bytes, or a character without a Big5 code.
std::optional<StreamOutput> ConvertStream(StreamKind kind, HeapBlock input, size_t n);

}  // namespace vantoul
