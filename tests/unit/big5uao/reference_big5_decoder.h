// The decoding rule of Big5ToUnicode, one byte at a time and as plainly as it
// can be written: the reference that the block decoder is checked against.
#pragma once

#include <string>
#include <string_view>

#include "vantoul.h"

inline std::u16string ReferenceBig5Decode(std::string_view big5) {
    std::u16string text;
    for (size_t i = 0; i < big5.size() && big5[i] != 0; ++i) {
        const unsigned lead = static_cast<unsigned char>(big5[i]);
        const unsigned trail = i + 1 < big5.size() ? static_cast<unsigned char>(big5[i + 1]) : 0;
        if (lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE) {
            const char16_t unit = g_Big5ToUnicode[lead * 256 + trail];
            text.push_back(unit != 0 ? unit : u'\uFFFD');
            ++i;
        } else {
            text.push_back(static_cast<char16_t>(lead));
        }
    }
    return text;
}
