// DetectBOM on real files: the mark, the position left, and a failed read.
#include <gtest/gtest.h>

#include <vector>

#include "stream_test_files.h"
#include "vantoul_streams.h"

namespace {

using namespace big5uao_streams_test;

struct Case {
    const char* name;
    std::string content;
    VantoulBom mark;
    uint64_t position;
};

TEST(DetectBom, MarksAndPositionsOnRealFiles) {
    const std::vector<Case> cases = {
        {"Empty", "", NoBom, 0},
        {"OneByte", Bytes({0xFF}), NoBom, 0},
        {"Utf8", Bytes({0xEF, 0xBB, 0xBF, 0x41}), BomUtf8, 3},
        {"Utf8Only", Bytes({0xEF, 0xBB, 0xBF}), BomUtf8, 3},
        {"Utf8Broken", Bytes({0xEF, 0xBB, 0x41}), NoBom, 0},
        {"Utf16LE", Bytes({0xFF, 0xFE, 0x41, 0x00}), BomUtf16LE, 2},
        {"Utf16LETwoBytes", Bytes({0xFF, 0xFE}), BomUtf16LE, 2},
        {"Utf16LEThreeBytes", Bytes({0xFF, 0xFE, 0x41}), BomUtf16LE, 2},
        {"Utf16LELongerText", Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00}), BomUtf16LE, 2},
        {"Utf32LE", Bytes({0xFF, 0xFE, 0x00, 0x00}), BomUtf32LE, 4},
        {"Utf32LEWithText", Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0, 0, 0}), BomUtf32LE, 4},
        {"Utf32BE", Bytes({0x00, 0x00, 0xFE, 0xFF}), BomUtf32BE, 4},
        {"Utf16BE", Bytes({0xFE, 0xFF}), BomUtf16BE, 2},
        {"Utf16BEWithText", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42}), BomUtf16BE, 2},
        {"FFThenNotFE", Bytes({0xFF, 0x41, 0x00, 0x00}), NoBom, 0},
        {"ZeroThenNotUtf32", Bytes({0x00, 0x41, 0x00, 0x42}), NoBom, 0},
        {"Big5Text", Bytes({0xA4, 0x40, 0xA4, 0x41, 0x41}), NoBom, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::wstring path = folder.Path(L"bom.txt");
        ASSERT_TRUE(WriteBytes(path, c.content));
        Handle file(OpenForReading(path));
        ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(DetectBOM(file.get()), c.mark) << c.name;
        EXPECT_EQ(Position(file.get()), c.position) << c.name;
    }
}

TEST(DetectBom, FailedReadReportsErrorAndKeepsPosition) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"bom.txt");
    ASSERT_TRUE(WriteBytes(path, Bytes({0xEF, 0xBB, 0xBF, 0x41, 0x42})));
    Handle file(OpenWriteOnly(path));
    ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
    ASSERT_TRUE(MoveTo(file.get(), 1));
    EXPECT_EQ(DetectBOM(file.get()), BomReadError);
    EXPECT_EQ(Position(file.get()), 1u);
}

}  // namespace
