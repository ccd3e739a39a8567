#include <windows.h>

#include "char_class.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace norvalex {

bool IsPlatformUpperCase(char16_t unit) { return IsCharUpperW(static_cast<wchar_t>(unit)) != 0; }

bool IsPlatformDecimalDigit(char16_t unit) {
    const wchar_t text = static_cast<wchar_t>(unit);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, &text, 1, &type) && (type & C1_DIGIT) != 0;
}

}  // namespace norvalex
