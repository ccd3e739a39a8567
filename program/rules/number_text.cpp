#include "number_text.h"

#include <algorithm>

#include "rule_set.h"

namespace norvalex {

void AppendNumberText(int32_t value, int32_t width, std::u16string& out) {
    char16_t digits[10];
    size_t count = 0;
    // Through int64 so that the smallest int32 has a magnitude too.
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    const size_t sign = value < 0 ? 1 : 0;
    const auto padded = static_cast<size_t>(std::clamp(width, int32_t{0}, NumberLimits::MaxWidth));
    const size_t zeros = padded > sign + count ? padded - sign - count : 0;
    if (sign) out.push_back(u'-');
    out.append(zeros, u'0');
    while (count > 0) out.push_back(digits[--count]);
}

}  // namespace norvalex
