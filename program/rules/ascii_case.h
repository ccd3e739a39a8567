// Letter case changes of the rename rules: only "A"-"Z" and "a"-"z" change;
// accented and non-Latin letters stay as they are.
#pragma once

#include <string>

namespace norvalex {

inline char16_t AsciiLower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

inline char16_t AsciiUpper(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
}

// Lowers (or raises) text[begin, end).
inline void AsciiLowerRange(std::u16string& text, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) text[i] = AsciiLower(text[i]);
}

inline void AsciiUpperRange(std::u16string& text, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) text[i] = AsciiUpper(text[i]);
}

}  // namespace norvalex
