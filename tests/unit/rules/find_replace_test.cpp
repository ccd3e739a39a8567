#include "find_replace.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

struct ReplaceCase {
    std::u16string subject;
    std::u16string find;
    std::u16string replacement;
    std::u16string expected;
    size_t count;
};

void ExpectReplaced(size_t (*replace)(std::u16string&, std::u16string_view, std::u16string_view),
                    const ReplaceCase& c) {
    std::u16string subject = c.subject;
    EXPECT_EQ(replace(subject, c.find, c.replacement), c.count)
        << testing::PrintToString(c.subject) << " find " << testing::PrintToString(c.find);
    EXPECT_EQ(subject, c.expected) << " find " << testing::PrintToString(c.find);
}

TEST(ReplaceNoCase, FoldsBothSidesAndKeepsTheCaseBetweenMatches) {
    const ReplaceCase cases[] = {
        {u"Photo.JPG", u"jpg", u"jpeg", u"Photo.jpeg", 1},
        {u"photo.jpg", u"JPG", u"X", u"photo.X", 1},
        {u"aAaA", u"aa", u"b", u"bb", 2},  // non-overlapping, left to right
        {u"aaa", u"aa", u"X", u"Xa", 1},
        {u"ABCabc", u"b", u"-", u"A-Ca-c", 2},
        {u"abc", u"abc", u"", u"", 1},  // may empty the name
        {u"abc", u"x", u"y", u"abc", 0},
        {u"abc", u"", u"y", u"abc", 0},  // empty find changes nothing
        {u"", u"a", u"y", u"", 0},
        {u"ab", u"abc", u"y", u"ab", 0},
        // Latin-1 capitals fold by +32; the multiplication sign is no letter.
        {u"\u00C0B", u"\u00E0b", u"X", u"X", 1},
        {u"\u00DE", u"\u00FE", u"X", u"X", 1},
        {u"\u00D7", u"\u00F7", u"X", u"\u00D7", 0},
        {u"\u00DF", u"\u00FF", u"X", u"\u00DF", 0},  // sharp s is not upper case
        {u"\u00E0", u"\u00C0", u"X", u"X", 1},
    };
    for (const ReplaceCase& c : cases) ExpectReplaced(ReplaceNoCase, c);
}

TEST(ReplaceNoCase, FoldsCapitalsAboveU00FFByThePlatformsClassification) {
    // Greek and Cyrillic capitals fold to their small letters by +32, and the
    // same rule applied to other capitals gives the odd pairs it gives:
    // U+0139 (upper case) folds to U+0159, so the two compare equal.
    const ReplaceCase cases[] = {
        {u"\u0391\u0392\u0393.txt", u"\u03B1\u03B2\u03B3", u"abc", u"abc.txt", 1},
        {u"\u041F\u0420\u0418\u0412\u0415\u0422", u"\u043F\u0440\u0438\u0432\u0435\u0442", u"hi",
         u"hi", 1},
        {u"x\u0139y", u"\u0159", u"-", u"x-y", 1},
        {u"\u4E2D\u6587", u"\u4E2D", u"Z", u"Z\u6587", 1},
        {u"\uFF21", u"\uFF41", u"a", u"a", 1},  // full-width capital A
    };
    for (const ReplaceCase& c : cases) ExpectReplaced(ReplaceNoCase, c);
}

TEST(FoldCase, AddsThirtyTwoToUpperCaseOnly) {
    EXPECT_EQ(FoldCase(u'A'), u'a');
    EXPECT_EQ(FoldCase(u'Z'), u'z');
    EXPECT_EQ(FoldCase(u'@'), u'@');
    EXPECT_EQ(FoldCase(u'['), u'[');
    EXPECT_EQ(FoldCase(u'a'), u'a');
    EXPECT_EQ(FoldCase(char16_t{0xC0}), char16_t{0xE0});
    EXPECT_EQ(FoldCase(char16_t{0xD6}), char16_t{0xF6});
    EXPECT_EQ(FoldCase(char16_t{0xD7}), char16_t{0xD7});
    EXPECT_EQ(FoldCase(char16_t{0xD8}), char16_t{0xF8});
    EXPECT_EQ(FoldCase(char16_t{0xDF}), char16_t{0xDF});
    EXPECT_EQ(FoldCase(char16_t{0x0410}), char16_t{0x0430});
    EXPECT_EQ(FoldCase(char16_t{0x03A9}), char16_t{0x03C9});
    EXPECT_EQ(FoldCase(char16_t{0x0430}), char16_t{0x0430});
    EXPECT_EQ(FoldCase(char16_t{0x4E2D}), char16_t{0x4E2D});
    EXPECT_EQ(FoldCase(char16_t{0xD83D}), char16_t{0xD83D});
}

TEST(ReplaceExact, ComparesCodeUnitsExactly) {
    const ReplaceCase cases[] = {
        {u"aAaA", u"aA", u"b", u"bb", 2},
        {u"aAaA", u"AA", u"b", u"aAaA", 0},
        {u"Photo.JPG", u"jpg", u"jpeg", u"Photo.JPG", 0},
        {u"aaaa", u"aa", u"a", u"aa", 2},
        {u"abc", u"", u"x", u"abc", 0},
        {u"a.b.c", u".", u"", u"abc", 2},
    };
    for (const ReplaceCase& c : cases) ExpectReplaced(ReplaceExact, c);
}

}  // namespace
}  // namespace norvalex
