#include <clocale>
#include <cwctype>
#include <vector>

#include "char_class.h"

namespace norvalex {
namespace {

// The C library classifies wide characters by the locale; a UTF-8 locale gives
// it Unicode's tables. Set once, for the classification calls only.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

bool IsPlatformUpperCase(char16_t unit) {
    const locale_t locale = UnicodeLocale();
    return locale != nullptr && iswupper_l(static_cast<wint_t>(unit), locale);
}

bool IsPlatformDecimalDigit(char16_t unit) {
    // glibc's iswdigit is ASCII-only; Unicode decimal digits (Nd) above
    // U+00FF are recognised by their known blocks of ten.
    static constexpr char16_t kZeros[] = {
        0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
        0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
        0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40,
        0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};
    for (char16_t zero : kZeros) {
        if (unit >= zero && unit < zero + 10) return true;
    }
    return false;
}

char16_t FileSystemUpperCase(char16_t unit) {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> built(0x10000);
        const locale_t locale = UnicodeLocale();
        for (unsigned i = 0; i < built.size(); ++i) {
            const bool surrogate = i >= 0xD800 && i < 0xE000;
            const wint_t upper = locale != nullptr && !surrogate ? towupper_l(i, locale) : i;
            built[i] = upper <= 0xFFFF && !(upper >= 0xD800 && upper < 0xE000)
                           ? static_cast<char16_t>(upper)
                           : static_cast<char16_t>(i);
        }
        return built;
    }();
    return table[unit];
}

}  // namespace norvalex
