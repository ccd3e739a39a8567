// UTF-16 to UTF-8, for the UTF-8 output of the Linux library's conversions:
// the full rules and the portable path (the vector one is in
// stream_utf8_encode_ssse3.cpp, the choice in stream_paths.cpp). Eight units at a time: all ASCII,
// they are narrowed at once; without a surrogate, each is written by
// arithmetic with no branch on its length (a branch that text mixing ASCII
// with CJK would mispredict every few units); otherwise unit by unit.
#include "stream_utf8_encode.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "stream_utf8.h"

namespace vantoul {
namespace {

constexpr size_t kRun = 8;

inline bool AllAscii(const char16_t* in) {
    uint64_t words[2];
    std::memcpy(words, in, sizeof words);
    return ((words[0] | words[1]) & 0xFF80FF80FF80FF80u) == 0;
}

inline bool HasSurrogate(const char16_t* in) {
    unsigned found = 0;
    for (size_t k = 0; k < kRun; ++k) found |= (in[k] & 0xF800u) == 0xD800u;
    return found != 0;
}

// Writes the unit (no surrogate) as four bytes, of which those past its
// length are written over by the next unit; returns its length.
[[gnu::always_inline]] inline size_t PutUnit(uint32_t u, uint8_t* out) {
    const uint32_t two = (0xC0 | u >> 6) | (0x80 | (u & 0x3F)) << 8;
    const uint32_t three =
        (0xE0 | u >> 12) | (0x80 | (u >> 6 & 0x3F)) << 8 | (0x80 | (u & 0x3F)) << 16;
    uint32_t bytes = u < 0x80 ? u : u < 0x800 ? two : three;
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap32(bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    return 1 + (u >= 0x80) + (u >= 0x800);
}

// The character at in[i] by the full rules (a surrogate pair as one
// character), advancing i and o; false for an unpaired surrogate, which
// lenience leaves out instead.
bool PutCharacter(const char16_t* in, size_t n, size_t& i, uint8_t* out, size_t& o,
                  Lenience* lenience) {
    const uint32_t unit = in[i];
    if (unit - 0xD800 >= 0x800) {
        uint8_t bytes[4];
        const size_t length = PutUnit(unit, bytes);
        std::memcpy(out + o, bytes, length);
        o += length;
        ++i;
    } else if (unit < 0xDC00 && n - i >= 2 && in[i + 1] - 0xDC00u < 0x400) {
        const uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (in[i + 1] - 0xDC00u);
        out[o++] = static_cast<uint8_t>(0xF0 | cp >> 18);
        out[o++] = static_cast<uint8_t>(0x80 | (cp >> 12 & 0x3F));
        out[o++] = static_cast<uint8_t>(0x80 | (cp >> 6 & 0x3F));
        out[o++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        i += 2;
    } else {
        if (lenience == nullptr) return false;
        ++lenience->dropped;
        ++i;
    }
    return true;
}

}  // namespace

bool EncodeUtf8Run(const char16_t* in, size_t n, size_t& i, uint8_t* out, size_t& o,
                   Lenience* lenience) {
    for (const size_t end = std::min(n, i + kRun); i < end;) {
        if (!PutCharacter(in, n, i, out, o, lenience)) return false;
    }
    return true;
}

std::optional<size_t> EncodeUtf8Portable(const char16_t* in, size_t n, uint8_t* out,
                                         Lenience* lenience) {
    size_t o = 0;
    size_t i = 0;
    while (i < n) {
        // Only with a unit after the eight: the four-byte stores stay within
        // the room of the units still to come.
        if (n - i > kRun && AllAscii(in + i)) {
            for (size_t k = 0; k < kRun; ++k) out[o + k] = static_cast<uint8_t>(in[i + k]);
            o += kRun;
            i += kRun;
        } else if (n - i > kRun && !HasSurrogate(in + i)) {
            for (size_t k = 0; k < kRun; ++k) o += PutUnit(in[i + k], out + o);
            i += kRun;
        } else if (!EncodeUtf8Run(in, n, i, out, o, lenience)) {
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vantoul
