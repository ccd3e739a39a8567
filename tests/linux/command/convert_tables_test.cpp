// vantoul convert on text made here from the published Big5-UAO decoding
// table, and on the plain Big5 codes against glibc's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "published_table.h"
#include "vantoul/vantoul.h"

namespace {

using vantoul_test::Vantoul;

std::map<unsigned, char16_t> PublishedTable() { return ReadPublishedTable(UAO_DECODING_TABLE); }

std::string Utf8Of(char16_t unit) {
    if (unit < 0x80) return std::string(1, static_cast<char>(unit));
    if (unit < 0x800) {
        return {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
    }
    return {static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
            static_cast<char>(0x80 | (unit & 0x3F))};
}

std::string CodeBytes(unsigned code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::optional<std::string> Iconv(const char* from, const char* to, std::string text) {
    iconv_t converter = iconv_open(to, from);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = text.data();
    size_t inLeft = text.size();
    char* next = out.data();
    size_t outLeft = out.size();
    const size_t converted = iconv(converter, &in, &inLeft, &next, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// One code a line.
std::string Big5Lines(const std::vector<unsigned>& codes) {
    std::string text;
    for (const unsigned code : codes) text += CodeBytes(code) + "\n";
    return text;
}

TEST(ConvertTables, EveryPublishedCodeDecodesToItsCharacterAndBack) {
    const std::map<unsigned, char16_t> table = PublishedTable();
    ASSERT_EQ(table.size(), 19782u) << "cannot read " << UAO_DECODING_TABLE;
    std::vector<unsigned> codes;
    std::string expected;
    for (const auto& [code, unit] : table) {
        codes.push_back(code);
        expected += Utf8Of(unit) + "\n";
    }
    const auto decoded = Vantoul({"convert", "-f", "big5-uao", "-t", "utf-8"}, Big5Lines(codes));
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    ASSERT_EQ(decoded.out, expected);

    // Back to Big5: the encoder's table is code page 950's, where the
    // characters that only UAO defines have no code (-c leaves them out) and
    // some characters have the code of a similar one (best fit).
    const auto encoded = Vantoul({"convert", "-c", "-f", "utf-8", "-t", "big5-uao"}, decoded.out);
    const std::vector<std::string> lines = Lines(encoded.out);
    ASSERT_EQ(lines.size(), codes.size());
    size_t same = 0, noCode = 0;
    std::string otherCodes;  // a line each
    std::string expectedOthers;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (lines[i] == CodeBytes(codes[i])) {
            ++same;
        } else if (lines[i].empty()) {
            ++noCode;
        } else {
            // Another code: one of the character the library's repair gives
            // for this one (encoded with code page 950, decoded as Big5-UAO),
            // which may be this very character under another code.
            ASSERT_EQ(lines[i].size(), 2u) << std::hex << codes[i];
            uint16_t repaired[] = {table.at(codes[i]), 0};
            vantoul_repair_utf16(repaired);
            otherCodes += lines[i] + "\n";
            expectedOthers += Utf8Of(repaired[0]) + "\n";
        }
    }
    const auto others = Vantoul({"convert", "-f", "big5-uao", "-t", "utf-8"}, otherCodes);
    EXPECT_EQ(others.out, expectedOthers);
    const size_t similar = Lines(otherCodes).size();
    EXPECT_EQ(encoded.status, noCode == 0 ? 0 : 1);
    EXPECT_NE(encoded.err.find(std::to_string(noCode) + " parts"), std::string::npos)
        << encoded.err;
    // Every code of Big5 proper comes back (the code page holds them all).
    EXPECT_GT(same, 13000u);
    std::printf(
        "%zu codes come back as themselves, %zu as a code of a similar character, %zu "
        "have no code in code page 950\n",
        same, similar, noCode);
}

// The plain Big5 codes (symbols A140-A3BF, level 1 A440-C67E, level 2
// C940-F9D5) that the published table maps.
std::vector<unsigned> PlainBig5Codes() {
    std::vector<unsigned> codes;
    for (const auto& [code, unit] : PublishedTable()) {
        if ((code >= 0xA140 && code <= 0xA3BF) || (code >= 0xA440 && code <= 0xC67E) ||
            (code >= 0xC940 && code <= 0xF9D5)) {
            codes.push_back(code);
        }
    }
    return codes;
}

TEST(ConvertTables, PlainBig5AsIconvHasIt) {
    const std::vector<unsigned> codes = PlainBig5Codes();
    ASSERT_GT(codes.size(), 13000u);
    const std::string big5 = Big5Lines(codes);
    const std::optional<std::string> theirs = Iconv("BIG5", "UTF-8", big5);
    ASSERT_TRUE(theirs);
    const auto ours = Vantoul({"convert", "-f", "big5-uao", "-t", "utf-8"}, big5);
    ASSERT_EQ(ours.status, 0) << ours.err;
    const std::vector<std::string> ourLines = Lines(ours.out), theirLines = Lines(*theirs);
    ASSERT_EQ(ourLines.size(), codes.size());
    ASSERT_EQ(theirLines.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        ASSERT_EQ(ourLines[i], theirLines[i]) << std::hex << codes[i];
    }

    // Encoded back, iconv reads the same text again, code for code (where
    // code page 950 picks the other of two codes of one character, both are
    // that character in Big5).
    const auto encoded = Vantoul({"convert", "-f", "utf-8", "-t", "big5-uao"}, ours.out);
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(Iconv("BIG5", "UTF-8", encoded.out), ours.out);
}

}  // namespace
