// Big5-UAO decoding over buffers with explicit lengths (portable): the one
// decoder under both Big5ToUnicode and the stream conversions. Zero bytes are
// ordinary content here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantoul {

// Stands for a two-byte code that the decoder accepts but that has no character.
inline constexpr char16_t kNoCharacter = 0xFFFD;

struct Big5Piece {
    size_t bytes;  // consumed
    size_t units;  // written
};

// Decodes the Big5-UAO characters of in[0..n) that start before stop (stop <= n)
// into out (room for stop units); a two-byte code that starts at stop - 1 takes
// in[stop] as well. A lead byte 81-FE followed by a trail byte 40-FE forms a
// two-byte code (U+FFFD when the code has no character); every other byte
// stands for itself. Reads nothing past in[n - 1].
//
// To decode text that arrives in parts, pass stop = n - 1 until the last part
// (its last byte may lead a code whose trail is still to come) and continue at
// in + bytes.
Big5Piece DecodeBig5(const uint8_t* in, size_t n, size_t stop, char16_t* out);

// DecodeBig5 for parts that start at fixed offsets (blocks read fastest from
// aligned addresses): when firstTrails, in[0] (n >= 1) is the trail byte of a
// code that the previous part ended with (its bytes exceeded its stop), and is
// counted in bytes but not decoded again.
Big5Piece DecodeBig5Part(const uint8_t* in, size_t n, bool firstTrails, size_t stop, char16_t* out);

}  // namespace vantoul
