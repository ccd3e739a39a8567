#include "stream_buffer.h"

#include <algorithm>
#include <bit>
#include <new>

#include "stream_codec.h"
#include "stream_utf8.h"

namespace vantoul {

// UTF-16LE content is handled as the platform's char16_t units.
static_assert(std::endian::native == std::endian::little);

namespace {

bool IsUtf16Input(StreamKind kind) {
    return kind == StreamKind::Big5Utf16ToUtf16 || kind == StreamKind::Utf16ToBig5;
}

// Decodes n UTF-8 bytes into a fresh block of units; repairs them if asked.
// units: the number decoded.
HeapBlock DecodeUtf8Block(const void* input, size_t n, bool repair, size_t& units) {
    HeapBlock block = AllocateBlock(uint64_t{n} * sizeof(char16_t));
    if (!block) return nullptr;
    auto* text = static_cast<char16_t*>(block.get());
    const std::optional<size_t> decoded =
        DecodeUtf8Strict(static_cast<const uint8_t*>(input), n, text);
    if (!decoded) return nullptr;
    if (repair) RepairBig5Decoded(text, *decoded);
    units = *decoded;
    return block;
}

bool DecodeBig5InPieces(const uint8_t* in, size_t n, StreamSink& sink) {
    HeapBlock piece = AllocateBlock(std::min(n, kBig5PieceBytes) * sizeof(char16_t));
    if (!piece) return false;
    auto* units = static_cast<char16_t*>(piece.get());
    for (size_t done = 0; done < n;) {
        const size_t stop = std::min(n - done, kBig5PieceBytes);
        const Big5Piece decoded = DecodeBig5(in + done, n - done, stop, units);
        if (!sink.Write(units, decoded.units * sizeof(char16_t))) return false;
        done += decoded.bytes;
    }
    return true;
}

}  // namespace

HeapBlock AllocateBlock(uint64_t bytes) {
    if (bytes > SIZE_MAX) return nullptr;
    return HeapBlock(::operator new(bytes == 0 ? 1 : static_cast<size_t>(bytes), std::nothrow));
}

uint64_t InputByteLimit(StreamKind kind, uint32_t count) {
    return IsUtf16Input(kind) ? uint64_t{count} * sizeof(char16_t) : count;
}

bool ConvertStream(StreamKind kind, HeapBlock input, size_t n, StreamSink& sink) {
    if (IsUtf16Input(kind) && n % 2 != 0) return false;  // never drop a byte silently
    auto* bytes = static_cast<uint8_t*>(input.get());
    switch (kind) {
        case StreamKind::Big5ToUtf16:
            return DecodeBig5InPieces(bytes, n, sink);
        case StreamKind::Big5Utf8ToUtf16: {
            size_t units = 0;
            const HeapBlock text = DecodeUtf8Block(bytes, n, true, units);
            return text && sink.Write(text.get(), units * sizeof(char16_t));
        }
        case StreamKind::Big5Utf16ToUtf16:
            RepairBig5Decoded(static_cast<char16_t*>(input.get()), n / 2);
            return sink.Write(bytes, n);
        case StreamKind::Utf8ToBig5: {
            size_t units = 0;
            const HeapBlock text = DecodeUtf8Block(bytes, n, false, units);
            if (!text) return false;
            // Encoded in place: the units' block has the room that the
            // encoder asks for (two bytes a unit).
            auto* textUnits = static_cast<char16_t*>(text.get());
            const std::optional<size_t> encoded =
                EncodeBig5(textUnits, units, reinterpret_cast<uint8_t*>(textUnits));
            return encoded && sink.Write(text.get(), *encoded);
        }
        case StreamKind::Utf16ToBig5: {
            const std::optional<size_t> encoded =
                EncodeBig5(static_cast<const char16_t*>(input.get()), n / 2, bytes);
            return encoded && sink.Write(bytes, *encoded);
        }
    }
    return false;
}

}  // namespace vantoul
