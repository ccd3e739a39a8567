#include "name_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace norvalex {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

struct Case {
    std::u16string a;
    std::u16string b;
    int plain;  // expected sign of PlainCompare(a, b)
    int smart;  // expected sign of SmartCompare(a, b)
};

// Pairs where the two comparisons agree and where they part, in both directions
// unless the case says otherwise.
const Case kCases[] = {
    {u"", u"", 0, 0},
    {u"", u"a", -1, -1},
    {u"a", u"", 1, 1},
    {u"Apple.txt", u"apple.txt", 0, 0},
    {u"file2.txt", u"file10.txt", 1, -1},
    {u"a01b", u"a1c", -1, -1},
    {u"img007.png", u"img7.png", -1, 0},
    {u"ab", u"abc", -1, -1},
    {u"_", u"A", -1, -1},  // "A" compares as "a", which is above "_"
    {u"x9", u"x10", 1, -1},
    {u"x10y2", u"x10y10", 1, -1},
    {u"v1.2.10", u"v1.2.9", -1, 1},
    {u"007", u"7a", -1, -1},                      // equal numbers, then nothing against "a"
    {u"a\u00B2b", u"a10b", 1, -1},                // superscript two is a digit
    {u"a\u00B9", u"a\u00B2", 1, 1},               // compared as code units: U+00B9 > U+00B2
    {u"\u00C9t\u00E9", u"\u00E9T\u00C9", -1, 0},  // Latin-1 capitals fold for the smart one
    {u"\u00D7", u"\u00F7", -1, -1},               // multiplication sign is no capital
    {u"\u0414a", u"\u0434A", -1, 0},              // Cyrillic capital folds by the platform's table
    {u"\uFFFF", u"a", 1, 1},                      // units compare unsigned
    // Full-width and Arabic-Indic digits are digits above U+00FF.
    {u"\uFF46\uFF12", u"\uFF46\uFF11\uFF10", 1, -1},
    {u"p\u0669", u"p\u0661\u0660", 1, -1},
};

TEST(NameCompare, PlainAndSmartTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.a.begin(), c.a.end()) + " | " +
                     std::string(c.b.begin(), c.b.end()));
        EXPECT_EQ(Sign(PlainCompare(c.a, c.b)), c.plain);
        EXPECT_EQ(Sign(PlainCompare(c.b, c.a)), -c.plain);
        EXPECT_EQ(Sign(SmartCompare(c.a, c.b)), c.smart);
        EXPECT_EQ(Sign(SmartCompare(c.b, c.a)), -c.smart);
    }
}

TEST(NameCompare, PlainReturnsTheDifferenceOfTheMappedUnits) {
    EXPECT_EQ(PlainCompare(u"aB", u"ab"), 0);
    EXPECT_EQ(PlainCompare(u"c", u"A"), 2);
    EXPECT_EQ(PlainCompare(u"\uFFFF", u"\u0001"), 0xFFFE);
    EXPECT_EQ(PlainCompare(u"ab", u"abc"), -static_cast<int>(u'c'));
}

TEST(NameCompare, SmartFallsBackToPlainWhereTheFirstTextHasNoDigit) {
    // Only the first text's character at the first difference decides whether
    // a digit run is compared: "a1b" goes after "a12", and so does "a12" after
    // "a1b", because there the first text has the digit.
    EXPECT_EQ(SmartCompare(u"a1b", u"a12"), PlainCompare(u"b", u"2"));
    EXPECT_GT(SmartCompare(u"a12", u"a1b"), 0);
}

TEST(NameCompare, SmartGoesOnAfterEqualNumbers) {
    EXPECT_LT(SmartCompare(u"img007b", u"img7c"), 0);
    EXPECT_GT(SmartCompare(u"img0070", u"img7"), 0);
    EXPECT_EQ(SmartCompare(u"r2d2", u"R02D0002"), 0);
}

TEST(NameCompare, CompareNumbers) {
    EXPECT_EQ(CompareNumbers(u"007", u"7"), 0);
    EXPECT_EQ(CompareNumbers(u"0", u"000"), 0);
    EXPECT_EQ(CompareNumbers(u"10", u"9"), 1);
    EXPECT_EQ(CompareNumbers(u"9", u"0010"), -1);
    EXPECT_EQ(CompareNumbers(u"15", u"12"), 3);
    EXPECT_EQ(CompareNumbers(u"12abc", u"12"), 0);  // only the digit runs count
    EXPECT_EQ(CompareNumbers(u"3x", u"\u00B3y"), static_cast<int>(u'3') - 0xB3);
    EXPECT_EQ(CompareNumbers(u"\uFF11", u"1"), 0xFF11 - static_cast<int>(u'1'));
}

TEST(NameCompare, DigitSet) {
    for (char16_t unit : {u'0', u'9', u'\u00B2', u'\u00B3', u'\u00B9', u'\u0660', u'\u0969',
                          u'\uFF10', u'\uFF19'}) {
        EXPECT_TRUE(IsSortDigit(unit)) << static_cast<int>(unit);
    }
    for (char16_t unit :
         {u'/', u':', u'\u00BC', u'\u00B0', u'\u00BD', u'\uFF21', u'a', u'\u0000'}) {
        EXPECT_FALSE(IsSortDigit(unit)) << static_cast<int>(unit);
    }
}

}  // namespace
}  // namespace norvalex
