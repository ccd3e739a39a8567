// UTF-16 to UTF-8 for processors with SSSE3 (taken with the AVX2 and AVX-512
// paths, whose processors all have it), four units at a time: each unit's
// bytes are made in its own 32-bit lane by arithmetic, and one byte shuffle,
// chosen by which units take two or three bytes, packs them together. Eight
// ASCII units are narrowed at once; eight with a surrogate among them go
// unit by unit (stream_utf8_encode.cpp).
#include "shuffle_table.h"
#include "stream_utf8_encode.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_SSSE3 __attribute__((target("ssse3,popcnt")))

namespace vantoul {
namespace {

constexpr size_t kRun = 8;

// For each set of four units (bits 0-3: the unit is 80 or above; bits 4-7:
// 800 or above): the shuffle that keeps the first one, two or three bytes of
// each 32-bit lane.
constexpr ShuffleTable kUtf8PackShuffles = MakeShuffleTable([](unsigned lengths, auto take) {
    for (unsigned lane = 0; lane < 4; ++lane) {
        const unsigned length = 1 + (lengths >> lane & 1) + (lengths >> (lane + 4) & 1);
        for (unsigned b = 0; b < length; ++b) take(4 * lane + b);
    }
});

// Writes the UTF-8 of the four units (no surrogate) in the low 32-bit lanes'
// low halves of units32 as 16 bytes, of which those past the result are
// written over later; returns the result's length.
VANTOUL_SSSE3 inline size_t PutFour(__m128i units32, uint8_t* out) {
    const __m128i ascii = _mm_cmpgt_epi32(_mm_set1_epi32(0x80), units32);
    const __m128i twoBytes = _mm_cmpgt_epi32(_mm_set1_epi32(0x800), units32);
    const __m128i low6 = _mm_and_si128(units32, _mm_set1_epi32(0x3F));
    const __m128i mid6 = _mm_and_si128(_mm_srli_epi32(units32, 6), _mm_set1_epi32(0x3F));
    const __m128i continuation = _mm_set1_epi32(0x80);
    // Two bytes: C0|u>>6, 80|u&3F. Three: E0|u>>12, 80|(u>>6)&3F, 80|u&3F.
    const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(units32, 6), _mm_set1_epi32(0xC0)),
                                     _mm_slli_epi32(_mm_or_si128(low6, continuation), 8));
    const __m128i three =
        _mm_or_si128(_mm_or_si128(_mm_srli_epi32(units32, 12), _mm_set1_epi32(0xE0)),
                     _mm_or_si128(_mm_slli_epi32(_mm_or_si128(mid6, continuation), 8),
                                  _mm_slli_epi32(_mm_or_si128(low6, continuation), 16)));
    const __m128i lanes = _mm_or_si128(
        _mm_and_si128(ascii, units32),
        _mm_andnot_si128(
            ascii, _mm_or_si128(_mm_and_si128(twoBytes, two), _mm_andnot_si128(twoBytes, three))));
    const auto atLeastTwo = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(ascii))) ^ 15u;
    const auto three4 = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(twoBytes))) ^ 15u;
    const unsigned lengths = atLeastTwo | three4 << 4;
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kUtf8PackShuffles.bytes[lengths]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lanes, shuffle));
    return 4 + static_cast<size_t>(__builtin_popcount(lengths));
}

}  // namespace

VANTOUL_SSSE3 std::optional<size_t> EncodeUtf8Ssse3(const char16_t* in, size_t n, uint8_t* out,
                                                    Lenience* lenience) {
    size_t o = 0;
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    // Only with at least eight units after the eight: a 16-byte store stays
    // within the room of the units still to come (three bytes each).
    while (n - i >= 2 * kRun) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(-128)), zero)) ==
            0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(units, units));
            o += kRun;
            i += kRun;
            continue;
        }
        const __m128i surrogates =
            _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))),
                            _mm_set1_epi16(static_cast<short>(0xD800)));
        if (_mm_movemask_epi8(surrogates) != 0) {
            if (!EncodeUtf8Run(in, n, i, out, o, lenience)) return std::nullopt;
            continue;
        }
        o += PutFour(_mm_unpacklo_epi16(units, zero), out + o);
        o += PutFour(_mm_unpackhi_epi16(units, zero), out + o);
        i += kRun;
    }
    while (i < n) {
        if (!EncodeUtf8Run(in, n, i, out, o, lenience)) return std::nullopt;
    }
    return o;
}

}  // namespace vantoul

#endif
