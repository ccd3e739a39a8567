// Byte-order-mark recognition: every row of the detection rules, with the
// offset the file is left at.
#include "bom_detect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One first read of a file: the mark it should be taken as and where the file must then be
// repositioned. Rows of fewer than four bytes stand for files that short.
struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // what the read returned (at most four bytes)
    VantoulBom mark;
    std::optional<uint32_t> seekTo;  // nothing: stays after the bytes read
};

// Text after a mark shorter than the read rewinds to just past the mark, as FF FE 41 00 seeks to
// 2, and every row without a mark rewinds to 0. In this table the four-byte UTF-32 marks are the
// rows that ask for no seek.
TEST(BomDetect, ClassifiesEveryRow) {
    const std::vector<Case> cases = {
        {"Empty", {}, NoBom, 0},
        {"OneByte", {0xEF}, NoBom, 0},
        {"OneByteFF", {0xFF}, NoBom, 0},
        {"Utf8", {0xEF, 0xBB, 0xBF, 0x41}, BomUtf8, 3},
        {"Utf8Alone", {0xEF, 0xBB, 0xBF}, BomUtf8, 3},
        {"Utf8Incomplete", {0xEF, 0xBB, 0x41}, NoBom, 0},
        {"Utf8TwoBytesOnly", {0xEF, 0xBB}, NoBom, 0},
        {"Utf16LE", {0xFF, 0xFE, 0x41, 0x00}, BomUtf16LE, 2},
        {"Utf16LETwoBytes", {0xFF, 0xFE}, BomUtf16LE, 2},
        {"Utf16LEThreeBytes", {0xFF, 0xFE, 0x00}, BomUtf16LE, 2},
        {"Utf16LEThenZeroHighByte", {0xFF, 0xFE, 0x00, 0x41}, BomUtf16LE, 2},
        {"Utf32LE", {0xFF, 0xFE, 0x00, 0x00}, BomUtf32LE, std::nullopt},
        {"FFNotFollowedByFE", {0xFF, 0xFF, 0x00, 0x00}, NoBom, 0},
        {"Utf16BE", {0xFE, 0xFF}, BomUtf16BE, 2},
        {"Utf16BEWithText", {0xFE, 0xFF, 0x00, 0x41}, BomUtf16BE, 2},
        {"FENotFollowedByFF", {0xFE, 0xFE, 0x41}, NoBom, 0},
        {"Utf32BE", {0x00, 0x00, 0xFE, 0xFF}, BomUtf32BE, std::nullopt},
        {"Utf32BEIncomplete", {0x00, 0x00, 0xFE}, NoBom, 0},
        {"ZeroStartNotUtf32", {0x00, 0x00, 0xFF, 0xFE}, NoBom, 0},
        {"PlainText", {0x41, 0x42, 0x43, 0x44}, NoBom, 0},
        {"Big5Text", {0xA4, 0x40, 0xA4, 0x41}, NoBom, 0},
    };
    for (const Case& c : cases) {
        // FF FE 00 is UTF-16 LE because the UTF-32 LE mark needs a fourth zero byte. 00 00 FF FE
        // is no mark, since UTF-32 BE needs FE FF in that order.
        const vantoul::BomDetection found = vantoul::ClassifyBom(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(found.mark, c.mark) << c.name;
        EXPECT_EQ(found.seekTo, c.seekTo) << c.name;
    }
}

}  // namespace
