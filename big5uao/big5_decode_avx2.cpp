// The decoder path for processors with AVX2: pair masks and ASCII checks 32
// bytes at a time; only two-byte codes are looked up one by one, every other
// character is its byte, and the characters are packed by byte shuffles.
// Compiled for AVX2 function by function, so that nothing of it can run on a
// processor that the path selection did not find capable.
#include "big5_decode_blocks.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))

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

VANTOUL_AVX2 inline void WidenSixteen(const uint8_t* p, char16_t* out) {
    const __m256i units =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), units);
}

// For each set of 8 positions (a byte of a start mask): the byte shuffle that
// packs the 16-bit units of those positions to the front.
struct PackShuffles {
    alignas(16) uint8_t bytes[256][16];
};

constexpr PackShuffles MakePackShuffles() {
    PackShuffles shuffles{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned k = 0;
        for (unsigned position = 0; position < 8; ++position) {
            if ((mask >> position & 1) == 0) continue;
            shuffles.bytes[mask][2 * k] = static_cast<uint8_t>(2 * position);
            shuffles.bytes[mask][2 * k + 1] = static_cast<uint8_t>(2 * position + 1);
            ++k;
        }
    }
    return shuffles;
}

constexpr PackShuffles kPackShuffles = MakePackShuffles();

}  // namespace

VANTOUL_AVX2 char16_t* DecodeBlocksAvx2(const uint8_t* in, size_t blocks, uint64_t& carry,
                                        char16_t* out) {
    // The unit of the character that would start at each position of a block.
    alignas(16) char16_t units[kBlock];
    for (; blocks != 0; --blocks, in += kBlock) {
        const uint64_t high = HighMask(in) | HighMask(in + 32) << 32;
        if (high == 0 && carry == 0) {  // all ASCII, each byte a character
            for (size_t i = 0; i < kBlock; i += 16) WidenSixteen(in + i, out + i);
            out += kBlock;
            continue;
        }
        const uint64_t pairs = PairMask(in) | PairMask(in + 32) << 32;
        const uint64_t starts = ~TrailingBytes(pairs, carry);
        // Every character but a two-byte code is its byte: only the codes
        // need the table.
        for (size_t i = 0; i < kBlock; i += 16) WidenSixteen(in + i, units + i);
        for (uint64_t leads = starts & pairs; leads != 0; leads &= leads - 1) {
            const unsigned i = static_cast<unsigned>(__builtin_ctzll(leads));
            units[i] = CharacterAt(in + i);
        }
        // The characters, 8 positions at a time, packed by a shuffle. Each
        // store writes 8 units; those past its characters are written over by
        // the next store, except after the very last, which is exact.
        for (size_t i = 0; i < kBlock; i += 8) {
            const unsigned these = static_cast<unsigned>(starts >> i & 0xFF);
            const __m128i eight = _mm_load_si128(reinterpret_cast<const __m128i*>(units + i));
            const __m128i shuffle =
                _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles.bytes[these]));
            const __m128i packed = _mm_shuffle_epi8(eight, shuffle);
            const unsigned count = static_cast<unsigned>(__builtin_popcount(these));
            if (blocks == 1 && i == kBlock - 8) {
                alignas(16) char16_t last[8];
                _mm_store_si128(reinterpret_cast<__m128i*>(last), packed);
                std::memcpy(out, last, count * sizeof(char16_t));
            } else {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
            }
            out += count;
        }
    }
    return out;
}

}  // namespace vantoul

#endif
