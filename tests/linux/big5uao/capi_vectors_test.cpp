// libvantoul.so against the test vectors of Vantoul.dll: the stream
// functions, mark detection and the whole-file conversion on real files,
// through the C API, held to the same bytes and results as the DLL under Wine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "conversion_vectors.h"
#include "temp_dir.h"
#include "vantoul/vantoul.h"

namespace {

using namespace big5uao_streams_test;
using vantoul_test::ReadFile;
using vantoul_test::TempDir;
using vantoul_test::WriteFile;

using StreamFunction = int (*)(int, int, uint32_t);

// Maps the shared vectors' stream-function value to the C API function through FunctionOf, so that
// StreamVectors can drive the library's own entry points.
StreamFunction CapiFunction(big5uao_streams_test::StreamFunction stream) {
    static const StreamFunction kCapiFunctions[] = {
        vantoul_stream_big5_to_utf16, vantoul_stream_big5_utf8_to_utf16,
        vantoul_stream_big5_utf16_to_utf16, vantoul_stream_utf8_to_big5,
        vantoul_stream_utf16_to_big5};
    return FunctionOf(stream, kCapiFunctions);
}

// Neither file is used from offset 0. The prefixes show that the stream functions read and write
// from the current position, and that they leave what comes before it alone.
constexpr char kInputPrefix[] = "skip";   // before the input's position
constexpr char kOutputPrefix[] = "kept";  // before the output's position

// Input file: prefix + content, read from after the prefix. Output file: its
// own prefix, written from after it. Returns what the call returned and what
// the output holds after its prefix.
std::pair<int, std::string> RunStream(StreamFunction stream, const std::string& content,
                                      uint32_t count) {
    TempDir folder;
    const std::string inPath = folder.Path("in.bin");
    const std::string outPath = folder.Path("out.bin");
    EXPECT_TRUE(WriteFile(inPath, kInputPrefix + content));
    EXPECT_TRUE(WriteFile(outPath, kOutputPrefix));
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY);
    // sizeof minus 1 leaves out the terminating NUL, so both offsets are 4.
    EXPECT_EQ(lseek(in, sizeof kInputPrefix - 1, SEEK_SET), off_t{sizeof kInputPrefix - 1});
    EXPECT_EQ(lseek(out, sizeof kOutputPrefix - 1, SEEK_SET), off_t{sizeof kOutputPrefix - 1});
    const int ok = stream(in, out, count);
    close(in);
    close(out);
    const std::string output = ReadFile(outPath).value_or("");
    // The output's prefix must be intact: writing started after it, and nothing went back to the
    // start of the file.
    EXPECT_EQ(output.substr(0, sizeof kOutputPrefix - 1), kOutputPrefix);
    // std::min keeps substr in range when the file is shorter than the prefix, for example when
    // ReadFile failed and gave "".
    return {ok, output.substr(std::min(output.size(), sizeof kOutputPrefix - 1))};
}

TEST(CapiVectors, StreamFunctionsConvertWhatTheyAreGiven) {
    for (const StreamVector& c : StreamVectors()) {
        const auto [ok, written] = RunStream(CapiFunction(c.stream), c.input, c.count);
        // The C API returns nonzero for success, so only the truth of the result is compared.
        EXPECT_EQ(ok != 0, c.ok) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
    }
}

TEST(CapiVectors, Utf8StreamsRejectEveryIllFormedInputAndWriteNothing) {
    // Each ill-formed case goes to all three functions that take UTF-8, with its full length as
    // the count. Each function must return 0 and write nothing after the prefix.
    for (const IllFormedUtf8& c : IllFormedCases()) {
        for (StreamFunction stream :
             {vantoul_stream_big5_utf8_to_utf16, vantoul_stream_utf8_to_big5,
              vantoul_stream_big5_utf8_to_utf8}) {
            const auto [ok, written] =
                RunStream(stream, c.bytes, static_cast<uint32_t>(c.bytes.size()));
            EXPECT_EQ(ok, 0) << c.name;
            EXPECT_EQ(written, "") << c.name;
        }
    }
}

TEST(CapiVectors, FailedReadOrWriteIsReported) {
    TempDir folder;
    const std::string inPath = folder.Path("in.bin");
    const std::string outPath = folder.Path("out.bin");
    ASSERT_TRUE(WriteFile(inPath, "AB"));
    ASSERT_TRUE(WriteFile(outPath, ""));
    // A descriptor opened write-only cannot be read from, so both stream calls and mark detection
    // have to report the failed read.
    const int unreadable = open(inPath.c_str(), O_WRONLY);
    const int writable = open(outPath.c_str(), O_WRONLY);
    EXPECT_EQ(vantoul_stream_big5_to_utf16(unreadable, writable, 2), 0);
    EXPECT_EQ(vantoul_stream_big5_utf16_to_utf16(unreadable, writable, 1), 0);
    EXPECT_EQ(vantoul_detect_bom(unreadable), VANTOUL_BOM_READ_ERROR);
    close(unreadable);
    close(writable);
    // The failed reads must not have written anything to the output.
    EXPECT_EQ(ReadFile(outPath), "");
    const int in = open(inPath.c_str(), O_RDONLY);
    const int unwritable = open(outPath.c_str(), O_RDONLY);
    EXPECT_EQ(vantoul_stream_big5_to_utf16(in, unwritable, 2), 0);
    // The first call may have consumed input, so the input is rewound so that the second call
    // reads the same "AB".
    ASSERT_EQ(lseek(in, 0, SEEK_SET), 0);
    EXPECT_EQ(vantoul_stream_utf8_to_big5(in, unwritable, 2), 0);
    close(in);
    close(unwritable);
}

TEST(CapiVectors, DetectBomMarksAndPositions) {
    TempDir folder;
    for (const BomVector& c : BomVectors()) {
        const std::string path = folder.Path("bom.txt");
        ASSERT_TRUE(WriteFile(path, c.content));
        const int fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(vantoul_detect_bom(fd), c.mark) << c.name;
        // Detection also sets the descriptor's position, and each vector gives where that position
        // must be after the call.
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), static_cast<off_t>(c.position)) << c.name;
        close(fd);
    }
}

// Longer than any converted text, so a replacement that wrote over the old file without truncating
// it would leave part of the old text at the end.
const std::string kOldDestination = "an older destination, longer than any converted text here";

// Converts source into a destination that is absent or holds kOldDestination,
// then checks the destination and that the folder holds nothing else.
void Check(const FileConversionVector& c, bool destinationExists) {
    SCOPED_TRACE(testing::Message() << c.name << (destinationExists ? " (replacing)" : " (new)"));
    TempDir folder;
    const std::string source = folder.Path("source.txt");
    const std::string destination = folder.Path("destination.txt");
    ASSERT_TRUE(WriteFile(source, c.source));
    if (destinationExists) ASSERT_TRUE(WriteFile(destination, kOldDestination));

    EXPECT_EQ(vantoul_file_conversion(source.c_str(), destination.c_str(), c.sourceType, c.target),
              static_cast<int>(c.result));

    // On failure the destination must be exactly as it was: the old text if it existed, and absent
    // if it did not, which ReadFile reports as nullopt.
    std::optional<std::string> expected = c.converted;
    if (c.result != ConvOk) {
        expected = destinationExists ? std::optional<std::string>(kOldDestination) : std::nullopt;
    }
    EXPECT_EQ(ReadFile(destination), expected);
    EXPECT_EQ(ReadFile(source), c.source);
    // When a destination is expected, it is listed ahead of the source, the order in which Names()
    // is compared.
    std::vector<std::string> names = {"source.txt"};
    if (expected) names.insert(names.begin(), "destination.txt");
    EXPECT_EQ(folder.Names(), names);
}

class CapiFileConversionVectors
    : public testing::TestWithParam<const std::vector<FileConversionVector>& (*)()> {};

TEST_P(CapiFileConversionVectors, GiveTheDllsResults) {
    // Each vector runs twice, once into a new destination and once replacing an old one.
    for (const FileConversionVector& c : GetParam()()) {
        Check(c, false);
        Check(c, true);
    }
}

// Each group is a function returning its vectors, and the test calls it only when it runs.
INSTANTIATE_TEST_SUITE_P(Groups, CapiFileConversionVectors,
                         testing::Values(EverySourceTypeVectors, ZeroCharacterVectors,
                                         MarkMismatchVectors, UnsupportedVectors,
                                         UnconvertibleVectors));

}  // namespace
