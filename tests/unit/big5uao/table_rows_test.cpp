// The telling rows of the three tables: characters whose mapping shows that
// the right source table and the right derivation were used.
#include <gtest/gtest.h>

#include <cstdint>

#include "vantoul.h"

namespace {

// Each test reads from and to in its own way: code to unit, unit to code, or unit to unit. why is
// printed only when a row fails.
struct Row {
    unsigned from, to;
    const char* why;
};

// Reads the slot as lead*256+trail. A one-byte code has a zero first byte, so 'A' gives 0x41, and
// a unit without a code gives 0.
unsigned CodeOf(unsigned u) {
    const auto* slot = reinterpret_cast<const unsigned char*>(g_UnicodeToBig5[u]);
    return slot[0] << 8 | slot[1];
}

TEST(Big5ToUnicodeTable, DecodesTellingCodes) {
    constexpr Row kRows[] = {
        {0xA140, 0x3000, "ideographic space"},
        {0xA440, 0x4E00, "first common hanzi"},
        {0xA3E1, 0x20AC, "euro sign"},
        {0xC6A1, 0x2460, "UAO symbol in the user-defined area"},
        {0xC6E7, 0x3041, "UAO kana"},
        {0xC6E8, 0x3042, "UAO kana"},
        {0xC7F2, 0x30F6, "UAO kana"},
        {0xC8A4, 0xF7EE, "stays private"},
        {0x8140, 0x4E17, "UAO extension hanzi"},
        {0xF9FE, 0x2593, "box drawing"},
        {0xFA40, 0xE000, "stays private"},
    };
    for (const Row& row : kRows) {
        // Indexed by lead*256+trail, so row C6E8 means bytes C6 E8.
        EXPECT_EQ(g_Big5ToUnicode[row.from], row.to) << std::hex << row.from << " " << row.why;
    }
}

TEST(UnicodeToBig5Table, EncodesWithThePlainBig5CodePage) {
    constexpr Row kRows[] = {
        {0x4E00, 0xA440, "code-page character"},
        {0x00A7, 0xA1B1, "code-page character"},
        {0xFF01, 0xA149, "code-page character"},
        {0x00A2, 0xA246, "best fit"},
        {0x00A8, 0xA14C, "best fit"},
        {0x2015, 0xA277, "best fit"},
        {0xF900, 0xB05A, "best fit: the code of U+8C48"},
        {0x8C48, 0xB05A, "shares its slot with U+F900"},
        {0xE000, 0xFA40, "private use, first user-defined area"},
        {0xF6B1, 0xC6A1, "private use, last user-defined area"},
        {0x0041, 0x0041, "ASCII one-byte code"},
        {0x007F, 0x007F, "ASCII one-byte code"},
        {0x3042, 0, "only Big5-UAO defines it"},
        {0x4E17, 0, "only Big5-UAO defines it"},
        {0x00C0, 0, "best-fit one-byte entries are no codes"},
        {0x0080, 0, "best-fit one-byte entries are no codes"},
        {0xF849, 0, "private use beyond the user-defined areas"},
        {0xD800, 0, "surrogate"},
    };
    for (const Row& row : kRows) {
        // A to of 0 means the unit has no code. One-byte best-fit entries such as U+00C0 must read
        // as 0, not as a byte.
        EXPECT_EQ(CodeOf(row.from), row.to) << std::hex << row.from << " " << row.why;
    }
    // Compares pointers, so U+F900 and U+8C48 must share one slot and not just hold equal bytes.
    EXPECT_EQ(g_UnicodeToBig5[0xF900], g_UnicodeToBig5[0x8C48]);
}

// Each unit is encoded with plain Big5 and decoded again with Big5-UAO. U+F6F8 encodes as C6E8,
// which decodes to U+3042.
TEST(Big5UnicodeToUnicodeTable, RepairsTellingUnits) {
    constexpr Row kRows[] = {
        {0xF6F7, 0x3041, "private-use form of C6E7"},
        {0xF6F8, 0x3042, "private-use form of C6E8"},
        {0xEEB8, 0x4E17, "private-use form of 8140"},
        {0xE311, 0x4F65, "private-use form of 8E40"},
        {0xF848, 0xFF9F, "private-use form of C8FE"},
        {0xE000, 0xE000, "FA40 stays private in Big5-UAO"},
        {0x00A2, 0xFFE0, "A246 decodes to U+FFE0"},
        {0x2015, 0x2500, "A277 decodes to U+2500"},
        {0xFF02, 0x201D, "its code decodes to U+201D"},
        {0xF900, 0x8C48, "compatibility ideograph to unified ideograph"},
        {0x3042, 0x3042, "no code"},
        {0x4E00, 0x4E00, "decodes to itself"},
        {0x0041, 0x0041, "one-byte code"},
        {0x00C0, 0x00C0, "no code"},
        {0xFFFF, 0xFFFF, "no code"},
        {0x0000, 0x0000, "no code"},
    };
    // Units without a code, including 0000 and FFFF, must map to themselves.
    for (const Row& row : kRows) {
        EXPECT_EQ(g_Big5UnicodeToUnicode[row.from], row.to)
            << std::hex << row.from << " " << row.why;
    }
}

}  // namespace
