#include "name_compare.h"

#include <cstddef>

#include "ascii_case.h"
#include "char_class.h"
#include "find_replace.h"

namespace norvalex {
namespace {

using Size = std::size_t;

// A text read as it is, or through the case folding of the number-aware
// comparison. Folding unit by unit as the comparison goes saves copying both
// names for every comparison of a sort.
struct RawText {
    std::u16string_view text;
    Size size() const { return text.size(); }
    char16_t operator[](Size i) const { return text[i]; }
};

struct FoldedText {
    std::u16string_view text;
    Size size() const { return text.size(); }
    char16_t operator[](Size i) const { return FoldCase(text[i]); }
};

// Equal units fold equally; only differing ones need folding.
bool SameFolded(char16_t a, char16_t b) { return a == b || FoldCase(a) == FoldCase(b); }

template <typename Text>
Size DigitRun(const Text& text, Size from) {
    Size end = from;
    while (end < text.size() && IsSortDigit(text[end])) ++end;
    return end - from;
}

// Shared first step of the comparisons: empty texts sort first.
bool CompareEmptiness(Size a, Size b, int& result) {
    if (a != 0 && b != 0) return false;
    result = a == 0 ? (b == 0 ? 0 : -1) : 1;
    return true;
}

// PlainCompare of a[from..] and b[from..]; a text that ends first compares as
// if followed by a zero unit.
template <typename Text>
int PlainCompareFrom(const Text& a, Size aFrom, const Text& b, Size bFrom) {
    int result = 0;
    if (CompareEmptiness(a.size() - aFrom, b.size() - bFrom, result)) return result;
    for (Size i = aFrom, j = bFrom; i < a.size() || j < b.size(); ++i, ++j) {
        const int ua = i < a.size() ? AsciiLower(a[i]) : 0;
        const int ub = j < b.size() ? AsciiLower(b[j]) : 0;
        if (ua != ub) return ua - ub;
    }
    return 0;
}

// Compares the digit runs x[xFrom, xFrom + xDigits) and y[yFrom, yFrom +
// yDigits) by value, as measured by DigitRun (which the caller has done).
template <typename Text>
int CompareDigitRuns(const Text& x, Size xFrom, Size xDigits, const Text& y, Size yFrom,
                     Size yDigits) {
    const Size end = xFrom + xDigits;
    const Size yEnd = yFrom + yDigits;
    Size ix = xFrom;
    Size iy = yFrom;
    // Leading zeros are digits, so they end inside the run.
    while (ix < end && x[ix] == u'0') ++ix;
    while (iy < yEnd && y[iy] == u'0') ++iy;
    const Size nx = end - ix;
    const Size ny = yEnd - iy;
    if (nx != ny) return nx > ny ? 1 : -1;
    for (; ix < end; ++ix, ++iy) {
        if (x[ix] != y[iy]) return static_cast<int>(x[ix]) - static_cast<int>(y[iy]);
    }
    return 0;
}

}  // namespace

bool IsSortDigit(char16_t unit) {
    if (unit <= 0x00FF) {
        return (unit >= u'0' && unit <= u'9') || unit == 0x00B2 || unit == 0x00B3 || unit == 0x00B9;
    }
    return IsPlatformDecimalDigit(unit);
}

int PlainCompare(std::u16string_view a, std::u16string_view b) {
    return PlainCompareFrom(RawText{a}, 0, RawText{b}, 0);
}

int CompareNumbers(std::u16string_view x, std::u16string_view y) {
    const RawText a{x};
    const RawText b{y};
    return CompareDigitRuns(a, 0, DigitRun(a, 0), b, 0, DigitRun(b, 0));
}

int SmartCompare(std::u16string_view a, std::u16string_view b) {
    const FoldedText x{a};
    const FoldedText y{b};
    // The rest of x starts at xAt, the rest of y at yAt.
    Size xAt = 0;
    Size yAt = 0;
    for (;;) {
        int result = 0;
        if (CompareEmptiness(x.size() - xAt, y.size() - yAt, result)) return result;
        Size p = 0;
        while (xAt + p < x.size() && yAt + p < y.size() &&
               SameFolded(x.text[xAt + p], y.text[yAt + p])) {
            ++p;
        }
        // Only x is looked at: when it has a digit at the first difference,
        // the comparison starts at the beginning of that digit run.
        Size s = p;
        if (p > 0 && xAt + p < x.size() && IsSortDigit(x[xAt + p])) {
            while (s > 0 && IsSortDigit(x[xAt + s - 1])) --s;
        }
        const Size dx = DigitRun(x, xAt + s);
        const Size dy = DigitRun(y, yAt + s);
        if (dx == 0 || dy == 0) return PlainCompareFrom(x, xAt + p, y, yAt + p);
        result = CompareDigitRuns(x, xAt + s, dx, y, yAt + s, dy);
        if (result != 0) return result;
        xAt += s + dx;
        yAt += s + dy;
    }
}

}  // namespace norvalex
