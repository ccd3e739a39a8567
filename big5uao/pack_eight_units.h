// Packing the chosen ones of eight 16-bit units to the front with one byte
// shuffle (SSSE3), from a compile-time table of the 256 shuffles: how the
// AVX2 paths (decoding Big5 and UTF-8) gather the units of the characters that
// start at some positions of a vector.
#pragma once

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#include <cstdint>

#include "shuffle_table.h"

namespace vantoul {

// For each set of 8 positions (a byte of a start mask): the byte shuffle that
// packs the 16-bit units of those positions to the front.
inline constexpr ShuffleTable kPackShuffles = MakeShuffleTable([](unsigned these, auto take) {
    for (unsigned position = 0; position < 8; ++position) {
        if ((these >> position & 1) == 0) continue;
        take(2 * position);
        take(2 * position + 1);
    }
});

// Packs the 16-bit units of the positions set in these (8 bits) to the front
// and stores all 8 lanes at out; returns how many were packed.
__attribute__((target("ssse3,popcnt"))) inline unsigned PackEight(__m128i units, unsigned these,
                                                                  void* out) {
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles.bytes[these]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(units, shuffle));
    return static_cast<unsigned>(__builtin_popcount(these));
}

}  // namespace vantoul

#endif
