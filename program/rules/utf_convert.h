// Strict conversions between UTF-16 and UTF-8 for the regular-expression step.
#pragma once

#include <string>
#include <string_view>

namespace norvalex {

// Appends the UTF-8 form of `text` to `out`. False (and `out` in an unspecified
// state) when `text` holds an unpaired surrogate.
bool AppendUtf8(std::u16string_view text, std::string& out);

// Replaces `out` with the UTF-16 form of `text`. False when `text` is not
// well-formed UTF-8 (stray or missing continuation bytes, overlong forms,
// encoded surrogates, values above U+10FFFF).
bool Utf8ToUtf16(std::string_view text, std::u16string& out);

// Number of bytes of the UTF-8 character that starts with `lead` (1 for a
// byte that cannot start one).
inline size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xC0 && lead < 0xE0) return 2;
    return 1;
}

}  // namespace norvalex
