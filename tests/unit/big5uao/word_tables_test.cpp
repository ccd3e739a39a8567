// The decoder's and the encoder's own tables against the exported ones, entry
// for entry: they are generated beside them and must say the same.
#include <gtest/gtest.h>

#include "big5_word_table.h"
#include "vantoul.h"

namespace {

// The decoder's table is indexed by the two bytes read as a little-endian word, first byte low, so
// bytes A4 40 give index 0x40A4.
TEST(WordTables, EveryTwoBytesDecodeAsTheExportedTableSays) {
    for (unsigned second = 0; second < 256; ++second) {
        for (unsigned first = 0; first < 256; ++first) {
            const bool pair = first >= 0x81 && first <= 0xFE && second >= 0x40 && second <= 0xFE;
            const char16_t unit = g_Big5ToUnicode[first << 8 | second];
            // Outside the two-byte grid, the entry is the first byte alone as a unit. An empty
            // grid entry becomes U+FFFD.
            const char16_t expected = pair ? (unit != 0 ? unit : char16_t{0xFFFD}) : first;
            ASSERT_EQ(vantoul::kBig5WordToUnicode[first | second << 8], expected)
                << std::hex << first << " " << second;
        }
    }
}

TEST(WordTables, EveryUnitEncodesAsTheExportedTableSays) {
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const auto* slot = reinterpret_cast<const unsigned char*>(g_UnicodeToBig5[unit]);
        // The word holds the code bytes in little-endian order: A440 becomes 0x40A4, while ASCII
        // 'A' becomes 0x41.
        const unsigned word = vantoul::kUnicodeToBig5Word[unit];
        if (slot[0] != 0) {
            ASSERT_EQ(word, slot[0] | slot[1] << 8u) << std::hex << unit;
            // Every lead byte is 81 or above, so bit 0x80 of the low byte marks a two-byte code.
            ASSERT_NE(word & 0x80, 0u) << "a two-byte code's word tells its length";
        } else {
            // For a unit without a code, slot[1] is zero, so its word is 0.
            ASSERT_EQ(word, slot[1]) << std::hex << unit;
            ASSERT_EQ(word & 0x80, 0u) << "a one-byte code's word tells its length";
        }
    }
}

}  // namespace
