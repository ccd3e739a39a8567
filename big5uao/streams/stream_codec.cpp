#include "stream_codec.h"

#include "vantoul.h"

namespace vantoul {

void RepairBig5Decoded(char16_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i) text[i] = g_Big5UnicodeToUnicode[text[i]];
}

std::optional<size_t> EncodeBig5(const char16_t* in, size_t n, uint8_t* out) {
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t unit = in[i];  // read before out may overwrite it
        if (unit == 0) {
            out[o++] = 0;
            continue;
        }
        const char* slot = g_UnicodeToBig5[unit];
        if (slot[0] != 0) {
            out[o++] = static_cast<uint8_t>(slot[0]);
            out[o++] = static_cast<uint8_t>(slot[1]);
        } else if (slot[1] != 0) {
            out[o++] = static_cast<uint8_t>(slot[1]);
        } else {
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vantoul
