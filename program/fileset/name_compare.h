// The two name comparisons of the current-names list: a plain one that ignores
// the case of ASCII letters, and a number-aware one ("file2" before "file10").
// Results are negative, zero or positive; an absent text is an empty one.
#pragma once

#include <string_view>

namespace norvalex {

// Digits for the number-aware comparison: ASCII digits, the superscripts two,
// three and one, and what the platform calls a decimal digit above U+00FF.
bool IsSortDigit(char16_t unit);

int PlainCompare(std::u16string_view a, std::u16string_view b);
int SmartCompare(std::u16string_view a, std::u16string_view b);
// Both texts start with a digit run; only the runs take part. Leading zeros
// do not count, so "007" equals "7".
int CompareNumbers(std::u16string_view x, std::u16string_view y);

}  // namespace norvalex
