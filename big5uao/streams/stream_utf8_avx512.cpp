// Strict UTF-8 decoding for processors with AVX-512 (F, BW, VBMI2): 64 bytes
// of ASCII and three-byte characters at once.
//
// Most text is ASCII and characters of the common three-byte form (lead
// E1-EC or EE-EF, two continuation bytes 80-BF), which need no test beyond
// their byte classes: no such character is overlong, a surrogate or out of
// range. A window's bytes are classified with masks; where each lead's two
// continuation bytes follow it and nothing else is there, every character's
// unit is computed at once and the units of the characters' first bytes are
// packed with vpcompressw. The window ends before the first byte that does
// not fit (and before the character it belongs to), which the plain rules
// then decode or reject, exactly as the other paths do.
#include "stream_paths.h"
#include "stream_utf8_step.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the deliberately undefined start values inside some AVX-512
// intrinsics for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define VANTOUL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))

namespace vantoul {
namespace {

constexpr size_t kWindow = 64;
// Characters that start in a window's last two bytes may need bytes past it:
// they are left to the next window.
constexpr unsigned kStarts = kWindow - 2;

// The units of the 32 positions of one half of a window, for those in starts:
// the byte itself, or for a lead the three-byte character's unit.
VANTOUL_AVX512 inline __m512i PackedUnits(__m256i b0, __m256i b1, __m256i b2, __mmask32 leads,
                                          __mmask32 starts) {
    const __m512i w0 = _mm512_cvtepu8_epi16(b0);
    const __m512i w1 = _mm512_cvtepu8_epi16(b1);
    const __m512i w2 = _mm512_cvtepu8_epi16(b2);
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    const __m512i three =
        _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(w0, 12),
                                        _mm512_slli_epi16(_mm512_and_si512(w1, low6), 6)),
                        _mm512_and_si512(w2, low6));
    return _mm512_maskz_compress_epi16(starts, _mm512_mask_blend_epi16(leads, w0, three));
}

}  // namespace

VANTOUL_AVX512 std::optional<size_t> DecodeUtf8Avx512(const uint8_t* in, size_t n, char16_t* out) {
    size_t i = 0;
    size_t o = 0;
    const __m512i leadBase = _mm512_set1_epi8(static_cast<char>(0xE1));
    const __m512i leadSpan = _mm512_set1_epi8(0x0F);
    const __m512i surrogateLead = _mm512_set1_epi8(static_cast<char>(0xED));
    const __m512i continuationBase = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i continuationSpan = _mm512_set1_epi8(0x40);
    // The window reads two bytes past itself (its last leads' continuations);
    // out has room for n units and o <= i, so the 32 units each half stores
    // stay within it.
    while (n - i >= kWindow + 2) {
        const __m512i b0 = _mm512_loadu_si512(in + i);
        const uint64_t ascii = ~_mm512_movepi8_mask(b0);
        if (ascii == ~uint64_t{0}) {
            _mm512_storeu_si512(out + o, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(b0)));
            _mm512_storeu_si512(out + o + 32,
                                _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(b0, 1)));
            i += kWindow;
            o += kWindow;
            continue;
        }
        const uint64_t continuations =
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(b0, continuationBase), continuationSpan);
        const uint64_t leads = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(b0, leadBase), leadSpan) &
                               ~_mm512_cmpeq_epi8_mask(b0, surrogateLead);
        const unsigned end = ThreeByteWindowEnd(ascii, leads, continuations, ~uint64_t{0}, kStarts);
        if (end == 0) {
            if (!DecodeUtf8Character(in, n, i, out, o)) return std::nullopt;
            continue;
        }
        const uint64_t starts = (ascii | leads) & _bzhi_u64(~uint64_t{0}, end);
        const __m512i b1 = _mm512_loadu_si512(in + i + 1);
        const __m512i b2 = _mm512_loadu_si512(in + i + 2);
        const auto starts0 = static_cast<__mmask32>(starts);
        const auto starts1 = static_cast<__mmask32>(starts >> 32);
        _mm512_storeu_si512(
            out + o,
            PackedUnits(_mm512_castsi512_si256(b0), _mm512_castsi512_si256(b1),
                        _mm512_castsi512_si256(b2), static_cast<__mmask32>(leads), starts0));
        o += static_cast<size_t>(__builtin_popcount(starts0));
        _mm512_storeu_si512(
            out + o, PackedUnits(_mm512_extracti64x4_epi64(b0, 1), _mm512_extracti64x4_epi64(b1, 1),
                                 _mm512_extracti64x4_epi64(b2, 1),
                                 static_cast<__mmask32>(leads >> 32), starts1));
        o += static_cast<size_t>(__builtin_popcount(starts1));
        i += end;
    }
    return DecodeUtf8Rest(in, n, i, out, o);
}

}  // namespace vantoul

#endif
