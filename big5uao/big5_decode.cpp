// DecodeBig5: decoding Big5-UAO bytes into UTF-16.
//
// Whether a byte begins a character depends on every byte before it (a byte
// that trails a two-byte code cannot lead another), which makes the plain
// byte-by-byte loop one long dependency chain. Text is therefore decoded in
// blocks of 64 bytes: the character boundaries of a block are computed at once
// with bit masks, after which every character is looked up independently.
#include "big5_decode.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vantoul.h"

// VANTOUL_PORTABLE_DECODER forces the plain loop, so that a test build on an
// SSE2 machine can exercise the path other processors take.
#if defined(__SSE2__) && !defined(VANTOUL_PORTABLE_DECODER)
#define VANTOUL_DECODE_SSE2 1
#include <emmintrin.h>
#endif

namespace {

using vantoul::kNoCharacter;

constexpr size_t kBlock = 64;
constexpr uint64_t kEvenBits = 0x5555555555555555u;
constexpr uint64_t kOddBits = ~kEvenBits;

// What a block needs for decoding, per byte position i: whether bytes i and
// i+1 may form a two-byte code; the table index of the character that would
// start there (the two-byte code, or the byte itself, whose entry is the byte
// for ASCII and 0 for 80-FF); and the unit that stands in when that entry is
// 0, which real text seldom needs: U+FFFD for a code without a character,
// else the byte.
struct BlockPlan {
    uint64_t pairs;
    alignas(16) uint16_t code[kBlock];
    alignas(16) uint16_t fallback[kBlock];
};

#if defined(VANTOUL_DECODE_SSE2)
inline __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}
#else
constexpr bool IsLeadByte(unsigned byte) { return byte - 0x81u < 0x7Eu; }   // 81-FE
constexpr bool IsTrailByte(unsigned byte) { return byte - 0x40u < 0xBFu; }  // 40-FE
#endif

// block[kBlock] must be readable: the last position's pair needs it. Forced
// inline: with two call sites the compiler would otherwise make it a call in
// the hot block loop.
[[gnu::always_inline]] inline void PlanBlock(const unsigned char* block, BlockPlan& plan) {
    plan.pairs = 0;
#if defined(VANTOUL_DECODE_SSE2)
    // As signed bytes: lead 81-FE is -127..-2, trail 40-7F or 80-FE is
    // 64..127 or -128..-2.
    const __m128i minusOne = _mm_set1_epi8(-1);
    const __m128i minus128 = _mm_set1_epi8(-128);
    const __m128i below40 = _mm_set1_epi8(0x3F);
    const __m128i replacement = _mm_set1_epi16(static_cast<short>(kNoCharacter));
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i + 1));
        const __m128i lead =
            _mm_and_si128(_mm_cmplt_epi8(bytes, minusOne), _mm_cmpgt_epi8(bytes, minus128));
        const __m128i trail =
            _mm_or_si128(_mm_cmplt_epi8(next, minusOne), _mm_cmpgt_epi8(next, below40));
        const __m128i pair = _mm_and_si128(lead, trail);
        plan.pairs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(pair))) << i;
        // Per 16-bit lane: pair ? byte << 8 | next : byte, and pair ? U+FFFD : byte.
        const __m128i pairs[2] = {_mm_unpacklo_epi8(pair, pair), _mm_unpackhi_epi8(pair, pair)};
        const __m128i codes[2] = {_mm_unpacklo_epi8(next, bytes), _mm_unpackhi_epi8(next, bytes)};
        const __m128i singles[2] = {_mm_unpacklo_epi8(bytes, zero), _mm_unpackhi_epi8(bytes, zero)};
        for (int half = 0; half < 2; ++half) {
            _mm_store_si128(reinterpret_cast<__m128i*>(plan.code + i) + half,
                            Select(pairs[half], codes[half], singles[half]));
            _mm_store_si128(reinterpret_cast<__m128i*>(plan.fallback + i) + half,
                            Select(pairs[half], replacement, singles[half]));
        }
    }
#else
    for (size_t i = 0; i < kBlock; ++i) {
        const bool pair = IsLeadByte(block[i]) && IsTrailByte(block[i + 1]);
        plan.pairs |= static_cast<uint64_t>(pair) << i;
        plan.code[i] = static_cast<uint16_t>(pair ? block[i] << 8 | block[i + 1] : block[i]);
        plan.fallback[i] = pair ? kNoCharacter : block[i];
    }
#endif
}

// pairs: bit i set when byte i may lead and byte i+1 may trail. carry: on
// entry, whether byte 0 trails the previous block's last byte; on return,
// whether the next block's byte 0 trails this block's last byte. Returns the
// bytes of the block that trail a two-byte code.
//
// In a run of pair bits that starts at a free byte s, the bytes s, s+2, ...
// lead and s+1, s+3, ... trail, up to and including the byte after the run.
// Adding the run's first bit to the mask carries through the run, which
// separates runs that start on even bits from those that start on odd bits.
uint64_t TrailingBytes(uint64_t pairs, uint64_t& carry) {
    pairs &= ~carry;  // a trailing byte 0 leads nothing
    const uint64_t runStarts = pairs & ~(pairs << 1);
    const uint64_t evenSums = pairs + (runStarts & kEvenBits);
    const uint64_t oddStarts = runStarts & kOddBits;
    const uint64_t oddSums = pairs + oddStarts;
    const uint64_t evenRuns = pairs & ~evenSums;
    const uint64_t oddRuns = pairs & ~evenRuns;
    const uint64_t evenRunEnds = evenSums & ~pairs;
    const uint64_t oddRunEnds = oddSums & ~pairs;
    const uint64_t trailing = (evenRuns & kOddBits) | (oddRuns & kEvenBits) |
                              (evenRunEnds & kOddBits) | (oddRunEnds & kEvenBits) | carry;
    // A run that starts on an odd bit and reaches bit 63 leads with bit 63.
    carry = oddSums < pairs ? 1 : 0;
    return trailing;
}

// Writes the character that starts at each position set in starts.
char16_t* DecodeStarts(const BlockPlan& plan, uint64_t starts, char16_t* out) {
    while (starts != 0) {
        const unsigned i = static_cast<unsigned>(std::countr_zero(starts));
        starts &= starts - 1;
        const char16_t unit = g_Big5ToUnicode[plan.code[i]];
        *out++ = unit != 0 ? unit : plan.fallback[i];
    }
    return out;
}

}  // namespace

namespace vantoul {

Big5Piece DecodeBig5(const uint8_t* in, size_t n, size_t stop, char16_t* out) {
    return DecodeBig5Part(in, n, false, stop, out);
}

Big5Piece DecodeBig5Part(const uint8_t* in, size_t n, bool firstTrails, size_t stop,
                         char16_t* out) {
    char16_t* const begin = out;
    BlockPlan plan;
    uint64_t carry = firstTrails ? 1 : 0;
    size_t pos = 0;
    // Blocks read in place: every character of theirs starts before stop, and
    // the byte after them, which their last pair needs, lies within in[0..n).
    for (; pos + kBlock <= stop && pos + kBlock < n; pos += kBlock) {
        PlanBlock(in + pos, plan);
        out = DecodeStarts(plan, ~TrailingBytes(plan.pairs, carry), out);
    }
    if (pos < stop) {
        // The rest, at most one block: a copy padded with zero bytes, which
        // neither lead nor trail, so that nothing past in[n - 1] is read.
        uint8_t rest[kBlock + 1] = {};
        std::memcpy(rest, in + pos, n - pos < sizeof rest ? n - pos : sizeof rest);
        PlanBlock(rest, plan);
        const size_t count = stop - pos;
        const uint64_t trailing = TrailingBytes(plan.pairs, carry);
        if (count < kBlock) {
            out = DecodeStarts(plan, ~trailing & ((uint64_t{1} << count) - 1), out);
            carry = trailing >> count & 1;  // in[stop] trails a code that starts at stop - 1
        } else {
            out = DecodeStarts(plan, ~trailing, out);
        }
        pos = stop;
    }
    return {pos + carry, static_cast<size_t>(out - begin)};
}

}  // namespace vantoul
