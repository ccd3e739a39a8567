#include "normalisation.h"

#include <algorithm>

#include "vantoul.h"

namespace norvalex {

void FullWidthToHalfWidth(std::u16string& text, size_t from) {
    char16_t* const end = text.data() + text.size();
    for (char16_t* unit = text.data() + std::min(from, text.size()); unit < end; ++unit) {
        if (*unit < 0x3000) continue;  // the common case, one test
        if (*unit >= 0xFF01 && *unit <= 0xFF5E) {
            *unit = static_cast<char16_t>(*unit - 0xFEE0);
        } else if (*unit == 0x3000) {
            *unit = u' ';
        }
    }
}

void CorrectBig5Extension(std::u16string& text, size_t from) {
    // The library converts a zero-terminated string and returns the address of
    // its terminator; a name with an embedded zero is converted piece by piece
    // so that every unit is seen and the length does not change.
    char16_t* const end = text.data() + text.size();
    char16_t* piece = text.data() + std::min(from, text.size());
    while (piece < end) piece = Big5UnicodeToUnicode(piece) + 1;
}

}  // namespace norvalex
