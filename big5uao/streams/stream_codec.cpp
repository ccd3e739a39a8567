// The repair of UTF-16 text decoded with the plain Big5 code page, and the
// stream conversions' ways past the encoder's failures (its paths are in the
// string half: ../big5_encode_paths.cpp).
#include "stream_codec.h"

#include "big5_encode.h"
#include "vantoul.h"

namespace vantoul {
namespace {

constexpr size_t kRun = 8;  // units checked at once for ASCII

}  // namespace

void RepairBig5Decoded(char16_t* text, size_t n) {
    size_t i = 0;
#if defined(__x86_64__) || defined(_M_X64)
    for (__m128i units; i + kRun <= n; i += kRun) {
        if (AllAsciiUnits(text + i, units)) continue;
        for (size_t k = i; k < i + kRun; ++k) text[k] = g_Big5UnicodeToUnicode[text[k]];
    }
#endif
    for (; i < n; ++i) text[i] = g_Big5UnicodeToUnicode[text[i]];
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

}  // namespace vantoul
