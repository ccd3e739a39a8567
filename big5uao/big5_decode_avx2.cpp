// The decoder path for processors with AVX2: pair masks and ASCII checks 32
// bytes at a time. Compiled for AVX2 function by function, so that nothing of
// it can run on a processor that the path selection did not find capable.
#include "big5_decode_blocks.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2,bmi,bmi2")))

namespace vantoul {
namespace {

// Bit i: byte i of the 32 at p may lead (81-FE) and byte i+1 may trail (40-FE).
// As signed bytes, lead is -127..-2 and trail 64..127 or -128..-2.
VANTOUL_AVX2 inline uint64_t PairMask(const uint8_t* p) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i minusOne = _mm256_set1_epi8(-1);
    const __m256i lead = _mm256_and_si256(_mm256_cmpgt_epi8(minusOne, bytes),
                                          _mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(-128)));
    const __m256i trail = _mm256_or_si256(_mm256_cmpgt_epi8(minusOne, next),
                                          _mm256_cmpgt_epi8(next, _mm256_set1_epi8(0x3F)));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(lead, trail)));
}

VANTOUL_AVX2 inline uint64_t HighMask(const uint8_t* p) {
    return static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))));
}

VANTOUL_AVX2 inline void WidenAscii(const uint8_t* p, char16_t* out) {
    const __m256i units =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), units);
}

}  // namespace

VANTOUL_AVX2 char16_t* DecodeBlocksAvx2(const uint8_t* in, size_t blocks, uint64_t& carry,
                                        char16_t* out) {
    for (; blocks != 0; --blocks, in += kBlock) {
        const uint64_t high = HighMask(in) | HighMask(in + 32) << 32;
        if (high == 0 && carry == 0) {  // all ASCII, each byte a character
            for (size_t i = 0; i < kBlock; i += 16) WidenAscii(in + i, out + i);
            out += kBlock;
            continue;
        }
        const uint64_t pairs = PairMask(in) | PairMask(in + 32) << 32;
        const uint64_t starts = ~TrailingBytes(pairs, carry);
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
