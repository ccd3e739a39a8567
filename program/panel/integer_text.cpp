/*
 * Reads the integers typed into the option panel's number fields, using fixed ASCII tests for
 * white space, sign and digit. LeadingInteger clamps overflow to the 64-bit limits, and
 * IsIntegerText checks form only.
 */
#include "integer_text.h"

#include <limits>

namespace norvalex {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

bool IsSign(wchar_t c) { return c == L'+' || c == L'-'; }

}  // namespace

std::optional<std::int64_t> LeadingInteger(std::wstring_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == L'-';
    if (at < text.size() && IsSign(text[at])) {
        ++at;
    }
    if (at == text.size() || !IsDigit(text[at])) {
        return std::nullopt;
    }
    // Accumulated as a negative number, whose range is one larger.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        const int digit = text[at] - L'0';
        // The test is true exactly when value * 10 - digit would fall below kMin; kMin then stays,
        // since it keeps failing the test. Digits 9223372036854775808 end at kMin exactly.
        value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
    }
    if (negative) {
        return value;
    }
    // A clamped positive text, such as 9223372036854775808, also ends at kMin, and kMin cannot be
    // negated, so it maps to max.
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

bool IsIntegerText(std::wstring_view text) {
    if (!text.empty() && IsSign(text.front())) {
        text.remove_prefix(1);
    }
    for (const wchar_t c : text) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace norvalex
