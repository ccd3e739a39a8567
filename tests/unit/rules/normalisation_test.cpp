/*
 * Checks two in-place rewrites of UTF-16 text, FullWidthToHalfWidth and CorrectBig5Extension,
 * against tables of input and expected text. Both take a start index and change only the units
 * from it onward.
 */
#include "normalisation.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

struct MappingCase {
    std::u16string input;
    std::u16string expected;
};

// U+FF01 to U+FF5E and U+3000 are mapped. U+FF00 and U+FF5F, just past either end, stay, as do the
// later forms.
TEST(FullWidthToHalfWidth, MapsTheFullWidthAsciiFormsAndTheIdeographicSpace) {
    const MappingCase cases[] = {
        {u"\uFF29\uFF2D\uFF27\uFF3F\uFF10\uFF10\uFF11.jpg", u"IMG_001.jpg"},
        {u"a\u3000b", u"a b"},
        {u"\uFF01\uFF5E\uFF41", u"!~a"},
        // Just outside the range, half-width katakana and the full-width signs stay.
        {u"\uFF00\uFF5F\uFF61\uFF76\uFF9F\uFFE0\uFFE5",
         u"\uFF00\uFF5F\uFF61\uFF76\uFF9F\uFFE0\uFFE5"},
        {u"\uFF0E\uFF1A\uFF1F", u".:?"},
        {u"", u""},
    };
    for (const MappingCase& c : cases) {
        std::u16string text = c.input;
        FullWidthToHalfWidth(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CorrectBig5Extension, MapsThroughVantoulsTable) {
    const MappingCase cases[] = {
        {u"\uE024", u"\u7232"},      // private use to ideograph
        {u"x\uF6F8y", u"x\u3042y"},  // Big5-extension kana to hiragana
        {u"\u3220", u"\u4E00"},      // parenthesised ideograph
        {u"\u301C", u"\uFF5E"},      // wave dash to the form Big5 holds
        {u"\u00A2", u"\uFFE0"},      // cent sign
        {u"plain.txt \u4E2D", u"plain.txt \u4E2D"},
        {u"", u""},
    };
    for (const MappingCase& c : cases) {
        std::u16string text = c.input;
        CorrectBig5Extension(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CorrectBig5Extension, SeesEveryUnitOfANameWithAnEmbeddedZero) {
    // The count-taking constructor keeps the zero, so this proves the mapping runs over the full
    // length rather than stopping at a zero.
    std::u16string text(u"\uE024\0\uE024", 3);
    CorrectBig5Extension(text);
    EXPECT_EQ(text, std::u16string(u"\u7232\0\u7232", 3));
}

// Index 3 is the second U+E024, so only the last two units change. Index 99 is past the end and
// changes nothing.
TEST(Normalisation, OnlyTheTailFromTheGivenIndexChanges) {
    std::u16string text = u"\uE024\uFF21|\uE024\uFF21";
    CorrectBig5Extension(text, 3);
    FullWidthToHalfWidth(text, 3);
    EXPECT_EQ(text, u"\uE024\uFF21|\u7232A");
    CorrectBig5Extension(text, 99);
    FullWidthToHalfWidth(text, 99);
    EXPECT_EQ(text, u"\uE024\uFF21|\u7232A");
}

}  // namespace
}  // namespace norvalex
