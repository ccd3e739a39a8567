// The five stream conversions over one whole input buffer (portable); the
// Windows stream functions read into such a buffer, convert and write it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "stream_lenience.h"

namespace vantoul {

enum class StreamKind {
    Big5ToUtf16,       // Big5-UAO bytes -> UTF-16LE
    Big5Utf8ToUtf16,   // UTF-8 -> UTF-16LE, repaired
    Big5Utf16ToUtf16,  // UTF-16LE -> UTF-16LE, repaired
    Utf8ToBig5,        // UTF-8 -> Big5
    Utf16ToBig5,       // UTF-16LE -> Big5
    // UTF-8 output, beside the library's own UTF-16LE (the Linux library's):
    Big5ToUtf8,       // Big5-UAO bytes -> UTF-8
    Big5Utf8ToUtf8,   // UTF-8 -> UTF-8, repaired
    Big5Utf16ToUtf8,  // UTF-16LE -> UTF-8, repaired
};

// The kind that converts the same input to UTF-8 instead of UTF-16LE; kinds
// with Big5 output stay as they are.
StreamKind WithUtf8Output(StreamKind kind);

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

// Size of the pieces in which Big5 text is read, decoded and handed on: each
// piece is one large read and one large write (whose fixed cost, a system call
// and under Wine more, is spread over half a megabyte), while the output (twice
// the piece) still stays in the processor's cache until it is written; memory
// grows by a fixed amount, not twice the text. Measured on 64 MB: 4 MB pieces
// took twice the processor time of these, 1 MB ones a sixth more.
inline constexpr size_t kBig5PieceBytes = size_t{1} << 19;

// Receives converted bytes in order, in one or more pieces.
class StreamSink {
public:
    virtual bool Write(const void* data, size_t size) = 0;

protected:
    ~StreamSink() = default;
};

// Gives the bytes to convert in order (a file from its current position).
class StreamSource {
public:
    // Reads until limit bytes or the end of the data; the bytes read, nothing
    // when a read fails.
    virtual std::optional<size_t> Read(void* buffer, uint64_t limit) = 0;

protected:
    ~StreamSource() = default;
};

// Decodes Big5-UAO text a piece at a time and hands each piece on as UTF-16LE
// or UTF-8.
class Big5PieceDecoder {
public:
    // pieceBytes: the most bytes that one piece will have (stop <= pieceBytes).
    Big5PieceDecoder(size_t pieceBytes, bool utf8, Lenience* lenience);
    // False when the memory for a piece could not be had.
    bool Ready() const { return units_ && (!utf8_ || bytes_); }
    // Decodes the characters of in[0..n) that start before stop, as
    // DecodeBig5 does, and writes them to sink. Returns the bytes consumed,
    // nothing when the sink failed.
    std::optional<size_t> Decode(const uint8_t* in, size_t n, size_t stop, StreamSink& sink);

private:
    bool utf8_;
    Lenience* lenience_;
    HeapBlock units_;
    HeapBlock bytes_;
};

// Converts the n bytes at the start of input (taken over; it may be reused for
// the output) and hands the result to sink. False on memory shortage, on
// ill-formed UTF-8, an odd number of UTF-16 bytes or a character without a
// Big5 code (the sink then receives nothing), or when the sink fails. Only
// content that cannot fail to convert (Big5-UAO) is handed on in pieces.
bool ConvertStream(StreamKind kind, HeapBlock input, size_t n, StreamSink& sink,
                   Lenience* lenience = nullptr);

}  // namespace vantoul
