// UTF-16 to UTF-8, for the UTF-8 output of the Linux library's conversions.
#include <cstring>

#include "stream_utf8.h"

namespace vantoul {
namespace {

constexpr size_t kRun = 8;  // units checked at once for ASCII

inline bool AllAscii(const char16_t* in) {
    uint64_t words[2];
    std::memcpy(words, in, sizeof words);
    return ((words[0] | words[1]) & 0xFF80FF80FF80FF80u) == 0;
}

}  // namespace

std::optional<size_t> EncodeUtf8(const char16_t* in, size_t n, uint8_t* out, Lenience* lenience) {
    size_t o = 0;
    for (size_t i = 0; i < n;) {
        if (n - i >= kRun && AllAscii(in + i)) {
            for (size_t k = 0; k < kRun; ++k) out[o + k] = static_cast<uint8_t>(in[i + k]);
            i += kRun;
            o += kRun;
            continue;
        }
        const uint32_t unit = in[i];
        if (unit < 0x80) {
            out[o++] = static_cast<uint8_t>(unit);
            ++i;
        } else if (unit < 0x800) {
            out[o++] = static_cast<uint8_t>(0xC0 | unit >> 6);
            out[o++] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
            ++i;
        } else if (unit - 0xD800 >= 0x800) {
            out[o++] = static_cast<uint8_t>(0xE0 | unit >> 12);
            out[o++] = static_cast<uint8_t>(0x80 | (unit >> 6 & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
            ++i;
        } else if (unit < 0xDC00 && n - i >= 2 && in[i + 1] - 0xDC00u < 0x400) {
            const uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (in[i + 1] - 0xDC00u);
            out[o++] = static_cast<uint8_t>(0xF0 | cp >> 18);
            out[o++] = static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
            i += 2;
        } else {
            if (lenience == nullptr) return std::nullopt;
            ++lenience->dropped;
            ++i;
        }
    }
    return o;
}

}  // namespace vantoul
