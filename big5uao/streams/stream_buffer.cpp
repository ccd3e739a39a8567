/*
 * Runs each StreamKind over one input block that the caller hands over. Big5-UAO input is decoded
 * in pieces through Big5PieceDecoder. UTF-8 input is decoded into a new block of units, and UTF-16
 * input is used in place. Units may then be repaired, encoded to Big5 in place or turned into
 * UTF-8 through a scratch block. The sink sees output only once a whole conversion has succeeded,
 * except for Big5 input, which cannot fail and is written piece by piece.
 */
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
    return kind == StreamKind::Big5Utf16ToUtf16 || kind == StreamKind::Utf16ToBig5 ||
           kind == StreamKind::Big5Utf16ToUtf8;
}

bool IsUtf8Output(StreamKind kind) {
    return kind == StreamKind::Big5ToUtf8 || kind == StreamKind::Big5Utf8ToUtf8 ||
           kind == StreamKind::Big5Utf16ToUtf8;
}

// Decodes n UTF-8 bytes into a fresh block of units; repairs them if asked.
// units: the number decoded.
HeapBlock DecodeUtf8Block(const void* input, size_t n, bool repair, size_t& units,
                          Lenience* lenience) {
    // Each UTF-8 byte yields at most one unit, since a four-byte sequence gives two, so n units
    // always suffice.
    HeapBlock block = AllocateBlock(uint64_t{n} * sizeof(char16_t));
    if (!block) return nullptr;
    auto* text = static_cast<char16_t*>(block.get());
    const auto* bytes = static_cast<const uint8_t*>(input);
    std::optional<size_t> decoded = DecodeUtf8Strict(bytes, n, text);
    // Lenient decoding starts over from the first byte and writes over whatever the strict pass
    // left in text.
    if (!decoded && lenience) decoded = DecodeUtf8Lenient(bytes, n, text, *lenience);
    if (!decoded) return nullptr;
    // Repair is asked for only by the Big5Utf8 kinds; Utf8ToBig5 decodes without it.
    if (repair) RepairBig5Decoded(text, *decoded);
    units = *decoded;
    return block;
}

// Hands n units on as UTF-16LE, or as UTF-8 through scratch (room for 3n
// bytes) when utf8.
bool WriteUnits(const char16_t* units, size_t n, bool utf8, uint8_t* scratch, StreamSink& sink,
                Lenience* lenience) {
    // UTF-16LE output is the units' own bytes, with no scratch space needed.
    if (!utf8) return sink.Write(units, n * sizeof(char16_t));
    const std::optional<size_t> bytes = EncodeUtf8(units, n, scratch, lenience);
    // A failed encoding, for example an unpaired surrogate without lenience, stops before anything
    // reaches the sink.
    return bytes && sink.Write(scratch, *bytes);
}

// Units handed on as UTF-8 need a block of their own for the bytes.
bool WriteUnitBlock(HeapBlock units, size_t n, bool utf8, StreamSink& sink, Lenience* lenience) {
    // Three bytes a unit is the most UTF-8 needs: a BMP unit takes up to three, and a surrogate
    // pair takes four for two units.
    HeapBlock bytes = utf8 ? AllocateBlock(uint64_t{n} * 3) : nullptr;
    if (utf8 && !bytes) return false;
    return WriteUnits(static_cast<const char16_t*>(units.get()), n, utf8,
                      static_cast<uint8_t*>(bytes.get()), sink, lenience);
}

// The strict encoder writes over units in its own storage before it may fail
// on a later one, so leaving out goes its own way from the start.
std::optional<size_t> EncodeBig5Units(const char16_t* in, size_t n, uint8_t* out,
                                      Lenience* lenience) {
    if (lenience) return EncodeBig5Lenient(in, n, out, *lenience);
    return EncodeBig5(in, n, out);
}

bool DecodeBig5InPieces(const uint8_t* in, size_t n, bool utf8, StreamSink& sink,
                        Lenience* lenience) {
    // Sized to the smaller of n and a piece, so short input does not take half a megabyte.
    Big5PieceDecoder decoder(std::min(n, kBig5PieceBytes), utf8, lenience);
    if (!decoder.Ready()) return false;
    for (size_t done = 0; done < n;) {
        // A character starting just before the stop may take its trail byte from beyond it, which
        // is why n - done is passed as well; consumed is therefore at least one for any nonempty
        // rest, and the loop advances.
        const std::optional<size_t> consumed =
            decoder.Decode(in + done, n - done, std::min(n - done, kBig5PieceBytes), sink);
        if (!consumed) return false;
        done += *consumed;
    }
    return true;
}

}  // namespace

Big5PieceDecoder::Big5PieceDecoder(size_t pieceBytes, bool utf8, Lenience* lenience)
    : utf8_(utf8),
      lenience_(lenience),
      units_(AllocateBlock(uint64_t{pieceBytes} * sizeof(char16_t))),
      bytes_(utf8 ? AllocateBlock(uint64_t{pieceBytes} * 3) : nullptr) {}

std::optional<size_t> Big5PieceDecoder::Decode(const uint8_t* in, size_t n, size_t stop,
                                               StreamSink& sink) {
    auto* units = static_cast<char16_t*>(units_.get());
    const Big5Piece decoded = DecodeBig5(in, n, stop, units);
    // U+FFFD from an uncoded two-byte sequence is removed only with lenience; otherwise it is
    // written as it is.
    const size_t kept =
        lenience_ ? DropNoCharacter(units, decoded.units, *lenience_) : decoded.units;
    if (!WriteUnits(units, kept, utf8_, static_cast<uint8_t*>(bytes_.get()), sink, lenience_)) {
        return std::nullopt;
    }
    return decoded.bytes;
}

HeapBlock AllocateBlock(uint64_t bytes) {
    // On a 32-bit build a size above SIZE_MAX would be truncated, so it is refused as a memory
    // shortage.
    if (bytes > SIZE_MAX) return nullptr;
    return HeapBlock(::operator new(bytes == 0 ? 1 : static_cast<size_t>(bytes), std::nothrow));
}

uint64_t InputByteLimit(StreamKind kind, uint32_t count) {
    // For example, count 100 with UTF-16 input allows 200 bytes.
    return IsUtf16Input(kind) ? uint64_t{count} * sizeof(char16_t) : count;
}

StreamKind WithUtf8Output(StreamKind kind) {
    switch (kind) {
        case StreamKind::Big5ToUtf16:
            return StreamKind::Big5ToUtf8;
        case StreamKind::Big5Utf8ToUtf16:
            return StreamKind::Big5Utf8ToUtf8;
        case StreamKind::Big5Utf16ToUtf16:
            return StreamKind::Big5Utf16ToUtf8;
        default:
            return kind;
    }
}

bool ConvertStream(StreamKind kind, HeapBlock input, size_t n, StreamSink& sink,
                   Lenience* lenience) {
    if (IsUtf16Input(kind) && n % 2 != 0) {  // never drop a byte silently
        if (!lenience) return false;
        // The final odd byte is left out and counted as one drop.
        --n;
        ++lenience->dropped;
    }
    const bool utf8 = IsUtf8Output(kind);
    auto* bytes = static_cast<uint8_t*>(input.get());
    switch (kind) {
        case StreamKind::Big5ToUtf16:
        case StreamKind::Big5ToUtf8:
            return DecodeBig5InPieces(bytes, n, utf8, sink, lenience);
        case StreamKind::Big5Utf8ToUtf16:
        case StreamKind::Big5Utf8ToUtf8: {
            size_t units = 0;
            HeapBlock text = DecodeUtf8Block(bytes, n, true, units, lenience);
            return text && WriteUnitBlock(std::move(text), units, utf8, sink, lenience);
        }
        case StreamKind::Big5Utf16ToUtf16:
        case StreamKind::Big5Utf16ToUtf8:
            // Repaired in the input block itself, which is then passed on as the units to write.
            RepairBig5Decoded(static_cast<char16_t*>(input.get()), n / 2);
            return WriteUnitBlock(std::move(input), n / 2, utf8, sink, lenience);
        case StreamKind::Utf8ToBig5: {
            size_t units = 0;
            const HeapBlock text = DecodeUtf8Block(bytes, n, false, units, lenience);
            if (!text) return false;
            // Encoded in place: the units' block has the room that the
            // encoder asks for (two bytes a unit).
            auto* textUnits = static_cast<char16_t*>(text.get());
            auto* encodedBytes = reinterpret_cast<uint8_t*>(textUnits);
            const std::optional<size_t> encoded =
                EncodeBig5Units(textUnits, units, encodedBytes, lenience);
            return encoded && sink.Write(text.get(), *encoded);
        }
        case StreamKind::Utf16ToBig5: {
            const auto* units = static_cast<const char16_t*>(input.get());
            // The Big5 bytes go back into the input block; a unit takes two bytes, the same as its
            // UTF-16 form, so output never passes the unit being read.
            const std::optional<size_t> encoded = EncodeBig5Units(units, n / 2, bytes, lenience);
            return encoded && sink.Write(bytes, *encoded);
        }
    }
    // Reached only for a value outside the enumeration.
    return false;
}

}  // namespace vantoul
