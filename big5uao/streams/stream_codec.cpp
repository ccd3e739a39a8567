// The repair of UTF-16 text decoded with the plain Big5 code page, and Big5
// encoding: its plain rules and its portable and SSE2 paths (the AVX2 and
// AVX-512 ones are in big5_encode_avx2.cpp, big5_encode_avx512.cpp).
#include "stream_codec.h"

#include "big5_encode.h"
#include "stream_paths.h"
#include "vantoul.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vantoul {
namespace {

constexpr size_t kRun = 8;            // units checked at once for ASCII
constexpr uint16_t kNoCode = 0xFFFF;  // no Big5 code has FF for its lead byte

// The unit's code word; U+0000 has no code in the table but is encoded here as
// a zero byte.
inline uint16_t CodeOf(char16_t unit) {
    const uint16_t code = kUnicodeToBig5Word[unit];
    return code != 0 || unit == 0 ? code : kNoCode;
}

#if defined(__x86_64__) || defined(_M_X64)
// Whether the kRun units at in are all below U+0080: ASCII (and U+0000) keep
// their value through the repair and through encoding.
inline bool AllAscii(const char16_t* in, __m128i& units) {
    units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i above = _mm_andnot_si128(_mm_set1_epi16(0x7F), units);
    return _mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) == 0xFFFF;
}
#endif

}  // namespace

void RepairBig5Decoded(char16_t* text, size_t n) {
    size_t i = 0;
#if defined(__x86_64__) || defined(_M_X64)
    for (__m128i units; i + kRun <= n; i += kRun) {
        if (AllAscii(text + i, units)) continue;
        for (size_t k = i; k < i + kRun; ++k) text[k] = g_Big5UnicodeToUnicode[text[k]];
    }
#endif
    for (; i < n; ++i) text[i] = g_Big5UnicodeToUnicode[text[i]];
}

std::optional<size_t> EncodeBig5From(const char16_t* in, size_t i, size_t n, uint8_t* out,
                                     size_t o) {
    if (i == n) return o;
    // Up to the last unit, each code is stored as two bytes, of which a
    // one-byte code's second is written over by the next code; the last unit
    // writes exactly its own bytes. Every unit is read before out, which may
    // be in's storage, is written over it.
    const size_t last = n - 1;
    for (; i < last; ++i) {
        const uint16_t code = CodeOf(in[i]);
        if (code == kNoCode) return std::nullopt;
        o += StoreBig5Code(code, out + o);
    }
    const uint16_t code = CodeOf(in[last]);
    if (code == kNoCode) return std::nullopt;
    out[o++] = static_cast<uint8_t>(code);
    if (code & 0x80) out[o++] = static_cast<uint8_t>(code >> 8);
    return o;
}

size_t EncodeBig5Lenient(const char16_t* in, size_t n, uint8_t* out, Lenience& lenience) {
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t code = CodeOf(in[i]);
        if (code == kNoCode) {
            ++lenience.dropped;
            continue;
        }
        out[o++] = static_cast<uint8_t>(code);
        if (code & 0x80) out[o++] = static_cast<uint8_t>(code >> 8);
    }
    return o;
}

size_t DropNoCharacter(char16_t* text, size_t n, Lenience& lenience) {
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != kNoCharacter) text[kept++] = text[i];
    }
    lenience.dropped += n - kept;
    return kept;
}

std::optional<size_t> EncodeBig5Portable(const char16_t* in, size_t n, uint8_t* out) {
    return EncodeBig5From(in, 0, n, out, 0);
}

#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> EncodeBig5Sse2(const char16_t* in, size_t n, uint8_t* out) {
    size_t o = 0;
    size_t i = 0;
    for (__m128i units; i + kRun <= n;) {
        if (AllAscii(in + i, units)) {  // eight units, eight bytes
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(units, units));
            o += kRun;
            i += kRun;
            continue;
        }
        for (const size_t end = i + kRun; i < end; ++i) {
            const uint16_t code = CodeOf(in[i]);
            if (code == kNoCode) return std::nullopt;
            o += StoreBig5Code(code, out + o);
        }
    }
    return EncodeBig5From(in, i, n, out, o);
}
#endif

}  // namespace vantoul
