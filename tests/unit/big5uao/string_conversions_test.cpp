// The three string functions: results, returned values, and that they write
// no further than the room the caller was told to provide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vantoul.h"

namespace {

constexpr char16_t kUnitSentinel = 0xA5A5;
constexpr char kByteSentinel = '\x5A';
constexpr size_t kGuard = 8;

// Decodes with exactly the documented room (one unit per byte plus the
// terminator) followed by guard units that must stay untouched.
std::u16string Decode(const std::string& big5) {
    const size_t room = big5.size() + 1;
    std::vector<char16_t> out(room + kGuard, kUnitSentinel);
    Big5ToUnicode(big5.c_str(), out.data());
    EXPECT_TRUE(std::all_of(out.begin() + room, out.end(),
                            [](char16_t unit) { return unit == kUnitSentinel; }));
    const auto end = std::find(out.begin(), out.begin() + room, u'\0');
    EXPECT_NE(end, out.begin() + room) << "no terminator";
    return std::u16string(out.begin(), end);
}

struct Encoded {
    std::string bytes;
    bool complete;
};

// Encodes with exactly the documented room (two bytes per unit plus the
// terminator) followed by guard bytes that must stay untouched.
Encoded Encode(const std::u16string& text) {
    const size_t room = 2 * text.size() + 1;
    std::vector<char> out(room + kGuard, kByteSentinel);
    const bool complete = UnicodeToBig5(text.c_str(), out.data());
    EXPECT_TRUE(std::all_of(out.begin() + room, out.end(),
                            [](char byte) { return byte == kByteSentinel; }));
    const auto end = std::find(out.begin(), out.begin() + room, '\0');
    EXPECT_NE(end, out.begin() + room) << "no terminator";
    return {std::string(out.begin(), end), complete};
}

TEST(Big5UnicodeToUnicode, ReturnsTheArgumentForAnEmptyString) {
    char16_t text[] = {0};
    EXPECT_EQ(Big5UnicodeToUnicode(text), text);
    EXPECT_EQ(text[0], 0);
}

TEST(Big5UnicodeToUnicode, RepairsInPlaceAndReturnsTheTerminator) {
    char16_t text[] = {0xF6F8, 0x0041, 0, 0xF6F8};
    EXPECT_EQ(Big5UnicodeToUnicode(text), text + 2);
    EXPECT_EQ(std::u16string(text, 4), (std::u16string{0x3042, 0x0041, 0, 0xF6F8}));
}

TEST(Big5UnicodeToUnicode, ReplacesEveryUnitByItsTableEntryAndKeepsSurrogates) {
    char16_t text[] = {0xEEB8, 0xD83D, 0xDE00, 0xF900, 0x00A2, 0xE000, 0x4E00, 0};
    EXPECT_EQ(Big5UnicodeToUnicode(text), text + 7);
    EXPECT_EQ(std::u16string(text),
              (std::u16string{0x4E17, 0xD83D, 0xDE00, 0x8C48, 0xFFE0, 0xE000, 0x4E00}));
}

TEST(Big5ToUnicode, DecodesByteSequences) {
    struct Case {
        std::string big5;
        std::u16string expected;
    };
    const Case kCases[] = {
        {"", u""},
        {"\xA4\x40\x41", {0x4E00, 0x0041}},
        {"\xA4\x3F", {0x00A4, 0x003F}},  // unsuitable trail: both bytes alone
        {"\x81", {0x0081}},              // lead byte before the terminator
        {"\x80", {0x0080}},              // never a lead byte
        {"\xFF\x40", {0x00FF, 0x0040}},  // FF is no lead byte
        {"\x81\x40\xFE\xFE", {0x4E17, g_Big5ToUnicode[0xFEFE]}},
        {"\xA4\x40\xA4", {0x4E00, 0x00A4}},  // lead byte at the end
        {"\xA1\xFF", {0x00A1, 0x00FF}},      // FF is no trail byte
        {"\xC6\xE8\xFA\x40", {0x3042, 0xE000}},
        {"a\x7F\x01", {0x0061, 0x007F, 0x0001}},
        // A code without a character (trail 7F-A0) becomes U+FFFD; both bytes are used.
        {"\xA1\x7F", {0xFFFD}},
        {"\xA1\xA0\x41", {0xFFFD, 0x0041}},
        {"\x81\x80\xA4\x40", {0xFFFD, 0x4E00}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Decode(c.big5), c.expected) << testing::PrintToString(c.big5);
    }
}

TEST(UnicodeToBig5, EncodesTextAndReportsMissingCodes) {
    struct Case {
        std::u16string text;
        std::string expected;
        bool complete;
    };
    const Case kCases[] = {
        {u"", "", true},
        {u"A", "A", true},
        {{0x3042}, "?", false},
        {{0x4E00, 0x3042}, "\xA4\x40?", false},
        {{0xD83D, 0xDE00}, "??", false},  // surrogate pair
        {{0x00C0}, "?", false},           // best-fit one-byte mapping is no code
        {{0xFFFF}, "?", false},
        {{0x0041, 0xE000, 0x00A2, 0x007F}, "A\xFA\x40\xA2\x46\x7F", true},
    };
    for (const Case& c : kCases) {
        const Encoded encoded = Encode(c.text);
        EXPECT_EQ(encoded.bytes, c.expected) << testing::PrintToString(c.text);
        EXPECT_EQ(encoded.complete, c.complete) << testing::PrintToString(c.text);
    }
}

// Encoding a unit and decoding the bytes again is the repair of that unit:
// this ties the two string functions to the correction table for every unit.
TEST(StringConversions, EncodeThenDecodeEqualsTheRepairOfEveryUnit) {
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        const std::u16string text(1, static_cast<char16_t>(u));
        const Encoded encoded = Encode(text);
        if (!encoded.complete) {
            ASSERT_EQ(encoded.bytes, "?") << std::hex << u;
            continue;
        }
        std::u16string repaired = text;
        Big5UnicodeToUnicode(repaired.data());
        ASSERT_EQ(Decode(encoded.bytes), repaired) << std::hex << u;
    }
}

}  // namespace
