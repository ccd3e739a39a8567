// One character of strict UTF-8 decoding: what every path does where its
// vector code does not apply.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantoul {

// The character at in[i] (i < n) by the full rules into out[o], advancing i
// and o; false when the bytes from in[i] on are ill-formed.
bool DecodeUtf8AnyCharacter(const uint8_t* in, size_t n, size_t& i, char16_t* out, size_t& o);

// DecodeUtf8AnyCharacter, with ASCII and the common three-byte form (E1-EC or
// EE-EF and two continuation bytes: most characters above ASCII, CJK
// ideographs included) decoded here without its tests.
[[gnu::always_inline]] inline bool DecodeUtf8Character(const uint8_t* in, size_t n, size_t& i,
                                                       char16_t* out, size_t& o) {
    const uint8_t b0 = in[i];
    if (b0 < 0x80) {
        out[o++] = b0;
        ++i;
        return true;
    }
    if (n - i >= 3 && b0 - 0xE1u < 0x0Fu && b0 != 0xED) {
        const uint8_t b1 = in[i + 1];
        const uint8_t b2 = in[i + 2];
        if (((b1 ^ 0x80) | (b2 ^ 0x80)) < 0x40) {
            out[o++] = static_cast<char16_t>((b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu));
            i += 3;
            return true;
        }
    }
    return DecodeUtf8AnyCharacter(in, n, i, out, o);
}

}  // namespace vantoul
