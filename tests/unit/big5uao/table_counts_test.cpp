// Whole-table properties: the counts that the published inputs give and the
// shape of every entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "vantoul.h"

namespace {

constexpr unsigned kUnits = 0x10000;

// Trail bytes 7F-A0 lie inside the two-byte grid, but no character uses them.
bool IsTrailOfCharacter(unsigned trail) {
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

// Code of u in g_UnicodeToBig5 as lead*256+trail (or c for a one-byte code);
// 0 when u has none.
unsigned CodeOf(unsigned u) {
    // A slot holds a lead byte and a trail byte, or a zero byte followed by a one-byte code. So
    // "\xA4\x40" reads as 0xA440, {0, 0x41} reads as 0x41, and an empty slot reads as 0.
    const auto* slot = reinterpret_cast<const unsigned char*>(g_UnicodeToBig5[u]);
    return slot[0] << 8 | slot[1];
}

bool IsPrivateUse(unsigned u) { return u >= 0xE000 && u <= 0xF8FF; }

TEST(Big5ToUnicodeTable, HoldsOnlyTheIdentityAsciiRowsAndTheTwoByteCodes) {
    int nonZero = 0, twoByteZero = 0;
    for (unsigned code = 0; code < kUnits; ++code) {
        // The table is indexed by lead*256+trail, so 0xA440 means bytes A4 40.
        const unsigned unit = g_Big5ToUnicode[code];
        nonZero += unit != 0;
        const unsigned lead = code >> 8, trail = code & 0xFF;
        // Indexes below 0x80 are single ASCII bytes, and each must map to itself, including 0 to
        // 0.
        if (code < 0x80) {
            EXPECT_EQ(unit, code) << std::hex << code;
        } else if (lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE) {
            // Inside the grid of lead 81-FE and trail 40-FE, an entry is filled exactly when its
            // trail byte can carry a character.
            EXPECT_EQ(unit != 0, IsTrailOfCharacter(trail)) << std::hex << code;
            // The gap is 126 lead bytes times 34 trail bytes from 7F to A0: 126*34 = 4284.
            twoByteZero += unit == 0;
        } else {
            // Every other index must stay zero: single bytes 80-FF, leads 80 and FF, trails below
            // 40, and trail FF.
            EXPECT_EQ(unit, 0u) << std::hex << code;
        }
    }
    // 127 ASCII entries (index 0 is zero) plus 126 leads times 157 character trails: 127 + 19782 =
    // 19909.
    EXPECT_EQ(nonZero, 19909);
    EXPECT_EQ(twoByteZero, 4284);  // trail bytes 7F-A0 under every lead byte
}

TEST(UnicodeToBig5Table, CountsCharactersAndSharedSlots) {
    int withCode = 0, oneByte = 0;
    // Slots are compared by address, so these sets count separate pieces of storage, not separate
    // byte contents.
    std::set<const char*> filledSlots, emptySlots;
    std::set<unsigned> distinctCodes;
    for (unsigned u = 0; u < kUnits; ++u) {
        const char* slot = g_UnicodeToBig5[u];
        ASSERT_NE(slot, nullptr) << std::hex << u;
        // Bytes 2 and 3 are always zero, so a slot holds at most two code bytes and ends in a
        // zero.
        EXPECT_EQ(slot[2], 0) << std::hex << u;
        EXPECT_EQ(slot[3], 0) << std::hex << u;
        const unsigned code = CodeOf(u);
        if (code == 0) {
            // A zero code needs both bytes zero; a zero first byte with a nonzero second byte is a
            // one-byte code.
            EXPECT_EQ(slot[0], 0) << std::hex << u;
            emptySlots.insert(slot);
            continue;
        }
        ++withCode;
        filledSlots.insert(slot);
        distinctCodes.insert(code);
        if (code < 0x100) {
            ++oneByte;
            EXPECT_EQ(code, u) << "one-byte codes are ASCII mapped to itself: " << std::hex << u;
        } else {
            EXPECT_GE(code >> 8, 0x81u) << std::hex << u;
            EXPECT_TRUE(IsTrailOfCharacter(code & 0xFF)) << std::hex << u;
        }
    }
    // 20245 units have a code. Without the 127 ASCII ones, 20118 units share 19837 - 127 = 19710
    // two-byte slots.
    EXPECT_EQ(withCode, 20245);
    EXPECT_EQ(oneByte, 127);
    EXPECT_EQ(filledSlots.size(), 19837u);
    // Characters with the same code share one slot, and one empty slot serves all others.
    EXPECT_EQ(distinctCodes.size(), filledSlots.size());
    EXPECT_EQ(emptySlots.size(), 1u);
}

TEST(UnicodeToBig5Table, GivesNoCodeToNulAndNonCharacterFFFF) {
    // NUL has no code, even though it is ASCII, so the 127 one-byte codes are 01-7F.
    EXPECT_EQ(CodeOf(0x0000), 0u);
    EXPECT_EQ(CodeOf(0xFFFF), 0u);
}

TEST(UnicodeToBig5Table, GivesPrivateUseCharactersTheUserDefinedAreasInOrder) {
    struct Area {
        unsigned firstUnit, lastUnit, firstLead, firstTrail;
    };
    // Within an area lead by lead, trail bytes 40-7E then A1-FE; the last area
    // starts at C6A1.
    constexpr Area kAreas[] = {{0xE000, 0xE310, 0xFA, 0x40},
                               {0xE311, 0xEEB7, 0x8E, 0x40},
                               {0xEEB8, 0xF6B0, 0x81, 0x40},
                               {0xF6B1, 0xF848, 0xC6, 0xA1}};
    int assigned = 0;
    for (const Area& area : kAreas) {
        unsigned lead = area.firstLead, trail = area.firstTrail;
        for (unsigned u = area.firstUnit; u <= area.lastUnit; ++u, ++assigned) {
            // Codes are assigned in unbroken order. After trail 7E comes A1, and after FE comes 40
            // under the next lead, so E000 gets FA40 and E03F gets FAA1.
            ASSERT_EQ(CodeOf(u), lead << 8 | trail) << std::hex << u;
            trail = trail == 0x7E ? 0xA1 : trail + 1;
            if (trail == 0xFF) trail = 0x40, ++lead;
        }
    }
    // 785 + 2983 + 2041 + 408 units over the four areas.
    EXPECT_EQ(assigned, 6217);
    // Last codes of the areas: FEFE, A0FE, 8DFE, C8FE.
    EXPECT_EQ(CodeOf(0xE310), 0xFEFEu);
    EXPECT_EQ(CodeOf(0xEEB7), 0xA0FEu);
    EXPECT_EQ(CodeOf(0xF6B0), 0x8DFEu);
    EXPECT_EQ(CodeOf(0xF848), 0xC8FEu);
    int privateWithCode = 0;
    // No private-use unit outside the four areas has a code, because the count over the whole
    // range equals the assigned count.
    for (unsigned u = 0xE000; u <= 0xF8FF; ++u) privateWithCode += CodeOf(u) != 0;
    EXPECT_EQ(privateWithCode, 6217);
}

TEST(Big5UnicodeToUnicodeTable, IsPlainBig5EncodingFollowedByBig5UaoDecoding) {
    int changed = 0, changedPrivate = 0;
    for (unsigned u = 0; u < kUnits; ++u) {
        const unsigned code = CodeOf(u);
        // A unit with a two-byte code is repaired to what Big5-UAO decodes that code to. A unit
        // with a one-byte code or no code is kept unchanged.
        const unsigned expected = code > 0xFF ? g_Big5ToUnicode[code] : u;
        ASSERT_EQ(g_Big5UnicodeToUnicode[u], expected) << std::hex << u;
        if (u != 0) {
            // No unit other than NUL is repaired to 0, so the repair never cuts a string short.
            EXPECT_NE(g_Big5UnicodeToUnicode[u], 0u) << std::hex << u;
        }
        if (expected != u) {
            ++changed;
            changedPrivate += IsPrivateUse(u);
        }
    }
    EXPECT_EQ(changed, 6364);
    EXPECT_EQ(changedPrivate, 5956);
}

}  // namespace
