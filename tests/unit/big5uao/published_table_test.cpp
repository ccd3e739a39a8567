// Big5ToUnicode against the published Big5-UAO decoding table, for every code
// whose lead and trail bytes the decoder takes as a pair.
#include "published_table.h"

#include <gtest/gtest.h>

#include <string>

#include "vantoul.h"

namespace {

TEST(PublishedDecodingTable, MatchesBig5ToUnicodeForEveryTwoByteCode) {
    const auto published = ReadPublishedTable(BIG5UAO_DECODING_TABLE);
    ASSERT_EQ(published.size(), 19782u) << "cannot read " << BIG5UAO_DECODING_TABLE;
    int checked = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail, ++checked) {
            const unsigned code = lead << 8 | trail;
            const char big5[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            char16_t out[3] = {0xA5A5, 0xA5A5, 0xA5A5};
            Big5ToUnicode(big5, out);
            const auto row = published.find(code);
            const char16_t expected = row != published.end() ? row->second : char16_t{0xFFFD};
            ASSERT_EQ(out[0], expected) << std::hex << code;
            ASSERT_EQ(out[1], 0) << std::hex << code;
            ASSERT_EQ(g_Big5ToUnicode[code], row != published.end() ? row->second : 0)
                << std::hex << code;
        }
    }
    EXPECT_EQ(checked, 126 * 191);
    // The published table has no code outside the pairs the decoder accepts.
    EXPECT_EQ(published.begin()->first, 0x8140u);
    EXPECT_EQ(published.rbegin()->first, 0xFEFEu);
}

// The same codes one after the other in long texts, so that they go through
// the 64-byte blocks of the decoder path under test (a short text does not),
// at even and odd offsets within the blocks.
TEST(PublishedDecodingTable, MatchesBig5ToUnicodeForEveryTwoByteCodeInLongText) {
    const auto published = ReadPublishedTable(BIG5UAO_DECODING_TABLE);
    ASSERT_EQ(published.size(), 19782u) << "cannot read " << BIG5UAO_DECODING_TABLE;
    for (const std::string prefix : {"", "x"}) {
        std::string big5 = prefix;
        std::u16string expected(prefix.begin(), prefix.end());
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                big5 += {static_cast<char>(lead), static_cast<char>(trail)};
                const auto row = published.find(lead << 8 | trail);
                expected += row != published.end() ? row->second : char16_t{0xFFFD};
            }
        }
        std::u16string decoded(big5.size() + 1, u'\xA5A5');
        Big5ToUnicode(big5.c_str(), decoded.data());
        decoded.resize(std::char_traits<char16_t>::length(decoded.c_str()));
        ASSERT_EQ(decoded.size(), expected.size()) << "prefix " << prefix.size();
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(decoded[i], expected[i]) << "prefix " << prefix.size() << " unit " << i;
        }
    }
}

}  // namespace
