// Strict UTF-8 decoding: the full rules, and the portable and SSE2 paths (the
// AVX2 and AVX-512 ones are in stream_utf8_avx2.cpp, stream_utf8_avx512.cpp).
#include "stream_utf8.h"

#include <cstring>

#include "stream_paths.h"
#include "stream_utf8_step.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vantoul {
namespace {

constexpr size_t kRun = 16;  // bytes checked at once for ASCII

// Lead byte of a multi-byte sequence: its length, the payload bits it carries
// and the range its first continuation byte must lie in. The narrowed ranges
// after E0, ED, F0 and F4 are what rules out overlong forms, surrogates and
// code points above U+10FFFF.
struct LeadByte {
    size_t length;
    uint32_t bits;
    uint8_t secondMin;
    uint8_t secondMax;
};

std::optional<LeadByte> ClassifyLead(uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) return LeadByte{2, b & 0x1Fu, 0x80, 0xBF};
    if (b == 0xE0) return LeadByte{3, 0, 0xA0, 0xBF};
    if (b == 0xED) return LeadByte{3, 0x0D, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return LeadByte{3, b & 0x0Fu, 0x80, 0xBF};
    if (b == 0xF0) return LeadByte{4, 0, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return LeadByte{4, b & 0x07u, 0x80, 0xBF};
    if (b == 0xF4) return LeadByte{4, 4, 0x80, 0x8F};
    return std::nullopt;  // continuation byte, C0, C1 or F5-FF
}

// Widens kRun ASCII bytes at in to units at out; false, writing nothing, when
// one of them is not ASCII.
inline bool WidenAsciiRun(const uint8_t* in, char16_t* out) {
    uint64_t words[2];
    std::memcpy(words, in, sizeof words);
    if (((words[0] | words[1]) & 0x8080808080808080u) != 0) return false;
    for (size_t k = 0; k < kRun; ++k) out[k] = in[k];
    return true;
}

#if defined(__x86_64__) || defined(_M_X64)
inline bool WidenAsciiRunSse2(const uint8_t* in, char16_t* out) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0) return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    return true;
}
#endif

// Decoding with runs of ASCII widened kRun bytes at a time.
template <bool (*Widen)(const uint8_t* in, char16_t* out)>
std::optional<size_t> DecodeUtf8WithRuns(const uint8_t* in, size_t n, char16_t* out) {
    size_t i = 0;
    size_t o = 0;
    while (i < n) {
        // Text that is ASCII here is likely to go on being ASCII.
        if (in[i] < 0x80 && n - i >= kRun && Widen(in + i, out + o)) {
            i += kRun;
            o += kRun;
        } else if (!DecodeUtf8Character(in, n, i, out, o)) {
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

bool DecodeUtf8AnyCharacter(const uint8_t* in, size_t n, size_t& i, char16_t* out, size_t& o) {
    const uint8_t b0 = in[i];
    if (b0 < 0x80) {
        out[o++] = b0;
        ++i;
        return true;
    }
    const std::optional<LeadByte> lead = ClassifyLead(b0);
    if (!lead || n - i < lead->length) return false;
    const uint8_t b1 = in[i + 1];
    if (b1 < lead->secondMin || b1 > lead->secondMax) return false;
    uint32_t cp = (lead->bits << 6) | (b1 & 0x3Fu);
    for (size_t k = 2; k < lead->length; ++k) {
        const uint8_t b = in[i + k];
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < 0x10000) {
        out[o++] = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out[o++] = static_cast<char16_t>(0xD800 + (cp >> 10));
        out[o++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i += lead->length;
    return true;
}

size_t DecodeUtf8Lenient(const uint8_t* in, size_t n, char16_t* out, Lenience& lenience) {
    size_t i = 0;
    size_t o = 0;
    while (i < n) {
        if (DecodeUtf8Character(in, n, i, out, o)) continue;
        // The maximal part: a lead byte with the continuation bytes that fit
        // it, or a byte that starts nothing on its own.
        size_t part = 1;
        const std::optional<LeadByte> lead = ClassifyLead(in[i]);
        if (lead && n - i > 1 && in[i + 1] >= lead->secondMin && in[i + 1] <= lead->secondMax) {
            part = 2;
            while (part < lead->length && i + part < n && (in[i + part] & 0xC0) == 0x80) ++part;
        }
        i += part;
        ++lenience.dropped;
    }
    return o;
}

std::optional<size_t> DecodeUtf8Portable(const uint8_t* in, size_t n, char16_t* out) {
    return DecodeUtf8WithRuns<WidenAsciiRun>(in, n, out);
}

#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> DecodeUtf8Sse2(const uint8_t* in, size_t n, char16_t* out) {
    return DecodeUtf8WithRuns<WidenAsciiRunSse2>(in, n, out);
}
#endif

}  // namespace vantoul
