/*
 * Checks AppendUtf8 and Utf8ToUtf16, which both report success as a bool. The first test
 * round-trips text that needs one, two, three and four UTF-8 bytes per character. The other tests
 * make sure unpaired surrogates and malformed UTF-8 are rejected.
 */
#include "utf_convert.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

TEST(Utf8Conversion, RoundTripsEveryPlane) {
    // The explicit length of 8 keeps the embedded NUL and the "z" after it. U+1F600 takes two
    // UTF-16 units and four UTF-8 bytes, so 8 units become 1+2+3+4+3+1+1 = 15 bytes.
    const std::u16string text(u"a\u00e9\u4e2d\U0001F600\uFFFF\u0000z", 8);
    std::string utf8;
    ASSERT_TRUE(AppendUtf8(text, utf8));
    EXPECT_EQ(utf8, std::string("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBF\0z", 15));
    std::u16string back;
    ASSERT_TRUE(Utf8ToUtf16(utf8, back));
    EXPECT_EQ(back, text);
}

TEST(Utf8Conversion, UnpairedSurrogatesFail) {
    for (std::u16string text :
         {u"\xD800", u"a\xD83D", u"\xDE00x", u"\xD83D\xD83D\xDE00", u"\xDE00\xD83D"}) {
        std::string utf8;
        // Only the returned false is checked, not what may have been appended to utf8.
        EXPECT_FALSE(AppendUtf8(text, utf8)) << testing::PrintToString(text);
    }
}

TEST(Utf8Conversion, MalformedUtf8Fails) {
    const std::string bad[] = {
        "\x80",              // stray continuation
        "\xC3",              // cut short
        "\xE4\xB8",          // cut short
        "\xC3\x41",          // missing continuation
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong "/"
        "\xF0\x80\x80\x80",  // overlong
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFF",
    };
    for (const std::string& text : bad) {
        std::u16string out;
        EXPECT_FALSE(Utf8ToUtf16(text, out)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace norvalex
