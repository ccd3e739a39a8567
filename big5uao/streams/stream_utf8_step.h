// What the paths of strict UTF-8 decoding share: one character by the plain
// rules (where a path's vector code does not apply), and the extent of a
// window that the vector paths decode at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// The rest of a text from in[i] on, after a path's vector code: the units
// written in all, or nothing when the bytes are ill-formed.
[[gnu::always_inline]] inline std::optional<size_t> DecodeUtf8Rest(const uint8_t* in, size_t n,
                                                                   size_t i, char16_t* out,
                                                                   size_t o) {
    while (i < n) {
        if (!DecodeUtf8Character(in, n, i, out, o)) return std::nullopt;
    }
    return o;
}

// The vector paths decode windows of bytes that hold only ASCII and the common
// three-byte form, whose characters need no test beyond their byte classes.
// Given a window's masks (bit k: byte k is ASCII, such a lead, a continuation
// byte 80-BF; window: the bits of the window's bytes), returns how many of its
// bytes, from its start, hold only such characters, whole and well-formed:
// up to the first byte that does not fit, less the character that byte
// continues, and at most up to limit (which leaves out the characters that
// start in the window's last bytes and may need bytes past it).
[[gnu::always_inline]] inline unsigned ThreeByteWindowEnd(uint64_t ascii, uint64_t leads,
                                                          uint64_t continuations, uint64_t window,
                                                          unsigned limit) {
    const uint64_t expected = leads << 1 | leads << 2;
    const uint64_t misfits =
        (~(ascii | leads | continuations) | (continuations ^ expected)) & window;
    const unsigned stop =
        misfits == 0 ? limit : std::min(static_cast<unsigned>(__builtin_ctzll(misfits)), limit);
    if ((expected >> stop & 1) == 0) return stop;
    return (leads >> (stop - 1) & 1) ? stop - 1 : stop - 2;
}

}  // namespace vantoul
