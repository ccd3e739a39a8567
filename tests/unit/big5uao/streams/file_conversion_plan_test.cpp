// Which conversion UaoFileConversion runs for each source type, target, mark
// and size, and the result when it runs none.
#include "file_conversion_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using vantoul::StreamKind;

constexpr uint64_t k4GiB = uint64_t{1} << 32;

// One planning row: the four inputs handed to PlanFileConversion and the result expected. The
// count is in bytes for Big5 and UTF-8 sources and in UTF-16 units otherwise, after the mark is
// skipped. For example, size 10 with a UTF-8 mark gives 10 - 3 = 7, and size 10 with a UTF-16LE
// mark gives (10 - 2) / 2 = 4.
struct Case {
    int sourceType;
    int target;
    VantoulBom mark;
    // No size means the file's size could not be learned, which the order test expects to end in
    // ConvFileError.
    std::optional<uint64_t> size;
    VantoulConvResult result;
    StreamKind kind = StreamKind::Big5ToUtf16;  // when the result is ConvOk
    // For UTF-16 sources, half the bytes left after the mark, rounded up: 11 bytes with a two-byte
    // mark leave 9, which gives 5 units; 7 bytes with no mark give 4.
    uint32_t count = 0;
};

// Rows are grouped: automatic source types take their meaning from the mark, explicit ones must
// match it, and odd UTF-16 sizes and a zero size still plan a conversion.
TEST(FileConversionPlan, ResolvesEverySourceType) {
    const std::vector<Case> cases = {
        // Automatic source types follow the mark.
        {AutoBig5, Utf16, NoBom, 10, ConvOk, StreamKind::Big5ToUtf16, 10},
        {AutoBig5, Big5, NoBom, 10, ConvUnsupported},  // Big5 to Big5
        {AutoBig5, Big5, BomUtf8, 10, ConvOk, StreamKind::Utf8ToBig5, 7},
        {AutoBig5, Big5, BomUtf16LE, 10, ConvOk, StreamKind::Utf16ToBig5, 4},
        {AutoBig5, Utf16, BomUtf8, 10, ConvUnsupported},     // genuine UTF-8 to UTF-16
        {AutoBig5, Utf16, BomUtf16LE, 10, ConvUnsupported},  // genuine UTF-16 to UTF-16
        {AutoBig5, Big5, BomUtf16BE, 10, ConvUnsupported},
        {AutoBig5, Big5, BomUtf32LE, 10, ConvUnsupported},
        {AutoBig5, Big5, BomUtf32BE, 10, ConvUnsupported},
        {AutoUtf8, Big5, NoBom, 10, ConvOk, StreamKind::Utf8ToBig5, 10},
        {AutoUtf8, Utf16, NoBom, 10, ConvOk, StreamKind::Big5Utf8ToUtf16, 10},
        {AutoUtf8, Big5, BomUtf8, 10, ConvOk, StreamKind::Utf8ToBig5, 7},
        {AutoUtf8, Big5, BomUtf16LE, 10, ConvOk, StreamKind::Utf16ToBig5, 4},
        {AutoUtf8, Utf16, BomUtf8, 10, ConvUnsupported},
        {AutoUtf8, Big5, BomUtf16BE, 10, ConvUnsupported},
        // Explicit source types must agree with the mark.
        {Big5, Utf16, NoBom, 10, ConvOk, StreamKind::Big5ToUtf16, 10},
        {Big5, Utf16, BomUtf8, 10, ConvBomMismatch},
        {Big5, Big5, NoBom, 10, ConvUnsupported},
        {Big5Utf8, Utf16, NoBom, 10, ConvOk, StreamKind::Big5Utf8ToUtf16, 10},
        {Big5Utf8, Utf16, BomUtf8, 10, ConvOk, StreamKind::Big5Utf8ToUtf16, 7},
        {Big5Utf8, Utf16, BomUtf16LE, 10, ConvBomMismatch},
        {Big5Utf8, Big5, NoBom, 10, ConvUnsupported},
        {Big5Utf16, Utf16, NoBom, 10, ConvOk, StreamKind::Big5Utf16ToUtf16, 5},
        {Big5Utf16, Utf16, BomUtf16LE, 10, ConvOk, StreamKind::Big5Utf16ToUtf16, 4},
        {Big5Utf16, Utf16, BomUtf8, 10, ConvBomMismatch},
        {Big5Utf16, Big5, NoBom, 10, ConvUnsupported},
        {Utf8, Big5, NoBom, 10, ConvOk, StreamKind::Utf8ToBig5, 10},
        {Utf8, Big5, BomUtf8, 10, ConvOk, StreamKind::Utf8ToBig5, 7},
        {Utf8, Big5, BomUtf16BE, 10, ConvBomMismatch},
        {Utf8, Utf16, NoBom, 10, ConvUnsupported},
        {Utf16, Big5, NoBom, 10, ConvOk, StreamKind::Utf16ToBig5, 5},
        {Utf16, Big5, BomUtf16LE, 10, ConvOk, StreamKind::Utf16ToBig5, 4},
        {Utf16, Big5, BomUtf16BE, 10, ConvBomMismatch},
        {Utf16, Big5, BomUtf32LE, 10, ConvBomMismatch},
        {Utf16, Utf16, NoBom, 10, ConvUnsupported},
        // An odd UTF-16 byte count still reaches the stream, which reports it.
        {Utf16, Big5, BomUtf16LE, 11, ConvOk, StreamKind::Utf16ToBig5, 5},
        {Big5Utf16, Utf16, NoBom, 7, ConvOk, StreamKind::Big5Utf16ToUtf16, 4},
        {Big5, Utf16, NoBom, 0, ConvOk, StreamKind::Big5ToUtf16, 0},
    };
    for (const Case& c : cases) {
        const vantoul::ConversionPlan plan =
            vantoul::PlanFileConversion(c.sourceType, c.target, c.mark, c.size);
        SCOPED_TRACE(testing::Message() << "source " << c.sourceType << " target " << c.target
                                        << " mark " << c.mark << " size " << *c.size);
        EXPECT_EQ(plan.result, c.result);
        // Kind and count are compared only for ConvOk rows, so failing rows leave them at their
        // defaults.
        if (c.result == ConvOk) {
            EXPECT_EQ(plan.kind, c.kind);
            EXPECT_EQ(plan.count, c.count);
        }
    }
}

TEST(FileConversionPlan, ChecksInTheirOrder) {
    // Target first, then the mark's read, then the source type, then the size.
    EXPECT_EQ(vantoul::PlanFileConversion(99, 3, BomReadError, std::nullopt).result,
              ConvUnsupported);
    // Target 3 with a read error ends in ConvUnsupported, as the line above shows. A valid target
    // with the same read error reaches the mark check and gives ConvFileError, before the unknown
    // source type 99 is looked at.
    EXPECT_EQ(vantoul::PlanFileConversion(99, Utf16, BomReadError, 10).result, ConvFileError);
    // An unknown source type is reported as a mark mismatch, and that comes before the missing
    // size is noticed.
    EXPECT_EQ(vantoul::PlanFileConversion(7, Utf16, NoBom, std::nullopt).result, ConvBomMismatch);
    EXPECT_EQ(vantoul::PlanFileConversion(-1, Utf16, NoBom, 10).result, ConvBomMismatch);
    // A mark that contradicts an explicit type is reported even when the size is unknown.
    EXPECT_EQ(vantoul::PlanFileConversion(Big5, Utf16, BomUtf8, std::nullopt).result,
              ConvBomMismatch);
    // Only once type and mark agree does an unknown size surface, as ConvFileError.
    EXPECT_EQ(vantoul::PlanFileConversion(Big5, Utf16, NoBom, std::nullopt).result, ConvFileError);
    // 2^32 bytes is the first size refused; one less is still planned, and its count fills a
    // uint32_t exactly.
    EXPECT_EQ(vantoul::PlanFileConversion(Big5, Utf16, NoBom, k4GiB).result, ConvUnsupported);
    EXPECT_EQ(vantoul::PlanFileConversion(Big5, Utf16, NoBom, k4GiB - 1).result, ConvOk);
    EXPECT_EQ(vantoul::PlanFileConversion(Big5, Utf16, NoBom, k4GiB - 1).count, 0xFFFFFFFFu);
    // Here both the pairing and the size would give ConvUnsupported.
    EXPECT_EQ(vantoul::PlanFileConversion(Utf8, Utf16, NoBom, k4GiB).result, ConvUnsupported);
    // Each of these target values is refused for a Big5 source with no mark and a valid size.
    for (int target : {-1, 0, 1, 3, 4, 5, 7}) {
        EXPECT_EQ(vantoul::PlanFileConversion(Big5, target, NoBom, 10).result, ConvUnsupported);
    }
}

}  // namespace
