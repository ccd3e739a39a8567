// libvantoul.so's string and buffer conversions: the same tables and output as
// the functions Vantoul.dll exports (linked here from the portable core), and
// what the C API adds: UTF-8 output, leaving out what cannot be converted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_bytes.h"
#include "vantoul.h"
#include "vantoul/vantoul.h"

namespace {

using big5uao_streams_test::Bytes;

// The library's runtime string must equal the header's macro, and that macro must be exactly the
// major number, a dot and the minor number, so any extra part or padding in either makes the test
// fail.
TEST(CapiStrings, VersionIsTheHeadersAndTheProjects) {
    EXPECT_STREQ(vantoul_version(), VANTOUL_VERSION_STRING);
    EXPECT_EQ(std::string(VANTOUL_VERSION_STRING),
              std::to_string(VANTOUL_VERSION_MAJOR) + "." + std::to_string(VANTOUL_VERSION_MINOR));
}

TEST(CapiStrings, RepairEqualsTheDllsForEveryUnit) {
    // Every nonzero UTF-16 unit appears once, in order: 0xFFFF units, then the terminating zero
    // pushed after the loop at index 0xFFFF.
    std::vector<uint16_t> text;
    for (unsigned u = 1; u <= 0xFFFF; ++u) text.push_back(static_cast<uint16_t>(u));
    text.push_back(0);
    std::u16string dll(text.begin(), text.end());
    // The repair works in place and returns a pointer to the terminator, which sits 0xFFFF units
    // past the start.
    EXPECT_EQ(vantoul_repair_utf16(text.data()), text.data() + 0xFFFF);
    Big5UnicodeToUnicode(dll.data());
    // ASSERT stops at the first unit that differs, so a table mismatch reports one unit in hex
    // rather than thousands of failures.
    for (unsigned u = 1; u <= 0xFFFF; ++u) ASSERT_EQ(text[u - 1], dll[u - 1]) << std::hex << u;
}

TEST(CapiStrings, DecodingAndEncodingEqualTheDllsForEveryCode) {
    std::string big5;
    // Every lead byte from 0x80 to 0xFF meets every trail byte from 0x01 to 0xFF, 128 × 255 pairs
    // of 3 bytes each, 97920 bytes. Trails start at 0x01 so that no zero byte ends the C string
    // early, and the 'x' puts an ASCII byte between neighbouring pairs.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            big5 += {static_cast<char>(lead), static_cast<char>(trail), 'x'};
        }
    }
    // Both outputs hold one unit per input byte plus a terminator, and both start zeroed, so
    // comparing whole buffers also covers the units past the terminator.
    std::vector<uint16_t> ours(big5.size() + 1);
    std::u16string dll(big5.size() + 1, u'\0');
    vantoul_big5_to_utf16(big5.c_str(), ours.data());
    Big5ToUnicode(big5.c_str(), dll.data());
    ASSERT_TRUE(std::equal(dll.begin(), dll.end(), ours.begin()));

    std::vector<uint16_t> units;
    for (unsigned u = 1; u <= 0xFFFF; ++u) units.push_back(static_cast<uint16_t>(u));
    units.push_back(0);
    // Two bytes per unit plus one: 0x10000 units, counting the terminator, give 131073 zeroed
    // bytes each, so comparing the vectors also covers bytes past what was written.
    std::vector<char> encoded(2 * units.size() + 1), dllEncoded(2 * units.size() + 1);
    const std::u16string dllUnits(units.begin(), units.end());
    // Some units have no Big5 code, so the whole-range conversion reports 0, matching the DLL's
    // false, while the fully convertible string below reports 1.
    EXPECT_EQ(vantoul_utf16_to_big5(units.data(), encoded.data()), 0);
    EXPECT_FALSE(UnicodeToBig5(dllUnits.c_str(), dllEncoded.data()));
    EXPECT_EQ(encoded, dllEncoded);
    const uint16_t yi[] = {0x4E00, 0x41, 0};
    // Two units of one and two bytes plus the terminator need 4 bytes, and the buffer holds 5.
    char out[5];
    EXPECT_EQ(vantoul_utf16_to_big5(yi, out), 1);
    EXPECT_STREQ(out,
                 "\xA4\x40"
                 "A");
}

// One conversion: the bytes in, the source and target constants, the option bits, the expected
// status, and for success the expected bytes up to written and the count left out, which is 0
// unless given.
struct BufferCase {
    const char* name;
    std::string input;
    int from;
    int to;
    unsigned flags;
    int result;
    std::string output;
    size_t dropped = 0;
};

TEST(CapiBuffers, ConvertEveryPair) {
    const std::string noCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
    // Each pair is tried with and without VANTOUL_DISCARD. Without it, input that cannot be
    // converted either becomes U+FFFD or fails the call; with it, that input is skipped and
    // counted, as in RepairUtf8IllFormedLeftOut, which keeps "ABC" and counts 2. Pairs outside the
    // table, and the byte-order-mark flag, are refused as unsupported.
    const std::vector<BufferCase> cases = {
        {"Big5ToUtf8", Bytes({0xA4, 0x40, 0x41, 0xC6, 0xE8}), VANTOUL_BIG5, VANTOUL_UTF8, 0,
         VANTOUL_OK,
         "\xE4\xB8\x80"
         "A\xE3\x81\x82"},
        {"Big5ToUtf8HighByteAlone", Bytes({0x80, 0xFF}), VANTOUL_BIG5, VANTOUL_UTF8, 0, VANTOUL_OK,
         "\xC2\x80\xC3\xBF"},
        {"Big5ToUtf8ZeroByte", std::string("A\0B", 3), VANTOUL_BIG5, VANTOUL_UTF8, 0, VANTOUL_OK,
         std::string("A\0B", 3)},
        {"Big5CodeWithoutCharacter", Bytes({0xA4, 0x7F, 0x41}), VANTOUL_BIG5, VANTOUL_UTF8, 0,
         VANTOUL_OK, noCharacter + "A"},
        {"Big5CodeWithoutCharacterLeftOut", Bytes({0xA4, 0x7F, 0x41}), VANTOUL_BIG5, VANTOUL_UTF8,
         VANTOUL_DISCARD, VANTOUL_OK, "A", 1},
        {"Big5ToUtf16", Bytes({0xA4, 0x40}), VANTOUL_BIG5, VANTOUL_UTF16, 0, VANTOUL_OK,
         Bytes({0x00, 0x4E})},
        {"RepairUtf8ToUtf8",
         "\xEF\x9B\xB8"
         "A\xC2\xA2",
         VANTOUL_BIG5_UTF8, VANTOUL_UTF8, 0, VANTOUL_OK,
         "\xE3\x81\x82"
         "A\xEF\xBF\xA0"},  // U+F6F8 U+00A2 -> U+3042 U+FFE0
        {"RepairUtf8IllFormed", "A\xE4\xB8", VANTOUL_BIG5_UTF8, VANTOUL_UTF8, 0, VANTOUL_FAILED,
         ""},
        {"RepairUtf8IllFormedLeftOut",
         "A\xE4\xB8"
         "B\x80"
         "C",
         VANTOUL_BIG5_UTF8, VANTOUL_UTF8, VANTOUL_DISCARD, VANTOUL_OK, "ABC", 2},
        {"RepairUtf16ToUtf8", Bytes({0xF8, 0xF6, 0x3D, 0xD8, 0x00, 0xDE}), VANTOUL_BIG5_UTF16,
         VANTOUL_UTF8, 0, VANTOUL_OK, "\xE3\x81\x82\xF0\x9F\x98\x80"},
        {"RepairUtf16LoneSurrogateToUtf8", Bytes({0x3D, 0xD8, 0x41, 0x00}), VANTOUL_BIG5_UTF16,
         VANTOUL_UTF8, 0, VANTOUL_FAILED, ""},
        {"RepairUtf16LoneSurrogateLeftOut", Bytes({0x3D, 0xD8, 0x41, 0x00, 0x42}),
         VANTOUL_BIG5_UTF16, VANTOUL_UTF8, VANTOUL_DISCARD, VANTOUL_OK, "A", 2},
        {"Utf8ToBig5", "A\xE4\xB8\x80", VANTOUL_UTF8, VANTOUL_BIG5, 0, VANTOUL_OK,
         Bytes({0x41, 0xA4, 0x40})},
        {"Utf8ToBig5NoCode", "A\xE3\x81\x82", VANTOUL_UTF8, VANTOUL_BIG5, 0, VANTOUL_FAILED, ""},
        {"Utf8ToBig5NoCodeLeftOut", "A\xE3\x81\x82\xE4\xB8\x80\xFF", VANTOUL_UTF8, VANTOUL_BIG5,
         VANTOUL_DISCARD, VANTOUL_OK, Bytes({0x41, 0xA4, 0x40}), 2},
        {"Utf16ToBig5OddByteLeftOut", Bytes({0x41, 0x00, 0x42}), VANTOUL_UTF16, VANTOUL_BIG5,
         VANTOUL_DISCARD, VANTOUL_OK, "A", 1},
        {"Utf8ToUtf16IsNoPair", "A", VANTOUL_UTF8, VANTOUL_UTF16, 0, VANTOUL_UNSUPPORTED, ""},
        {"Big5ToBig5IsNoPair", "A", VANTOUL_BIG5, VANTOUL_BIG5, 0, VANTOUL_UNSUPPORTED, ""},
        {"MarkIsNoBufferFlag", "A", VANTOUL_BIG5, VANTOUL_UTF8, VANTOUL_WRITE_BOM,
         VANTOUL_UNSUPPORTED, ""},
    };
    for (const BufferCase& c : cases) {
        // The library says how much room the input needs. The buffer gets 8 filler bytes beyond
        // that, so any write past the room shows up at the last check.
        const size_t room = vantoul_buffer_room(c.input.size(), c.from, c.to);
        std::string out(room + 8, '\x5A');
        // Both start at 99, so a call that never sets them fails the comparisons, even where the
        // expected count is 0.
        size_t written = 99;
        size_t dropped = 99;
        EXPECT_EQ(vantoul_convert_buffer(c.input.data(), c.input.size(), c.from, c.to, c.flags,
                                         out.data(), &written, &dropped),
                  c.result)
            << c.name;
        // For a failed or unsupported call only the status is held to; the output and both counts
        // may be anything.
        if (c.result != VANTOUL_OK) continue;
        EXPECT_EQ(out.substr(0, written), c.output) << c.name;
        EXPECT_EQ(dropped, c.dropped) << c.name;
        // The 8 filler bytes must still be intact: the library may use the room, but never more.
        EXPECT_EQ(out.substr(room), std::string(8, '\x5A')) << c.name << ": past the room";
    }
}

// The room is enough for the longest output of every character: a byte
// 80-FF alone as UTF-8, a repaired two-byte character that becomes three.
TEST(CapiBuffers, RoomHoldsTheLongestOutputs) {
    std::string high;
    // 128 bytes, each high byte once.
    for (unsigned b = 0x80; b <= 0xFF; ++b) high.push_back(static_cast<char>(b));
    std::string cent;
    // 100 copies of the two-byte sequence that RepairUtf8ToUtf8 turns into three bytes: 200 bytes
    // in, 300 out, 1.5 times the input.
    for (int i = 0; i < 100; ++i) cent += "\xC2\xA2";
    const struct {
        std::string input;
        int from;
        int to;
    } cases[] = {{high, VANTOUL_BIG5, VANTOUL_UTF8},
                 {cent, VANTOUL_BIG5_UTF8, VANTOUL_UTF8},
                 {Bytes({0xA2, 0x00, 0xA2, 0x00}), VANTOUL_BIG5_UTF16, VANTOUL_UTF8}};
    for (const auto& c : cases) {
        const size_t room = vantoul_buffer_room(c.input.size(), c.from, c.to);
        // Exactly the room and no more, so a conversion that needs more than the room either fails
        // the ASSERT or shows up in the check below.
        std::string out(room, '\0');
        size_t written = 0;
        // A null pointer for the count of what was left out is accepted.
        ASSERT_EQ(vantoul_convert_buffer(c.input.data(), c.input.size(), c.from, c.to, 0,
                                         out.data(), &written, nullptr),
                  VANTOUL_OK);
        EXPECT_LE(written, room);
    }
    // UTF-8 to UTF-16 is not a pair the buffer call supports, and the room reported for it is 0
    // whatever the length.
    EXPECT_EQ(vantoul_buffer_room(10, VANTOUL_UTF8, VANTOUL_UTF16), 0u);
}

}  // namespace
