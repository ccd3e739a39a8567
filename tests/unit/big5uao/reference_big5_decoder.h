// The decoding rule of Big5-UAO, one byte at a time and as plainly as it can be
// written: the reference that the block decoder is checked against.
#pragma once

#include <string>
#include <string_view>

#include "vantoul.h"

struct ReferenceBig5Piece {
    std::u16string text;
    size_t bytes = 0;  // consumed
};

// The characters of bytes that start before stop; zero bytes are content.
inline ReferenceBig5Piece ReferenceBig5DecodePiece(std::string_view bytes, size_t stop) {
    ReferenceBig5Piece piece;
    size_t i = 0;
    for (; i < stop; ++i) {
        const unsigned lead = static_cast<unsigned char>(bytes[i]);
        const unsigned trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE) {
            const char16_t unit = g_Big5ToUnicode[lead * 256 + trail];
            piece.text.push_back(unit != 0 ? unit : u'\uFFFD');
            ++i;
        } else {
            piece.text.push_back(static_cast<char16_t>(lead));
        }
    }
    piece.bytes = i;
    return piece;
}

// Zero-terminated text: decoding ends at the first zero byte.
inline std::u16string ReferenceBig5Decode(std::string_view big5) {
    const std::string_view text = big5.substr(0, big5.find('\0'));
    return ReferenceBig5DecodePiece(text, text.size()).text;
}
