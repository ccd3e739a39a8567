/*
 * Converts strictly between UTF-16 and UTF-8. Both directions size the output for the worst case
 * first, write through a raw pointer, and shrink the string to what was written only on success.
 * Any ill-formed input returns false at once, leaving `out` at its oversized length with partly
 * written content. AppendUtf8 keeps what `out` already held, while Utf8ToUtf16 overwrites it.
 */
#include "utf_convert.h"

#include <cstdint>

namespace norvalex {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool AppendUtf8(std::u16string_view text, std::string& out) {
    // Sized for the worst case (three bytes a unit) and written by pointer;
    // trimmed at the end.
    const size_t start = out.size();
    // Three bytes per unit always suffice: a unit below U+10000 takes at most three, and a
    // surrogate pair takes four bytes for two units.
    out.resize(start + 3 * text.size());
    char* write = out.data() + start;
    const char16_t* read = text.data();
    const char16_t* const end = read + text.size();
    while (read < end) {
        uint32_t code = *read++;
        if (code < 0x80) {
            *write++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *write++ = static_cast<char>(0xC0 | (code >> 6));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (IsLowSurrogate(static_cast<char16_t>(code))) {
            // A low surrogate reached here has no high surrogate before it.
            return false;
        } else if (IsHighSurrogate(static_cast<char16_t>(code))) {
            if (read == end || !IsLowSurrogate(*read)) return false;
            // Combines the pair, for example D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // written as four bytes.
            code = 0x10000 + ((code - 0xD800) << 10) + (*read++ - 0xDC00);
            *write++ = static_cast<char>(0xF0 | (code >> 18));
            *write++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *write++ = static_cast<char>(0xE0 | (code >> 12));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(write - out.data()));
    return true;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
    // Never more units than bytes; written by pointer, trimmed at the end.
    out.resize(text.size());
    char16_t* write = out.data();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            *write++ = lead;
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(lead);
        // A length of 1 means a continuation byte or a byte of F8 and above in lead position; the
        // size check rejects a sequence cut off by the end of the text.
        if (length == 1 || size - i < length) return false;
        // Keeps the payload bits of the lead: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t code = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // The smallest code point each length may carry, so overlong forms fail; for example C0 80
        // decodes to 0, which is below 0x80.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return false;
        }
        // Code points above the BMP become a surrogate pair, the reverse of the combining step in
        // AppendUtf8.
        if (code >= 0x10000) {
            code -= 0x10000;
            *write++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            *write++ = static_cast<char16_t>(code);
        }
        i += length;
    }
    out.resize(static_cast<size_t>(write - out.data()));
    return true;
}

}  // namespace norvalex
