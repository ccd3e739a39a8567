// The decoder path for every x86-64 processor: pair masks 16 bytes at a time,
// and 16 ASCII bytes that all begin characters widened at once.
#include "big5_decode_blocks.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>

namespace vantoul {
namespace {

// Bit i: byte i of the 16 at p may lead (81-FE) and byte i+1 may trail (40-FE).
// As signed bytes, lead is -127..-2 and trail 64..127 or -128..-2.
inline unsigned PairMask(const uint8_t* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i minusOne = _mm_set1_epi8(-1);
    const __m128i lead =
        _mm_and_si128(_mm_cmplt_epi8(bytes, minusOne), _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-128)));
    const __m128i trail =
        _mm_or_si128(_mm_cmplt_epi8(next, minusOne), _mm_cmpgt_epi8(next, _mm_set1_epi8(0x3F)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(lead, trail)));
}

inline unsigned HighMask(const uint8_t* p) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
}

// Whether one of the block's four 16-byte parts is all ASCII.
inline bool HasAsciiRun(uint64_t high) {
    return (high & 0xFFFF) == 0 || (high >> 16 & 0xFFFF) == 0 || (high >> 32 & 0xFFFF) == 0 ||
           (high >> 48) == 0;
}

inline void WidenAscii(const uint8_t* p, char16_t* out) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
}

}  // namespace

char16_t* DecodeBlocksSse2(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out) {
    for (; blocks != 0; --blocks, in += kBlock) {
        uint64_t pairs = 0;
        uint64_t high = 0;
        for (size_t i = 0; i < kBlock; i += 16) {
            pairs |= uint64_t{PairMask(in + i)} << i;
            high |= uint64_t{HighMask(in + i)} << i;
        }
        if (high == 0 && carry == 0) {  // all ASCII, each byte a character
            for (size_t i = 0; i < kBlock; i += 16) WidenAscii(in + i, out + i);
            out += kBlock;
            continue;
        }
        const uint64_t starts = ~TrailingBytes(pairs, carry);
        if (!HasAsciiRun(high)) {
            // Text without 16 ASCII bytes in a row is looked up character by
            // character in one loop over the whole block: the loop's exit,
            // which the processor cannot foresee, comes once a block.
            out = DecodeStarts(in, starts, out);
            continue;
        }
        // ASCII bytes lead nothing, so 16 of them that begin with a character
        // are 16 characters.
        for (size_t i = 0; i < kBlock; i += 16) {
            if ((high >> i & 0xFFFF) == 0 && (starts >> i & 1) != 0) {
                WidenAscii(in + i, out);
                out += 16;
            } else {
                out = DecodeStarts(in + i, starts >> i & 0xFFFF, out);
            }
        }
    }
    return out;
}

}  // namespace vantoul

#endif
