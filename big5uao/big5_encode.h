// Big5 encoding of UTF-16 units over buffers with explicit lengths (portable),
// by the fastest path that the processor offers (big5_decoder_path.h): under
// UnicodeToBig5 and the stream conversions. Also what the paths share: the
// code of one unit and the store of one code, with no branch on its length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "big5_decoder_path.h"
#include "big5_word_table.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vantoul {

// Encodes n units into Big5 bytes (room for 2n bytes, of which those past the
// result may be written over; out may be the storage of in, since no unit's
// code is longer than the unit). U+0000 becomes a zero byte. Returns the bytes
// of the result, or nothing when a unit has no Big5 code.
std::optional<size_t> EncodeBig5(const char16_t* in, size_t n, uint8_t* out);

// EncodeBig5 as the function of one path, for comparing the paths.
using EncodeBig5Function = std::optional<size_t> (*)(const char16_t* in, size_t n, uint8_t* out);
EncodeBig5Function EncodeBig5Of(DecoderPath path);

std::optional<size_t> EncodeBig5Portable(const char16_t* in, size_t n, uint8_t* out);
#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> EncodeBig5Sse2(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> EncodeBig5Avx2(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> EncodeBig5Avx512(const char16_t* in, size_t n, uint8_t* out);
#endif

// What the vector paths leave to plain code: in[i..n) encoded after the o
// bytes already in out, exactly (nothing written past the last code).
std::optional<size_t> EncodeBig5From(const char16_t* in, size_t i, size_t n, uint8_t* out,
                                     size_t o);

inline constexpr uint16_t kNoCode = 0xFFFF;  // no Big5 code has FF for its lead byte

// The unit's code word (kUnicodeToBig5Word), or kNoCode; U+0000 has no code in
// the table but is encoded here as a zero byte.
[[gnu::always_inline]] inline uint16_t CodeOf(char16_t unit) {
    const uint16_t code = kUnicodeToBig5Word[unit];
    return code != 0 || unit == 0 ? code : kNoCode;
}

#if defined(__x86_64__) || defined(_M_X64)
// Whether the 8 units at in are all below U+0080 (loaded into units): ASCII
// and U+0000 keep their value through the repair and through encoding.
[[gnu::always_inline]] inline bool AllAsciiUnits(const char16_t* in, __m128i& units) {
    units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i above = _mm_andnot_si128(_mm_set1_epi16(0x7F), units);
    return _mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Writes the code (not 0) to out[0..1] and returns its length: 2 for a
// two-byte code, 1 for a one-byte one (whose out[1] is left to the next code).
[[gnu::always_inline]] inline size_t StoreBig5Code(uint16_t code, void* out) {
    const size_t length = 1 + (code >> 7 & 1);
    if constexpr (std::endian::native == std::endian::big) code = __builtin_bswap16(code);
    std::memcpy(out, &code, sizeof code);
    return length;
}

}  // namespace vantoul
