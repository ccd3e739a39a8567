#include "name_compare.h"

#include <cstddef>
#include <string>

#include "char_class.h"

namespace norvalex {
namespace {

using Size = std::size_t;

char16_t AsciiLower(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 32) : unit;
}

// The case folding of the number-aware comparison (the same as the
// case-insensitive find): upper-case units move up by 32.
bool IsFoldedUpper(char16_t unit) {
    if (unit <= 0x00FF) {
        return (unit >= u'A' && unit <= u'Z') || (unit >= 0x00C0 && unit <= 0x00D6) ||
               (unit >= 0x00D8 && unit <= 0x00DE);
    }
    return IsPlatformUpperCase(unit);
}

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& unit : folded) {
        if (IsFoldedUpper(unit)) unit = static_cast<char16_t>(unit + 32);
    }
    return folded;
}

Size DigitRun(std::u16string_view text, Size from) {
    Size end = from;
    while (end < text.size() && IsSortDigit(text[end])) ++end;
    return end - from;
}

Size CommonPrefix(std::u16string_view x, std::u16string_view y) {
    Size p = 0;
    while (p < x.size() && p < y.size() && x[p] == y[p]) ++p;
    return p;
}

// Shared first step of both comparisons: empty texts sort first.
bool CompareEmptiness(std::u16string_view a, std::u16string_view b, int& result) {
    if (!a.empty() && !b.empty()) return false;
    result = a.empty() ? (b.empty() ? 0 : -1) : 1;
    return true;
}

}  // namespace

bool IsSortDigit(char16_t unit) {
    if (unit <= 0x00FF) {
        return (unit >= u'0' && unit <= u'9') || unit == 0x00B2 || unit == 0x00B3 || unit == 0x00B9;
    }
    return IsPlatformDecimalDigit(unit);
}

int PlainCompare(std::u16string_view a, std::u16string_view b) {
    int result = 0;
    if (CompareEmptiness(a, b, result)) return result;
    // A text that ends first compares as if followed by a zero unit.
    const Size length = a.size() > b.size() ? a.size() : b.size();
    for (Size i = 0; i < length; ++i) {
        const int ua = i < a.size() ? AsciiLower(a[i]) : 0;
        const int ub = i < b.size() ? AsciiLower(b[i]) : 0;
        if (ua != ub) return ua - ub;
    }
    return 0;
}

int CompareNumbers(std::u16string_view x, std::u16string_view y) {
    const Size end = DigitRun(x, 0);
    Size ix = 0;
    Size iy = 0;
    while (ix < x.size() && x[ix] == u'0') ++ix;
    while (iy < y.size() && y[iy] == u'0') ++iy;
    const Size nx = DigitRun(x, ix);
    const Size ny = DigitRun(y, iy);
    if (nx != ny) return nx > ny ? 1 : -1;
    for (; ix < end; ++ix, ++iy) {
        if (x[ix] != y[iy]) return static_cast<int>(x[ix]) - static_cast<int>(y[iy]);
    }
    return 0;
}

int SmartCompare(std::u16string_view a, std::u16string_view b) {
    int result = 0;
    if (CompareEmptiness(a, b, result)) return result;
    const std::u16string foldedA = Folded(a);
    const std::u16string foldedB = Folded(b);
    std::u16string_view x = foldedA;
    std::u16string_view y = foldedB;
    for (;;) {
        if (CompareEmptiness(x, y, result)) return result;
        const Size p = CommonPrefix(x, y);
        // Only x is looked at: when it has a digit at the first difference,
        // the comparison starts at the beginning of that digit run.
        Size s = p;
        if (p > 0 && p < x.size() && IsSortDigit(x[p])) {
            while (s > 0 && IsSortDigit(x[s - 1])) --s;
        }
        const Size dx = DigitRun(x, s);
        const Size dy = DigitRun(y, s);
        if (dx == 0 || dy == 0) return PlainCompare(x.substr(p), y.substr(p));
        result = CompareNumbers(x.substr(s), y.substr(s));
        if (result != 0) return result;
        x = x.substr(s + dx);
        y = y.substr(s + dy);
    }
}

}  // namespace norvalex
