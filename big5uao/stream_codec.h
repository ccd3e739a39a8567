// Big5-UAO decoding, Big5 encoding and the repair of UTF-16 text that was
// decoded with the plain Big5 code page, over whole buffers with explicit
// lengths (portable). Zero bytes and zero units are ordinary content here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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
// stands for itself.
Big5Piece DecodeBig5(const uint8_t* in, size_t n, size_t stop, char16_t* out);

// Replaces each of the n units by its g_Big5UnicodeToUnicode entry.
void RepairBig5Decoded(char16_t* text, size_t n);

// Encodes n units into Big5 bytes (room for 2n bytes; out may be the storage of
// in, since no unit's code is longer than the unit). U+0000 becomes a zero
// byte. Returns the bytes written, or nothing when a unit has no Big5 code.
std::optional<size_t> EncodeBig5(const char16_t* in, size_t n, uint8_t* out);

}  // namespace vantoul
