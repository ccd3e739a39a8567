// The decoder path for processors with AVX-512 (F, BW, VL, VBMI, VBMI2): a
// whole block's masks at once, and the characters packed with vpcompressw.
//
// Where two-byte codes are few (text that is mostly ASCII), the block's
// bytes are packed to the output as they are (every other character is its
// byte) and only the units of the codes are then written over theirs. Where
// they are many, each character's word (its byte and the next) is packed and
// looked up in the word table, which gives every character, code or not, in
// one load: a counted loop with no test per character. Plain loads, not
// gathers: those measured slower on processors we tried.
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

// From this many codes in a block on, looking up every character costs less
// than writing the bytes and then the codes over them (measured on CJK-heavy
// and ASCII-heavy text).
constexpr int kManyCodes = 12;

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
    const __m512i wordIndex[2] = {WordIndex(0), WordIndex(1)};
    // The words of a block's characters, packed; room for a whole vector
    // stored after the first half's.
    alignas(64) uint16_t words[kBlock];
    for (; blocks != 0; --blocks, in += kBlock) {
        const __m512i bytes = _mm512_loadu_si512(in);
        const __m256i low = _mm512_castsi512_si256(bytes);
        const __m256i high = _mm512_extracti64x4_epi64(bytes, 1);
        if (_mm512_movepi8_mask(bytes) == 0 && carry == 0) {  // all ASCII: 64 characters
            _mm512_storeu_si512(out, _mm512_cvtepu8_epi16(low));
            _mm512_storeu_si512(out + 32, _mm512_cvtepu8_epi16(high));
            out += kBlock;
            continue;
        }
        const __m512i next = _mm512_loadu_si512(in + 1);
        // Unsigned ranges: lead 81-FE, trail 40-FE.
        const uint64_t pairs = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, leadBase), leadSpan) &
                               _mm512_cmplt_epu8_mask(_mm512_sub_epi8(next, trailBase), trailSpan);
        const uint64_t starts = ~TrailingBytes(pairs, carry);
        const uint64_t leads = starts & pairs;
        const auto starts0 = static_cast<__mmask32>(starts);
        const auto starts1 = static_cast<__mmask32>(starts >> 32);
        const auto count0 = static_cast<unsigned>(__builtin_popcount(starts0));
        const unsigned count = count0 + static_cast<unsigned>(__builtin_popcount(starts1));
        if (__builtin_popcountll(leads) >= kManyCodes) {
            // A character that is no code is looked up by its byte alone (its
            // word's second byte zero), so that all of them share the table's
            // first entries instead of spreading over all of it.
            const auto leads0 = static_cast<__mmask32>(leads);
            const auto leads1 = static_cast<__mmask32>(leads >> 32);
            const __m512i words0 =
                _mm512_mask_blend_epi16(leads0, _mm512_cvtepu8_epi16(low),
                                        _mm512_permutex2var_epi8(bytes, wordIndex[0], next));
            const __m512i words1 =
                _mm512_mask_blend_epi16(leads1, _mm512_cvtepu8_epi16(high),
                                        _mm512_permutex2var_epi8(bytes, wordIndex[1], next));
            _mm512_store_si512(words, _mm512_maskz_compress_epi16(starts0, words0));
            _mm512_storeu_si512(words + count0, _mm512_maskz_compress_epi16(starts1, words1));
#pragma GCC unroll 4
            for (unsigned k = 0; k < count; ++k) out[k] = kBig5WordToUnicode[words[k]];
        } else {
            _mm512_mask_storeu_epi16(
                out, FirstBits(count0),
                _mm512_maskz_compress_epi16(starts0, _mm512_cvtepu8_epi16(low)));
            _mm512_mask_storeu_epi16(
                out + count0, FirstBits(count - count0),
                _mm512_maskz_compress_epi16(starts1, _mm512_cvtepu8_epi16(high)));
            // Each code's unit over its lead byte: the k-th character of the
            // block is the one at the k-th set bit of starts.
            uint64_t codeRanks = _pext_u64(leads, starts);
            for (uint64_t rest = leads; rest != 0; rest &= rest - 1, codeRanks &= codeRanks - 1) {
                out[__builtin_ctzll(codeRanks)] = CharacterAt(in + __builtin_ctzll(rest));
            }
        }
        out += count;
    }
    return out;
}

}  // namespace vantoul

#endif
