// Journal bytes put together by hand, for the tests of the journal's layout:
// UTF-16LE strings with their terminators, the header and the trailer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace norvalex {

using Bytes = std::vector<std::uint8_t>;

inline const Bytes kHeader = {0x55, 0x44, 0, 0, 8, 0, 0, 0};
inline const Bytes kTrailer = {0x55, 0x44};

// The units of `text`, low byte first, then the 0x0000 terminator.
inline Bytes Utf16Le(std::u16string_view text) {
    Bytes bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace norvalex
