#include "normalisation.h"

#include "vantoul.h"

namespace norvalex {

void FullWidthToHalfWidth(std::u16string& text) {
    for (char16_t& unit : text) {
        if (unit >= 0xFF01 && unit <= 0xFF5E) {
            unit = static_cast<char16_t>(unit - 0xFEE0);
        } else if (unit == 0x3000) {
            unit = u' ';
        }
    }
}

void CorrectBig5Extension(std::u16string& text) {
    // The library converts a zero-terminated string and returns the address of
    // its terminator; a name with an embedded zero is converted piece by piece
    // so that every unit is seen and the length does not change.
    char16_t* piece = text.data();
    char16_t* const end = piece + text.size();
    while (piece < end) piece = Big5UnicodeToUnicode(piece) + 1;
}

}  // namespace norvalex
