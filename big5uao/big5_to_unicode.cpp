// Big5ToUnicode: decoding Big5-UAO bytes into UTF-16.
//
// Whether a byte begins a character depends on every byte before it (a byte
// that trails a two-byte code cannot lead another), which makes the plain
// byte-by-byte loop one long dependency chain. Text is therefore decoded in
// blocks of 64 bytes: the character boundaries of a block are computed at once
// with bit masks, after which every character is looked up independently.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vantoul.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Stands in for a two-byte code that has no character: a zero unit there would
// end the decoded text early for every reader.
constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr size_t kBlock = 64;
constexpr uint64_t kEvenBits = 0x5555555555555555u;
constexpr uint64_t kOddBits = ~kEvenBits;

constexpr bool IsLeadByte(unsigned byte) { return byte - 0x81u < 0x7Eu; }   // 81-FE
constexpr bool IsTrailByte(unsigned byte) { return byte - 0x40u < 0xBFu; }  // 40-FE

// One character at in (not the terminator): writes its unit and returns the
// number of bytes it took. Selects instead of branches: one-byte and two-byte
// characters alternate unpredictably.
inline size_t DecodeCharacter(const unsigned char* in, unsigned pair, char16_t* out) {
    const unsigned byte = in[0];
    const unsigned pairMask = 0u - pair;
    const unsigned unit = (g_Big5ToUnicode[byte << 8 | in[1]] & pairMask) | (byte & ~pairMask);
    *out = static_cast<char16_t>(unit != 0 ? unit : kReplacementCharacter);
    return 1 + pair;
}

struct ByteClasses {
    uint64_t lead;   // bit i: byte i may lead a two-byte code
    uint64_t trail;  // bit i: byte i may trail one
};

ByteClasses ClassifyBlock(const unsigned char* block) {
    ByteClasses classes{0, 0};
#if defined(__SSE2__)
    // As signed bytes: lead 81-FE is -127..-2, trail 40-7F or 80-FE is
    // 64..127 or -128..-2.
    const __m128i minusOne = _mm_set1_epi8(-1);
    const __m128i minus128 = _mm_set1_epi8(-128);
    const __m128i below40 = _mm_set1_epi8(0x3F);
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        const __m128i high = _mm_cmplt_epi8(bytes, minusOne);  // 80-FE
        const __m128i lead = _mm_and_si128(high, _mm_cmpgt_epi8(bytes, minus128));
        const __m128i trail = _mm_or_si128(high, _mm_cmpgt_epi8(bytes, below40));
        classes.lead |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(lead))) << i;
        classes.trail |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(trail)))
                         << i;
    }
#else
    for (size_t i = 0; i < kBlock; ++i) {
        classes.lead |= static_cast<uint64_t>(IsLeadByte(block[i])) << i;
        classes.trail |= static_cast<uint64_t>(IsTrailByte(block[i])) << i;
    }
#endif
    return classes;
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

}  // namespace

extern "C" void Big5ToUnicode(const char* big5, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(big5);
    const size_t length = std::strlen(big5);
    size_t pos = 0;
    uint64_t carry = 0;
    // A block needs the byte after it (at most the terminator) to see its last pair.
    for (; pos + kBlock <= length; pos += kBlock) {
        const unsigned char* block = in + pos;
        const ByteClasses classes = ClassifyBlock(block);
        const uint64_t nextTrail = IsTrailByte(block[kBlock]);
        const uint64_t pairs = classes.lead & (classes.trail >> 1 | nextTrail << 63);
        const uint64_t pairsAfterCarry = pairs & ~carry;
        uint64_t starts = ~TrailingBytes(pairs, carry);
        while (starts != 0) {
            const unsigned i = static_cast<unsigned>(std::countr_zero(starts));
            starts &= starts - 1;
            DecodeCharacter(block + i, static_cast<unsigned>(pairsAfterCarry >> i & 1), out++);
        }
    }
    pos += carry;  // that byte trailed the last block's final pair
    while (in[pos] != 0) {
        const unsigned pair = static_cast<unsigned>(IsLeadByte(in[pos])) &
                              static_cast<unsigned>(IsTrailByte(in[pos + 1]));
        pos += DecodeCharacter(in + pos, pair, out++);
    }
    *out = 0;
}
