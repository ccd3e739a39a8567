// Strict UTF-8 decoding for processors with AVX2: 32 bytes of ASCII and
// three-byte characters at once, as the AVX-512 path does with 64
// (stream_utf8_avx512.cpp), the units of the characters' first bytes packed 8
// positions at a time by byte shuffles. Compiled for AVX2 function by function
// (as the decoder's path), so that nothing of it runs on a processor the path
// selection did not find capable.
#include "pack_eight_units.h"
#include "stream_paths.h"
#include "stream_utf8_step.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))

namespace vantoul {
namespace {

constexpr size_t kWindow = 32;
// Characters that start in a window's last two bytes may need bytes past it:
// they are left to the next window.
constexpr unsigned kStarts = kWindow - 2;

VANTOUL_AVX2 inline uint32_t MaskOf(__m256i bytes) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
}

// Packs the units of the 16 positions of one half of a window that are set in
// starts to out, and returns their count: each position's byte, or for a lead
// (FFFF in leads) the three-byte character's unit.
VANTOUL_AVX2 inline unsigned PackHalf(__m128i b0, __m128i b1, __m128i b2, __m128i leads,
                                      unsigned starts, char16_t* out) {
    const __m256i w0 = _mm256_cvtepu8_epi16(b0);
    const __m256i low6 = _mm256_set1_epi16(0x3F);
    const __m256i three = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(w0, 12),
                        _mm256_slli_epi16(_mm256_and_si256(_mm256_cvtepu8_epi16(b1), low6), 6)),
        _mm256_and_si256(_mm256_cvtepu8_epi16(b2), low6));
    const __m256i units = _mm256_blendv_epi8(w0, three, _mm256_cvtepi8_epi16(leads));
    const unsigned count = PackEight(_mm256_castsi256_si128(units), starts & 0xFF, out);
    return count + PackEight(_mm256_extracti128_si256(units, 1), starts >> 8, out + count);
}

}  // namespace

VANTOUL_AVX2 std::optional<size_t> DecodeUtf8Avx2(const uint8_t* in, size_t n, char16_t* out) {
    size_t i = 0;
    size_t o = 0;
    // As signed bytes: continuation 80-BF is below -64, lead E1-EF between
    // -32 and -16 (ED, which may encode surrogates, left out).
    const __m256i continuationEnd = _mm256_set1_epi8(-64);
    const __m256i leadBefore = _mm256_set1_epi8(static_cast<char>(0xE0));
    const __m256i leadAfter = _mm256_set1_epi8(static_cast<char>(0xF0));
    const __m256i surrogateLead = _mm256_set1_epi8(static_cast<char>(0xED));
    // The window reads two bytes past itself (its last leads' continuations);
    // out has room for n units and o <= i, so the 8 units each store writes
    // stay within it.
    while (n - i >= kWindow + 2) {
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const uint64_t ascii = ~MaskOf(b0);
        if (ascii == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o),
                                _mm256_cvtepu8_epi16(_mm256_castsi256_si128(b0)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + o + 16),
                                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(b0, 1)));
            i += kWindow;
            o += kWindow;
            continue;
        }
        const uint64_t continuations = MaskOf(_mm256_cmpgt_epi8(continuationEnd, b0));
        const __m256i leadBytes = _mm256_andnot_si256(
            _mm256_cmpeq_epi8(b0, surrogateLead),
            _mm256_and_si256(_mm256_cmpgt_epi8(b0, leadBefore), _mm256_cmpgt_epi8(leadAfter, b0)));
        const uint64_t leads = MaskOf(leadBytes);
        const unsigned end = ThreeByteWindowEnd(ascii, leads, continuations, 0xFFFFFFFFu, kStarts);
        if (end == 0) {
            if (!DecodeUtf8Character(in, n, i, out, o)) return std::nullopt;
            continue;
        }
        const auto starts = static_cast<uint32_t>((ascii | leads) & _bzhi_u64(~uint64_t{0}, end));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 1));
        const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 2));
        o += PackHalf(_mm256_castsi256_si128(b0), _mm256_castsi256_si128(b1),
                      _mm256_castsi256_si128(b2), _mm256_castsi256_si128(leadBytes),
                      starts & 0xFFFF, out + o);
        o += PackHalf(_mm256_extracti128_si256(b0, 1), _mm256_extracti128_si256(b1, 1),
                      _mm256_extracti128_si256(b2, 1), _mm256_extracti128_si256(leadBytes, 1),
                      starts >> 16, out + o);
        i += end;
    }
    return DecodeUtf8Rest(in, n, i, out, o);
}

}  // namespace vantoul

#endif
