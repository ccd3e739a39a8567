// What every decoder path shares: the 64-byte block, the rule that finds the
// bytes trailing a two-byte code from the block's pair mask, and the lookup of
// one character in the word table. Each path (portable, SSE2, AVX2, AVX-512)
// only computes pair masks faster and writes runs of ASCII faster.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "big5_word_table.h"

namespace vantoul {

inline constexpr size_t kBlock = 64;

// Decodes `blocks` whole blocks from in (in[kBlock * blocks] must be readable:
// the last position's pair needs it) into out; carry as for TrailingBytes.
// Returns the end of the units written.
using DecodeBlocksFunction = char16_t* (*)(const uint8_t* in, size_t blocks, uint64_t& carry,
                                           char16_t* out);

char16_t* DecodeBlocksPortable(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out);
#if defined(__x86_64__) || defined(_M_X64)
char16_t* DecodeBlocksSse2(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out);
char16_t* DecodeBlocksAvx2(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out);
char16_t* DecodeBlocksAvx512(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out);
#endif

// pairs: bit i set when byte i may lead and byte i+1 may trail. carry: on
// entry, whether byte 0 trails the previous block's last byte; on return,
// whether the next block's byte 0 trails this block's last byte. Returns the
// bytes of the block that trail a two-byte code.
//
// In a run of pair bits that starts at a free byte s, the bytes s, s+2, ...
// lead and s+1, s+3, ... trail, up to and including the byte after the run.
// Adding the run's first bit to the mask carries through the run, which
// separates runs that start on even bits from those that start on odd bits.
[[gnu::always_inline]] inline uint64_t TrailingBytes(uint64_t pairs, uint64_t& carry) {
    constexpr uint64_t kEvenBits = 0x5555555555555555u;
    constexpr uint64_t kOddBits = ~kEvenBits;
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

// The character that starts at in[0] (in[1] must be readable).
[[gnu::always_inline]] inline char16_t CharacterAt(const uint8_t* in) {
    uint16_t word;
    std::memcpy(&word, in, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap16(word);
    return kBig5WordToUnicode[word];
}

// Writes the character that starts at each position of block set in starts.
[[gnu::always_inline]] inline char16_t* DecodeStarts(const uint8_t* block, uint64_t starts,
                                                     char16_t* out) {
    while (starts != 0) {
        *out++ = CharacterAt(block + __builtin_ctzll(starts));
        starts &= starts - 1;
    }
    return out;
}

}  // namespace vantoul
