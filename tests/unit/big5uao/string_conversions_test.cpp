// The three string functions: results, returned values, and that they write
// no further than the room the caller was told to provide.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "utf16_length.h"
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

// Long texts go through the processor's fastest encoder a chunk at a time,
// and the terminator is looked for a chunk ahead with aligned loads: every
// unit must come out as it does alone, whatever the text's length (around
// the chunks' ends), its alignment, and where the units without a code are.
TEST(UnicodeToBig5, LongTextsEncodeAsTheirUnitsAlone) {
    std::mt19937 random(5);
    const auto draw = [&]() -> char16_t {
        const unsigned kind = random() % 16;
        if (kind < 6) return static_cast<char16_t>(0x20 + random() % 0x5F);       // ASCII
        if (kind < 15) return static_cast<char16_t>(0x4E00 + random() % 0x5000);  // mostly coded
        return static_cast<char16_t>(1 + random() % 0xFFFE);                      // anything
    };
    for (const size_t length : {8191u, 8192u, 8193u, 16384u, 20001u}) {
        for (const size_t offset : {0u, 1u, 3u, 7u}) {
            for (const bool allCoded : {true, false}) {
                std::u16string text;
                while (text.size() < length) {
                    const char16_t unit = draw();
                    if (allCoded && Encode(std::u16string(1, unit)).bytes == "?") continue;
                    text.push_back(unit);
                }
                std::string expected;
                bool complete = true;
                for (const char16_t unit : text) {
                    const Encoded alone = Encode(std::u16string(1, unit));
                    expected += alone.bytes;
                    complete = complete && alone.complete;
                }
                // The text at a chosen distance from a 16-byte boundary.
                std::vector<char16_t> buffer(offset + length + 1 + 16, 0xA5A5);
                auto* start = buffer.data() + offset;
                while (reinterpret_cast<uintptr_t>(start) % 16 != offset * 2 % 16) ++start;
                std::copy(text.begin(), text.end(), start);
                start[length] = 0;
                std::vector<char> out(2 * length + 1 + kGuard, kByteSentinel);
                EXPECT_EQ(UnicodeToBig5(start, out.data()), complete);
                ASSERT_EQ(std::string(out.data()), expected) << length << " " << offset;
                EXPECT_TRUE(std::all_of(out.begin() + 2 * length + 1, out.end(),
                                        [](char byte) { return byte == kByteSentinel; }));
            }
        }
    }
}

TEST(Utf16Length, StopsAtTheTerminatorOrTheLimit) {
    for (const size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 100u}) {
        for (const size_t offset : {0u, 1u, 2u, 5u, 7u}) {
            std::vector<char16_t> buffer(offset + length + 40, u'x');
            char16_t* start = buffer.data();
            while (reinterpret_cast<uintptr_t>(start) % 16 != offset * 2 % 16) ++start;
            start[length] = 0;
            for (const size_t limit : {0u, 1u, 8u, 9u, 16u, 200u}) {
                EXPECT_EQ(vantoul::Utf16LengthUpTo(start, limit), std::min(length, limit))
                    << length << " " << offset << " " << limit;
            }
        }
    }
}

}  // namespace
