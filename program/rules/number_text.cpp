/*
 * Writes a signed number's decimal digits, sign and zero padding straight onto the end of the
 * output string.
 */
#include "number_text.h"

#include <algorithm>
#include <iterator>

#include "rule_set.h"

namespace norvalex {

void AppendNumberText(int32_t value, int32_t width, std::u16string& out) {
    // Unsigned, so that the smallest int32 has a magnitude too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : value;
    // Ten units hold the largest magnitude, 2147483648; digits fill from the back.
    char16_t digits[10];
    char16_t* first = std::end(digits);
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const auto count = static_cast<size_t>(std::end(digits) - first);

    const size_t sign = value < 0 ? 1 : 0;
    const auto padded = static_cast<size_t>(std::clamp(width, int32_t{0}, NumberLimits::MaxWidth));
    // Example: width 5, value -42 gives sign 1, count 2, zeros 2, so "-0042".
    const size_t zeros = padded > sign + count ? padded - sign - count : 0;
    const size_t start = out.size();
    // Grown once, then written in place.
    out.resize(start + sign + zeros + count);
    char16_t* write = out.data() + start;
    if (sign) *write++ = u'-';
    write = std::fill_n(write, zeros, u'0');
    std::copy(first, std::end(digits), write);
}

}  // namespace norvalex
