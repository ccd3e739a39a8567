// The decoder path for processors with AVX-512 (F, BW, VL, VBMI, VBMI2): a
// whole block's masks at once, and the characters packed with vpcompressw.
//
// Where two-byte codes are few (text that is mostly ASCII), the block's
// bytes are packed to the output as they are (every other character is its
// byte), and the codes' words and places are packed for their units to be
// written over those bytes. Where they are many, each character's word (its
// byte and the next) is packed to be looked up in the word table, which gives
// every character, code or not, in one load. Either way the lookups wait for
// the end of the chunk (big5_deferred_lookups.h). Plain loads, not gathers:
// those measured slower on processors we tried.
#include "big5_decode_blocks.h"
#include "big5_deferred_lookups.h"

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

// The 16-bit numbers from half * 32 to half * 32 + 31.
VANTOUL_AVX512 inline __m512i Ranks(int half) {
    uint16_t ranks[32];
    for (int j = 0; j < 32; ++j) ranks[j] = static_cast<uint16_t>(half * 32 + j);
    return _mm512_loadu_si512(ranks);
}

VANTOUL_AVX512 inline __mmask32 FirstBits(unsigned count) {
    return static_cast<__mmask32>(_bzhi_u32(0xFFFFFFFFu, count));
}

VANTOUL_AVX512 inline unsigned CountOf(__mmask32 mask) {
    return static_cast<unsigned>(__builtin_popcount(mask));
}

// Stores the lanes of a and then of b chosen by the two halves of mask,
// packed, at out (64 lanes of room); returns how many.
VANTOUL_AVX512 inline unsigned PackHalves(uint64_t mask, __m512i a, __m512i b, uint16_t* out) {
    const auto first = static_cast<__mmask32>(mask);
    const auto second = static_cast<__mmask32>(mask >> 32);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi16(first, a));
    _mm512_storeu_si512(out + CountOf(first), _mm512_maskz_compress_epi16(second, b));
    return CountOf(first) + CountOf(second);
}

}  // namespace

VANTOUL_AVX512 char16_t* DecodeBlocksAvx512(const uint8_t* in, size_t blocks, uint64_t& carry,
                                            char16_t* out) {
    const __m512i leadBase = _mm512_set1_epi8(static_cast<char>(0x81));
    const __m512i leadSpan = _mm512_set1_epi8(0x7E);
    const __m512i trailBase = _mm512_set1_epi8(0x40);
    const __m512i trailSpan = _mm512_set1_epi8(static_cast<char>(0xBF));
    const __m512i wordIndex[2] = {WordIndex(0), WordIndex(1)};
    const __m512i ranks[2] = {Ranks(0), Ranks(1)};
    DeferredLookups lookups;
    while (blocks != 0) {
        const size_t chunk = std::min(blocks, DeferredLookups::kChunkBlocks);
        blocks -= chunk;
        lookups.Start(out);
        for (const uint8_t* const end = in + chunk * kBlock; in != end; in += kBlock) {
            const __m512i bytes = _mm512_loadu_si512(in);
            const __m512i units0 = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes));
            const __m512i units1 = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1));
            if (_mm512_movepi8_mask(bytes) == 0 && carry == 0) {  // all ASCII: 64 characters
                _mm512_storeu_si512(out, units0);
                _mm512_storeu_si512(out + 32, units1);
                out += kBlock;
                continue;
            }
            const __m512i next = _mm512_loadu_si512(in + 1);
            // Unsigned ranges: lead 81-FE, trail 40-FE.
            const uint64_t pairs =
                _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, leadBase), leadSpan) &
                _mm512_cmplt_epu8_mask(_mm512_sub_epi8(next, trailBase), trailSpan);
            const uint64_t starts = ~TrailingBytes(pairs, carry);
            const uint64_t leads = starts & pairs;
            const __m512i words0 = _mm512_permutex2var_epi8(bytes, wordIndex[0], next);
            const __m512i words1 = _mm512_permutex2var_epi8(bytes, wordIndex[1], next);
            if (__builtin_popcountll(leads) >= kManyCodes) {
                // A character that is no code is looked up by its byte alone
                // (its word's second byte zero), so that all of them share
                // the table's first entries instead of spreading over all of it.
                const auto leads0 = static_cast<__mmask32>(leads);
                const auto leads1 = static_cast<__mmask32>(leads >> 32);
                const unsigned count = PackHalves(
                    starts, _mm512_mask_blend_epi16(leads0, units0, words0),
                    _mm512_mask_blend_epi16(leads1, units1, words1), lookups.NextWords());
                lookups.AddWords(out, count);
                out += count;
                continue;
            }
            const auto count = static_cast<unsigned>(__builtin_popcountll(starts));
            const __m512i packed = _mm512_maskz_compress_epi8(starts, bytes);
            const __m512i packed0 = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(packed));
            const __m512i packed1 = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(packed, 1));
            if (in + kBlock != end || blocks != 0) {
                // Units past the block's characters are written over by
                // the blocks that follow.
                _mm512_storeu_si512(out, packed0);
                _mm512_storeu_si512(out + 32, packed1);
            } else {
                _mm512_mask_storeu_epi16(out, FirstBits(std::min(count, 32u)), packed0);
                _mm512_mask_storeu_epi16(out + 32, FirstBits(count < 32 ? 0 : count - 32), packed1);
            }
            if (leads != 0) {
                // The k-th character of the block is the one at the k-th set
                // bit of starts: the codes' places are the ranks of their
                // leads among the starts.
                const __m512i place = _mm512_set1_epi16(static_cast<short>(lookups.PlaceOf(out)));
                PackHalves(_pext_u64(leads, starts), _mm512_add_epi16(place, ranks[0]),
                           _mm512_add_epi16(place, ranks[1]), lookups.NextCodePlaces());
                lookups.AddCodes(PackHalves(leads, words0, words1, lookups.NextCodeWords()));
            }
            out += count;
        }
        lookups.Finish();
    }
    return out;
}

}  // namespace vantoul

#endif
