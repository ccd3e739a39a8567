// Big5 encoding for processors with AVX-512 (F, BW, VBMI2), 32 units at a
// time: ASCII narrowed at once (vpmovwb); otherwise each unit's code word
// looked up (a counted loop, no test per unit), the units without a code found
// with one comparison, and the codes' bytes packed with vpcompressb: every
// code's first byte, and its second where the first has bit 7 (a two-byte
// code's lead). The code words of a whole chunk are looked up before any is
// packed: a vector load right after the narrow stores that wrote it waits
// for them, one read long after does not.
#include <algorithm>

#include "big5_encode.h"
#include "big5_word_table.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the deliberately undefined start values inside some AVX-512
// intrinsics for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define VANTOUL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))

namespace vantoul {
namespace {

constexpr size_t kUnits = 32;
constexpr size_t kChunkUnits = 1024;

}  // namespace

VANTOUL_AVX512 std::optional<size_t> EncodeBig5Avx512(const char16_t* in, size_t n, uint8_t* out) {
    const __m512i nonAscii = _mm512_set1_epi16(static_cast<short>(0xFF80));
    const __m512i leadBit = _mm512_set1_epi16(0x80);
    const __m512i zero = _mm512_setzero_si512();
    constexpr uint64_t kFirstBytes = 0x5555555555555555u;
    alignas(64) uint16_t codes[kChunkUnits];
    size_t o = 0;
    size_t i = 0;
    while (n - i >= kUnits) {
        const size_t steps = std::min((n - i) / kUnits, kChunkUnits / kUnits);
        for (size_t step = 0; step < steps; ++step) {
            const char16_t* const units = in + i + step * kUnits;
            const __mmask32 others = _mm512_test_epi16_mask(_mm512_loadu_si512(units), nonAscii);
            if (others == 0) continue;
            uint16_t* const stepCodes = codes + step * kUnits;
#pragma GCC unroll 8
            for (size_t k = 0; k < kUnits; ++k) stepCodes[k] = kUnicodeToBig5Word[units[k]];
        }
        // Each step stores a whole vector: its 32 units' bytes, at most 64, at
        // out + o, where o <= 2i. When out is in's storage that is where the
        // units just read were, never beyond.
        for (size_t step = 0; step < steps; ++step, i += kUnits) {
            const __m512i units = _mm512_loadu_si512(in + i);
            if (_mm512_test_epi16_mask(units, nonAscii) == 0) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o),
                                    _mm512_cvtepi16_epi8(units));
                o += kUnits;
                continue;
            }
            const __m512i words = _mm512_load_si512(codes + step * kUnits);
            // No code, and not U+0000 (whose code is the zero byte).
            if (_mm512_mask_cmpneq_epi16_mask(_mm512_cmpeq_epi16_mask(words, zero), units, zero) !=
                0) {
                return std::nullopt;
            }
            const uint64_t bytes = kFirstBytes | _mm512_test_epi8_mask(words, leadBit) << 1;
            _mm512_storeu_si512(out + o, _mm512_maskz_compress_epi8(bytes, words));
            o += static_cast<size_t>(__builtin_popcountll(bytes));
        }
    }
    return EncodeBig5From(in, i, n, out, o);
}

}  // namespace vantoul

#endif
