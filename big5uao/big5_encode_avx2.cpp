// Big5 encoding for processors with AVX2, 16 units at a time: ASCII narrowed
// at once; otherwise each unit's code word looked up (a counted loop, no test
// per unit), the units without a code found with one comparison, and the
// codes' bytes packed 8 units at a time by a byte shuffle chosen by which of
// them are two-byte codes. As in the AVX-512 path, a chunk's code words are
// all looked up before any is packed. Compiled for AVX2 function by function
// (as the decoder's path).
#include <algorithm>

#include "big5_encode.h"
#include "big5_word_table.h"
#include "shuffle_table.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2,popcnt")))

namespace vantoul {
namespace {

constexpr size_t kUnits = 16;
constexpr size_t kChunkUnits = 1024;

// For each set of 8 code words (bit j: word j is a two-byte code): the byte
// shuffle that keeps every word's first byte and the two-byte codes' second.
constexpr ShuffleTable kCodePackShuffles = MakeShuffleTable([](unsigned twoBytes, auto take) {
    for (unsigned word = 0; word < 8; ++word) {
        take(2 * word);
        if (twoBytes >> word & 1) take(2 * word + 1);
    }
});

// Stores the packed bytes of 8 code words (16 bytes whatever their length) and
// returns their length.
VANTOUL_AVX2 inline size_t StorePacked(__m128i words, unsigned twoBytes, uint8_t* out) {
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kCodePackShuffles.bytes[twoBytes]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(words, shuffle));
    return 8 + static_cast<size_t>(__builtin_popcount(twoBytes));
}

VANTOUL_AVX2 inline bool AllAscii(const char16_t* units, __m256i nonAscii) {
    return _mm256_testz_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(units)),
                              nonAscii);
}

}  // namespace

VANTOUL_AVX2 std::optional<size_t> EncodeBig5Avx2(const char16_t* in, size_t n, uint8_t* out) {
    const __m256i nonAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i zero = _mm256_setzero_si256();
    alignas(32) uint16_t codes[kChunkUnits];
    size_t o = 0;
    size_t i = 0;
    while (n - i >= kUnits) {
        const size_t steps = std::min((n - i) / kUnits, kChunkUnits / kUnits);
        for (size_t step = 0; step < steps; ++step) {
            const char16_t* const units = in + i + step * kUnits;
            if (AllAscii(units, nonAscii)) continue;
#pragma GCC unroll 8
            for (size_t k = 0; k < kUnits; ++k) {
                codes[step * kUnits + k] = kUnicodeToBig5Word[units[k]];
            }
        }
        // Each step stores 16 bytes per 8 units at out + o, where o <= 2i:
        // when out is in's storage, that is where the units just read were.
        for (size_t step = 0; step < steps; ++step, i += kUnits) {
            const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
            if (_mm256_testz_si256(units, nonAscii)) {
                const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(units),
                                                       _mm256_extracti128_si256(units, 1));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), bytes);
                o += kUnits;
                continue;
            }
            const __m256i words =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(codes + step * kUnits));
            // No code, and not U+0000 (whose code is the zero byte).
            const __m256i missing = _mm256_andnot_si256(_mm256_cmpeq_epi16(units, zero),
                                                        _mm256_cmpeq_epi16(words, zero));
            if (!_mm256_testz_si256(missing, missing)) return std::nullopt;
            // A word's bit 7 moved to its sign, packed to one byte per word:
            // bits 0-7 and 16-23 of the mask tell the two halves' two-byte codes.
            const auto twoBytes = static_cast<uint32_t>(
                _mm256_movemask_epi8(_mm256_packs_epi16(_mm256_slli_epi16(words, 8), zero)));
            o += StorePacked(_mm256_castsi256_si128(words), twoBytes & 0xFF, out + o);
            o += StorePacked(_mm256_extracti128_si256(words, 1), twoBytes >> 16 & 0xFF, out + o);
        }
    }
    return EncodeBig5From(in, i, n, out, o);
}

}  // namespace vantoul

#endif
