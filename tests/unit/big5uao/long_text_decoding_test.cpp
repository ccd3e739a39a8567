// Big5ToUnicode on texts longer than its 64-byte blocks, against the plain
// byte-by-byte rule: character boundaries must survive block edges, runs of
// bytes that may both lead and trail, and the change to the tail loop.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_big5_decoder.h"
#include "vantoul.h"

namespace {

std::u16string Decode(const std::string& big5) {
    std::vector<char16_t> out(big5.size() + 1, 0xA5A5);
    Big5ToUnicode(big5.c_str(), out.data());
    return std::u16string(out.data());
}

// Bytes from every class the decoder distinguishes: ASCII, 80, lead-and-trail
// 81-FE, codes without a character (trail 7F-A0), and FF.
std::string RandomBig5(std::mt19937& random, size_t length) {
    static const unsigned char kBytes[] = {0x41, 0x20, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0xA0,
                                           0xA1, 0xA4, 0xC6, 0xFE, 0xFF, 0x3F, 0x01, 0xE8};
    std::string text(length, ' ');
    for (char& byte : text) byte = static_cast<char>(kBytes[random() % sizeof kBytes]);
    return text;
}

TEST(LongTextDecoding, MatchesTheByteByByteRuleOnRandomTexts) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string big5 = RandomBig5(random, random() % 400);
        ASSERT_EQ(Decode(big5), ReferenceBig5Decode(big5)) << testing::PrintToString(big5);
    }
}

TEST(LongTextDecoding, KeepsPairParityAcrossBlockEdges) {
    // A run of A4 bytes (each may lead or trail) decodes as A4A4 pairs; its
    // length and position decide which byte the final "@" pairs with.
    for (size_t prefix = 0; prefix < 70; ++prefix) {
        for (size_t run = 1; run < 140; ++run) {
            const std::string big5 = std::string(prefix, 'x') + std::string(run, '\xA4') + "@x";
            ASSERT_EQ(Decode(big5), ReferenceBig5Decode(big5)) << prefix << " " << run;
        }
    }
}

TEST(LongTextDecoding, MatchesTheByteByByteRuleOnTextsOfManyKilobytes) {
    // Long enough to cross the decoder's read-ahead for the terminator too.
    std::mt19937 random(11);
    for (size_t length : {16383u, 16384u, 16385u, 16448u, 70000u, 200001u}) {
        const std::string big5 = RandomBig5(random, length);
        ASSERT_EQ(Decode(big5), ReferenceBig5Decode(big5)) << length;
    }
    for (size_t prefix = 16384 - 66; prefix < 16384 + 3; ++prefix) {
        for (size_t run : {1u, 2u, 63u, 64u, 65u, 130u}) {
            const std::string big5 = std::string(prefix, 'x') + std::string(run, '\xA4') + "@x";
            ASSERT_EQ(Decode(big5), ReferenceBig5Decode(big5)) << prefix << " " << run;
        }
    }
}

TEST(LongTextDecoding, DecodesLongCommonTextPairByPair) {
    std::string big5;
    std::u16string expected;
    for (unsigned code = 0xA440; code <= 0xC67E; ++code) {
        const unsigned trail = code & 0xFF;
        if ((trail < 0x40 || trail > 0x7E) && (trail < 0xA1 || trail > 0xFE)) continue;
        big5 += {static_cast<char>(code >> 8), static_cast<char>(trail)};
        expected += g_Big5ToUnicode[code];
        if (code % 7 == 0) big5 += ' ', expected += u' ';
    }
    EXPECT_EQ(Decode(big5), expected);
}

}  // namespace
