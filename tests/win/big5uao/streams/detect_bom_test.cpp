// DetectBOM on real files: the mark, the position left, and a failed read.
#include <gtest/gtest.h>

#include <vector>

#include "conversion_vectors.h"
#include "stream_test_files.h"
#include "vantoul_streams.h"

namespace {

using namespace big5uao_streams_test;

// Each vector gives file contents, the mark expected back and the position the file must be left
// at. The test therefore checks both where a mark is consumed and where the position is left
// otherwise.
TEST(DetectBom, MarksAndPositionsOnRealFiles) {
    TempFolder folder;
    for (const BomVector& c : BomVectors()) {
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
    // Opened without read access so that DetectBOM's read fails.
    Handle file(OpenWriteOnly(path));
    ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
    // Starting at 1 rather than 0 shows the failed read leaves the position where the caller put
    // it instead of rewinding it.
    ASSERT_TRUE(MoveTo(file.get(), 1));
    EXPECT_EQ(DetectBOM(file.get()), BomReadError);
    EXPECT_EQ(Position(file.get()), 1u);
}

}  // namespace
