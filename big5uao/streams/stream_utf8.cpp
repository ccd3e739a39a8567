#include "stream_utf8.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantoul {
namespace {

constexpr size_t kRun = 16;  // bytes checked at once for ASCII

// Widens kRun ASCII bytes at in to units at out; false, writing nothing, when
// one of them is not ASCII.
inline bool WidenAsciiRun(const uint8_t* in, char16_t* out) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0) return false;
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    return true;
#else
    uint64_t words[2];
    std::memcpy(words, in, sizeof words);
    if (((words[0] | words[1]) & 0x8080808080808080u) != 0) return false;
    for (size_t k = 0; k < kRun; ++k) out[k] = in[k];
    return true;
#endif
}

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

}  // namespace

std::optional<size_t> DecodeUtf8Strict(const uint8_t* in, size_t n, char16_t* out) {
    size_t i = 0;
    size_t o = 0;
    while (i < n) {
        const uint8_t b0 = in[i];
        if (b0 < 0x80) {
            // Text that is ASCII here is likely to go on being ASCII.
            if (n - i >= kRun && WidenAsciiRun(in + i, out + o)) {
                i += kRun;
                o += kRun;
                continue;
            }
            out[o++] = b0;
            ++i;
            continue;
        }
        // Three bytes, E1-EC or EE-EF and two continuation bytes: most of
        // the characters above ASCII, CJK ideographs included.
        if (n - i >= 3 && b0 - 0xE1u < 0x0Fu && b0 != 0xED) {
            const uint8_t b1 = in[i + 1];
            const uint8_t b2 = in[i + 2];
            if (((b1 ^ 0x80) | (b2 ^ 0x80)) < 0x40) {
                out[o++] =
                    static_cast<char16_t>((b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu));
                i += 3;
                continue;
            }
        }
        const std::optional<LeadByte> lead = ClassifyLead(b0);
        if (!lead || n - i < lead->length) return std::nullopt;
        const uint8_t b1 = in[i + 1];
        if (b1 < lead->secondMin || b1 > lead->secondMax) return std::nullopt;
        uint32_t cp = (lead->bits << 6) | (b1 & 0x3Fu);
        for (size_t k = 2; k < lead->length; ++k) {
            const uint8_t b = in[i + k];
            if ((b & 0xC0) != 0x80) return std::nullopt;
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
    }
    return o;
}

}  // namespace vantoul
