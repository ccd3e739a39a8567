// The decoder path for processors with AVX2: pair masks and ASCII checks 32
// bytes at a time, and the characters packed 8 positions at a time by byte
// shuffles. As in the AVX-512 path, a block with few two-byte codes has its
// bytes packed to the output and the codes' units written over theirs, and a
// block with many has each character's word packed, to be looked up at the
// end of the chunk (big5_deferred_lookups.h). Compiled for AVX2 function by
// function, so that nothing of it can run on a processor that the path
// selection did not find capable.
#include "big5_decode_blocks.h"
#include "big5_deferred_lookups.h"
#include "pack_eight_units.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))

namespace vantoul {
namespace {

// From this many codes in a block on, looking up every character costs less
// than writing the bytes and then the codes over them.
constexpr int kManyCodes = 12;

// Bytes FF where byte i of bytes may lead (81-FE) and byte i of next (the
// byte after it) may trail (40-FE). As signed bytes, lead is -127..-2 and
// trail 64..127 or -128..-2.
VANTOUL_AVX2 inline __m256i PairBytes32(const uint8_t* p) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i minusOne = _mm256_set1_epi8(-1);
    const __m256i lead = _mm256_and_si256(_mm256_cmpgt_epi8(minusOne, bytes),
                                          _mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(-128)));
    const __m256i trail = _mm256_or_si256(_mm256_cmpgt_epi8(minusOne, next),
                                          _mm256_cmpgt_epi8(next, _mm256_set1_epi8(0x3F)));
    return _mm256_and_si256(lead, trail);
}

VANTOUL_AVX2 inline __m128i PairBytes16(__m128i bytes, __m128i next) {
    const __m128i minusOne = _mm_set1_epi8(-1);
    const __m128i lead =
        _mm_and_si128(_mm_cmpgt_epi8(minusOne, bytes), _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-128)));
    const __m128i trail =
        _mm_or_si128(_mm_cmpgt_epi8(minusOne, next), _mm_cmpgt_epi8(next, _mm_set1_epi8(0x3F)));
    return _mm_and_si128(lead, trail);
}

// Bit i: byte i of the 32 at p may lead and byte i+1 may trail.
VANTOUL_AVX2 inline uint64_t PairMask(const uint8_t* p) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(PairBytes32(p)));
}

VANTOUL_AVX2 inline uint64_t HighMask(const uint8_t* p) {
    return static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))));
}

VANTOUL_AVX2 inline void WidenSixteen(const uint8_t* p, char16_t* out) {
    const __m256i units =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), units);
}

// Packs the bytes of the characters that start in the block to out as units
// and returns their count. Each store writes 8 units; those past its
// characters are written over by the next store, and the last store of the
// block too when more follow (not lastBlock); otherwise it is exact.
VANTOUL_AVX2 inline unsigned PackBytes(const uint8_t* in, uint64_t starts, bool lastBlock,
                                       char16_t* out) {
    unsigned count = 0;
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i zero = _mm_setzero_si128();
        count += PackEight(_mm_unpacklo_epi8(bytes, zero), starts >> i & 0xFF, out + count);
        const __m128i upper = _mm_unpackhi_epi8(bytes, zero);
        const unsigned these = starts >> (i + 8) & 0xFF;
        if (lastBlock && i == kBlock - 16) {
            alignas(16) char16_t last[8];
            const unsigned n = PackEight(upper, these, last);
            std::memcpy(out + count, last, n * sizeof(char16_t));
            count += n;
        } else {
            count += PackEight(upper, these, out + count);
        }
    }
    return count;
}

// Packs the words of the characters that start in the block to words (room
// for kBlock + 8) and returns their count: a code's word is its two bytes,
// any other character's its byte alone (so that all of those share the
// table's first entries).
VANTOUL_AVX2 inline unsigned PackWords(const uint8_t* in, uint64_t starts, uint16_t* words) {
    unsigned count = 0;
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 1));
        const __m128i trails = _mm_and_si128(next, PairBytes16(bytes, next));
        count += PackEight(_mm_unpacklo_epi8(bytes, trails), starts >> i & 0xFF, words + count);
        count +=
            PackEight(_mm_unpackhi_epi8(bytes, trails), starts >> (i + 8) & 0xFF, words + count);
    }
    return count;
}

}  // namespace

VANTOUL_AVX2 char16_t* DecodeBlocksAvx2(const uint8_t* in, size_t blocks, uint64_t& carry,
                                        char16_t* out) {
    DeferredLookups lookups;
    while (blocks != 0) {
        const size_t chunk = std::min(blocks, DeferredLookups::kChunkBlocks);
        blocks -= chunk;
        lookups.Start(out);
        for (size_t left = chunk; left != 0; --left, in += kBlock) {
            const uint64_t high = HighMask(in) | HighMask(in + 32) << 32;
            if (high == 0 && carry == 0) {  // all ASCII, each byte a character
                for (size_t i = 0; i < kBlock; i += 16) WidenSixteen(in + i, out + i);
                out += kBlock;
                continue;
            }
            const uint64_t pairs = PairMask(in) | PairMask(in + 32) << 32;
            const uint64_t starts = ~TrailingBytes(pairs, carry);
            const uint64_t leads = starts & pairs;
            if (__builtin_popcountll(leads) >= kManyCodes) {
                const unsigned count = PackWords(in, starts, lookups.NextWords());
                lookups.AddWords(out, count);
                out += count;
                continue;
            }
            const unsigned count = PackBytes(in, starts, blocks == 0 && left == 1, out);
            // Each code's unit over its lead byte: the k-th character of the
            // block is the one at the k-th set bit of starts.
            uint64_t codeRanks = _pext_u64(leads, starts);
            for (uint64_t rest = leads; rest != 0; rest &= rest - 1, codeRanks &= codeRanks - 1) {
                out[__builtin_ctzll(codeRanks)] = CharacterAt(in + __builtin_ctzll(rest));
            }
            out += count;
        }
        lookups.Finish();
    }
    return out;
}

}  // namespace vantoul

#endif
