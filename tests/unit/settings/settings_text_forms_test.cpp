/*
 * Pins the text forms of settings values. Decimal numbers skip C-locale blanks, take one optional
 * sign and saturate at the type's limits. Bools accept words or numbers, and an optional value is
 * missing when the text is empty or longer than 64 units. Hex byte blobs are read all-or-nothing,
 * comma lists drop empty pieces, and formatting parses back. Strings are quoted only where a
 * reader would otherwise alter them.
 */
#include "settings_text_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvalex {
namespace {

// Each UTF-16 unit is narrowed to one char, so failure messages are readable only for ASCII text.
std::string Show(std::u16string_view text) { return {text.begin(), text.end()}; }

struct SignedCase {
    std::u16string_view text;
    std::int32_t expected;
};

// Values saturate: "2147483648" and twenty-six nines both give 2147483647. The sign must come
// right before the digits, so "+-3" and " - 3" give 0. Parsing stops at the first non-digit, so "3
// 4" gives 3. Text with no digits gives 0.
TEST(SettingsTextForms, SignedDecimalParse) {
    const SignedCase cases[] = {
        {u"0", 0},
        {u"42", 42},
        {u"  \t\r\n\v\f-17", -17},
        {u"+8", 8},
        {u"12abc", 12},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u"+-3", 0},
        {u" - 3", 0},
        {u"3 4", 3},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-2147483649", -2147483647 - 1},
        {u"99999999999999999999999999", 2147483647},
        {u"-99999999999999999999999999", -2147483647 - 1},
        {u"0000000000000000000000000000012", 12},
        {u"\u30007", 0},  // only the C locale's blanks are skipped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSignedDecimal(c.text), c.expected) << Show(c.text);
    }
}

struct UnsignedCase {
    std::u16string_view text;
    std::uint32_t expected;
};

// A minus sign wraps the magnitude modulo 2^32, so "-5" gives 4294967296 - 5 = 4294967291 and
// "-4294967295" gives 1. A magnitude that is already out of range saturates first, so
// "-4294967296" gives 4294967295.
TEST(SettingsTextForms, UnsignedDecimalParse) {
    const UnsignedCase cases[] = {
        {u"0", 0u},
        {u"65", 65u},
        {u" +65x", 65u},
        {u"-1", 4294967295u},
        {u"-5", 4294967291u},
        {u"-4294967295", 1u},
        {u"4294967295", 4294967295u},
        {u"4294967296", 4294967295u},
        {u"-4294967296", 4294967295u},
        {u"18446744073709551617", 4294967295u},
        {u"x1", 0u},
        {u"", 0u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUnsignedDecimal(c.text), c.expected) << Show(c.text);
    }
}

// "yes" and "true" match in any case, but only as the whole text. Any other text is read as a
// number and counts as true when it is non-zero, so "yes " and "abc" give false. longTrue has 64
// units and is still read; tooLong has 65 and counts as missing, like the empty text.
TEST(SettingsTextForms, BoolReadsWordsNumbersAndMissing) {
    const std::u16string longTrue = u"1" + std::u16string(63, u' ');
    const std::u16string tooLong = u"1" + std::u16string(64, u'0');
    const struct {
        std::u16string_view text;
        std::optional<bool> expected;
    } cases[] = {
        {u"yes", true},   {u"TRUE", true},         {u"True", true},        {u"YeS", true},
        {u"2", true},     {u"-1", true},           {u" 7", true},          {u"1", true},
        {u"no", false},   {u"false", false},       {u"abc", false},        {u"0", false},
        {u"-0", false},   {u"yes ", false},        {u"truex", false},      {u"", std::nullopt},
        {longTrue, true}, {tooLong, std::nullopt}, {u"99999999999", true},  // saturates, still
                                                                            // non-zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBool(c.text), c.expected) << Show(c.text);
    }
}

// Text without digits gives 0, not missing. "-5" wraps to 2^32 - 5, and casting that to int32
// gives -5 back, which is how int keys are read.
TEST(SettingsTextForms, UIntMissingOnlyWhenEmptyOrLongerThan64) {
    EXPECT_EQ(ParseUInt(u""), std::nullopt);
    EXPECT_EQ(ParseUInt(u"abc"), 0u);
    EXPECT_EQ(ParseUInt(std::u16string(64, u'9')), 4294967295u);
    EXPECT_EQ(ParseUInt(std::u16string(65, u'1')), std::nullopt);
    EXPECT_EQ(ParseUInt(u"-5").value(), static_cast<std::uint32_t>(-5));
    // Int keys take the same result as signed.
    EXPECT_EQ(static_cast<std::int32_t>(ParseUInt(u"-5").value()), -5);
}

// 32 hex digits fill 16 bytes, and the return value is the count written. Each 4-byte group here
// is little-endian: 64 00 00 00 is 100, 84 03 00 00 is 0x384 = 900, and 8A 02 00 00 is 650.
// FormatBytes writes uppercase digits.
TEST(SettingsTextForms, BytesDecodeTheRectangleExample) {
    std::array<std::uint8_t, 16> bytes{};
    ASSERT_EQ(ParseBytes(u"6400000032000000840300008A020000", bytes), 16u);
    const std::array<std::uint8_t, 16> expected = {0x64, 0, 0, 0, 0x32, 0, 0, 0,
                                                   0x84, 3, 0, 0, 0x8A, 2, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(FormatBytes(bytes), u"6400000032000000840300008A020000");
}

// A 2-byte buffer takes only the first four digits. The trailing "eF" changes nothing.
TEST(SettingsTextForms, BytesAcceptBothCasesAndIgnoreExtraDigits) {
    std::array<std::uint8_t, 2> bytes{};
    EXPECT_EQ(ParseBytes(u"aBcDeF", bytes), 2u);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0xAB, 0xCD}));
}

// Each rejected text returns 0 and leaves every byte at its 0x5A fill. The texts are: one digit
// too few, a non-hex letter, a blank among the extra digits, a leading "-", and the empty text.
TEST(SettingsTextForms, BytesRejectWithoutTouchingTheBuffer) {
    const std::u16string_view bad[] = {
        u"6400000032000000840300008A02000",     // 31 digits
        u"6400000032000000840300008A02000G",    // a letter G
        u"6400000032000000840300008A020000 0",  // a blank among extra digits
        u"-400000032000000840300008A0200000",  u"",
    };
    for (auto text : bad) {
        std::array<std::uint8_t, 16> bytes;
        bytes.fill(0x5A);
        EXPECT_EQ(ParseBytes(text, bytes), 0u) << Show(text);
        for (auto b : bytes) EXPECT_EQ(b, 0x5A) << Show(text);
    }
}

// Pieces are split on commas and empty pieces are dropped. Each piece is read like an unsigned
// value: "-1" wraps, "x" gives 0, overflow saturates and a leading blank is skipped.
TEST(SettingsTextForms, UIntListSkipsEmptyPieces) {
    const struct {
        std::u16string_view text;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {u"120,,80,", {120, 80}},
        {u"", {}},
        {u",,,", {}},
        {u"1", {1}},
        {u"0,1,2", {0, 1, 2}},
        {u"-1,x,99999999999", {4294967295u, 0, 4294967295u}},
        {u" 5, 6", {5, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUIntList(c.text), c.expected) << Show(c.text);
    }
}

// INT32_MIN formats as "-2147483648" in full. Lists are joined by commas without blanks, and bytes
// are written as two uppercase digits each.
TEST(SettingsTextForms, Formats) {
    EXPECT_EQ(FormatBool(true), u"1");
    EXPECT_EQ(FormatBool(false), u"0");
    EXPECT_EQ(FormatUInt(0), u"0");
    EXPECT_EQ(FormatUInt(4294967295u), u"4294967295");
    EXPECT_EQ(FormatInt(-9999999), u"-9999999");
    EXPECT_EQ(FormatInt(-2147483647 - 1), u"-2147483648");
    EXPECT_EQ(FormatUIntList(std::vector<std::uint32_t>{}), u"");
    EXPECT_EQ(FormatUIntList(std::vector<std::uint32_t>{120, 0, 4294967295u}), u"120,0,4294967295");
    const std::uint8_t bytes[] = {0x00, 0x0F, 0xF0, 0xFF};
    EXPECT_EQ(FormatBytes(bytes), u"000FF0FF");
}

// Ints go through FormatInt and come back by ParseUInt and a cast to int32, as int keys do. The
// extremes must survive that path.
TEST(SettingsTextForms, FormattedValuesParseBack) {
    for (std::int32_t value : {0, 1, -1, 99999999, -9999999, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(static_cast<std::int32_t>(ParseUInt(FormatInt(value)).value()), value);
    }
    const std::vector<std::uint32_t> list = {7, 0, 300, 4294967295u};
    EXPECT_EQ(ParseUIntList(FormatUIntList(list)), list);
}

// A value is wrapped in one double quote on each side only when it has a blank at either end
// (U+3000 counts), ends in a double quote, or is wrapped in quotes. Inner quotes are not escaped,
// so "\"abc\"" becomes "\"\"abc\"\"". The empty text, inner blanks and a quote in the middle are
// written as they are.
TEST(SettingsTextForms, QuotesOnlyValuesTheReaderWouldAlter) {
    const struct {
        std::u16string_view text;
        std::u16string_view written;
    } cases[] = {
        {u"", u""},
        {u"*.*", u"*.*"},
        {u"a b", u"a b"},
        {u"C:\\x\\", u"C:\\x\\"},
        {u" ", u"\" \""},
        {u" lead", u"\" lead\""},
        {u"trail\t", u"\"trail\t\""},
        {u"\u3000wide", u"\"\u3000wide\""},
        {u"\"abc\"", u"\"\"abc\"\""},
        {u"'a'", u"\"'a'\""},
        {u"\"", u"\"\"\""},
        {u"x\"", u"\"x\"\""},
        {u"mid\"dle", u"mid\"dle"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteStringValue(c.text), c.written) << Show(c.text);
    }
}

}  // namespace
}  // namespace norvalex
