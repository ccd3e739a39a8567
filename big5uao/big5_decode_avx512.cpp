// The decoder path for processors with AVX-512 (F, BW, VL, VBMI, VBMI2): a
// whole block's masks at once. Only two-byte codes need the table (every other
// character is its byte), so the words of the positions that lead a code are
// packed together and looked up one after the other (plain loads: a gather is
// slower on some processors); the units are then spread back among the bytes
// of the single-byte characters, and the characters packed and stored under a
// mask, so that no unit past the decoded ones is written.
#include "big5_decode_blocks.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the deliberately undefined start values inside some AVX-512
// intrinsics for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define VANTOUL_AVX512 \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

namespace vantoul {
namespace {

// Byte indices for _mm512_permutex2var_epi8(bytes, index, next) that give the
// word of each of the 32 positions from half * 32: in[i] | in[i + 1] << 8,
// taking in[i] from bytes (indices 0-63) and in[i + 1] from next (64-127).
VANTOUL_AVX512 inline __m512i WordIndex(int half) {
    uint8_t index[64];
    for (int j = 0; j < 32; ++j) {
        index[2 * j] = static_cast<uint8_t>(half * 32 + j);
        index[2 * j + 1] = static_cast<uint8_t>(64 + half * 32 + j);
    }
    return _mm512_loadu_si512(index);
}

VANTOUL_AVX512 inline __mmask32 FirstBits(unsigned count) {
    return static_cast<__mmask32>(_bzhi_u32(0xFFFFFFFFu, count));
}

}  // namespace

VANTOUL_AVX512 char16_t* DecodeBlocksAvx512(const uint8_t* in, size_t blocks, uint64_t& carry,
                                            char16_t* out) {
    const __m512i leadBase = _mm512_set1_epi8(static_cast<char>(0x81));
    const __m512i leadSpan = _mm512_set1_epi8(0x7E);
    const __m512i trailBase = _mm512_set1_epi8(0x40);
    const __m512i trailSpan = _mm512_set1_epi8(static_cast<char>(0xBF));
    const __m512i lowBytes = _mm512_set1_epi16(0x00FF);
    const __m512i wordIndex[2] = {WordIndex(0), WordIndex(1)};
    // A block's words that lead codes, packed, and their units; room for a
    // whole vector stored or loaded at the last one.
    uint16_t codes[kBlock + 32] = {};
    uint16_t units[kBlock + 32] = {};
    for (; blocks != 0; --blocks, in += kBlock) {
        const __m512i bytes = _mm512_loadu_si512(in);
        const uint64_t high = _mm512_movepi8_mask(bytes);
        if (high == 0 && carry == 0) {  // all ASCII, each byte a character
            _mm512_storeu_si512(out, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes)));
            _mm512_storeu_si512(out + 32,
                                _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1)));
            out += kBlock;
            continue;
        }
        const __m512i next = _mm512_loadu_si512(in + 1);
        // Unsigned ranges: lead 81-FE, trail 40-FE.
        const uint64_t pairs = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, leadBase), leadSpan) &
                               _mm512_cmplt_epu8_mask(_mm512_sub_epi8(next, trailBase), trailSpan);
        const uint64_t starts = ~TrailingBytes(pairs, carry);
        const uint64_t leads = starts & pairs;

        __m512i words[2];
        unsigned leadCount[2];
        for (int half = 0; half < 2; ++half) {
            words[half] = _mm512_permutex2var_epi8(bytes, wordIndex[half], next);
            const auto these = static_cast<__mmask32>(leads >> (32 * half));
            leadCount[half] = static_cast<unsigned>(__builtin_popcount(these));
            _mm512_storeu_si512(codes + (half == 0 ? 0 : leadCount[0]),
                                _mm512_maskz_compress_epi16(these, words[half]));
        }
        const unsigned allLeads = leadCount[0] + leadCount[1];
#pragma GCC unroll 4
        for (unsigned k = 0; k < allLeads; ++k) units[k] = kBig5WordToUnicode[codes[k]];
        for (int half = 0; half < 2; ++half) {
            const auto these = static_cast<__mmask32>(leads >> (32 * half));
            const auto begun = static_cast<__mmask32>(starts >> (32 * half));
            // The looked-up units at the positions of the codes, the byte at
            // the others.
            const __m512i all = _mm512_mask_expand_epi16(
                _mm512_and_si512(words[half], lowBytes), these,
                _mm512_loadu_si512(units + (half == 0 ? 0 : leadCount[0])));
            const unsigned count = static_cast<unsigned>(__builtin_popcount(begun));
            _mm512_mask_storeu_epi16(out, FirstBits(count),
                                     _mm512_maskz_compress_epi16(begun, all));
            out += count;
        }
    }
    return out;
}

}  // namespace vantoul

#endif
