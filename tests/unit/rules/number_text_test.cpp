/*
 * Tests AppendNumberText, which appends a decimal number padded with zeros to a width, and
 * AdvanceNumber, which adds a step with 32-bit wraparound.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace norvalex {
namespace {

// Appends after six prefix units and strips them, so the check fails if the function overwrites
// the string instead of appending.
std::u16string NumberText(int32_t value, int32_t width) {
    std::u16string text = u"prefix";
    AppendNumberText(value, width, text);
    return text.substr(6);
}

// The sign takes one place of the width: -5 at width 3 is "-" plus "05". Widths of zero or below
// add no padding, and long numbers are never cut.
TEST(NumberText, PadsWithTheSignCountingTowardTheWidth) {
    struct Case {
        int32_t value;
        int32_t width;
        std::u16string expected;
    };
    const Case cases[] = {
        {1, 2, u"01"},
        {0, 2, u"00"},
        {0, 1, u"0"},
        {123, 2, u"123"},  // never cut
        {-5, 3, u"-05"},
        {-2, 2, u"-2"},
        {-1, 1, u"-1"},
        {99999999, 8, u"99999999"},
        {-9999999, 10, u"-009999999"},
        {INT32_MIN, 1, u"-2147483648"},
        {INT32_MAX, 12, u"002147483647"},
        {5, 0, u"5"},  // out-of-range widths: no padding below,
        {5, -3, u"5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
}

// Widths above 256 count as 256: 7 gives 255 zeros and the digit, and -7 gives the sign, 254 zeros
// and the digit.
TEST(NumberText, WidthIsHeldToTheOptionsLimit) {
    EXPECT_EQ(NumberText(7, 256), std::u16string(255, u'0') + u"7");
    EXPECT_EQ(NumberText(7, 1000), std::u16string(255, u'0') + u"7");
    EXPECT_EQ(NumberText(-7, INT32_MAX), u"-" + std::u16string(254, u'0') + u"7");
}

TEST(NumberText, AdvanceWrapsInsteadOfOverflowing) {
    EXPECT_EQ(AdvanceNumber(1, 1), 2);
    EXPECT_EQ(AdvanceNumber(-2, 5), 3);
    EXPECT_EQ(AdvanceNumber(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(AdvanceNumber(INT32_MIN, -1), INT32_MAX);
}

}  // namespace
}  // namespace norvalex
