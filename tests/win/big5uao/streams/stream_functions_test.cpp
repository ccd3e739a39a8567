// The five stream functions on real file handles: what they read (from the
// input's position, at most count bytes or units), what they write (at the
// output's position, nothing on failure) and what they report.
#include <gtest/gtest.h>

#include <vector>

#include "conversion_vectors.h"
#include "stream_test_files.h"
#include "utf8_cases.h"
#include "vantoul.h"
#include "vantoul_streams.h"

namespace {

using namespace big5uao_streams_test;

using StreamFunction = bool (*)(HANDLE, HANDLE, uint32_t);

// The prefixes put content before the positions used. A function that seeks to the start instead
// of using the current position would read or overwrite a prefix, and the checks would catch it.
constexpr char kInputPrefix[] = "skip";   // before the input's position
constexpr char kOutputPrefix[] = "kept";  // before the output's position

// One run's result: the function's return value and the bytes written after the output prefix.
struct Outcome {
    bool ok;
    std::string written;  // what the output file holds after its prefix
};

// Input file: prefix + content, read from after the prefix. Output file:
// its own prefix, written from after it.
Outcome RunStream(StreamFunction stream, const std::string& content, uint32_t count) {
    TempFolder folder;
    const std::wstring inPath = folder.Path(L"in.bin");
    const std::wstring outPath = folder.Path(L"out.bin");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(WriteBytes(inPath, kInputPrefix + content));
    EXPECT_TRUE(WriteBytes(outPath, kOutputPrefix));
    bool ok = false;
    {
        Handle in(OpenForReading(inPath));
        // OPEN_EXISTING with write-only access keeps the prefix, so the output position can be
        // placed after it.
        Handle out(CreateFileW(outPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        // sizeof minus 1 drops the array's terminating zero, giving 4 for both prefixes.
        EXPECT_TRUE(MoveTo(in.get(), sizeof kInputPrefix - 1));
        EXPECT_TRUE(MoveTo(out.get(), sizeof kOutputPrefix - 1));
        ok = stream(in.get(), out.get(), count);
    }
    // The file is read only after the block has closed both handles. out.bin was opened with no
    // sharing, so ReadBytes could not open it while the handle lived. A file that cannot be read
    // counts as empty.
    const std::string output = ReadBytes(outPath).value_or("");
    EXPECT_EQ(output.substr(0, sizeof kOutputPrefix - 1), kOutputPrefix);
    // std::min keeps substr in range when the output is shorter than the prefix, a case the check
    // above already reports.
    return {ok, output.substr(std::min(output.size(), sizeof kOutputPrefix - 1))};
}

// The vectors name a stream by big5uao_streams_test::StreamFunction, and FunctionOf picks the
// matching entry of kDllFunctions.
StreamFunction DllFunction(big5uao_streams_test::StreamFunction stream) {
    static const StreamFunction kDllFunctions[] = {StreamBig5ToUTF16, StreamBig5UTF8ToUTF16,
                                                   StreamBig5UTF16ToUTF16, StreamUTF8ToBig5,
                                                   StreamUTF16ToBig5};
    return FunctionOf(stream, kDllFunctions);
}

TEST(StreamFunctions, ConvertWhatTheyAreGiven) {
    for (const StreamVector& c : StreamVectors()) {
        const Outcome outcome = RunStream(DllFunction(c.stream), c.input, c.count);
        EXPECT_EQ(outcome.ok, c.ok) << c.name;
        EXPECT_EQ(outcome.written, c.written) << c.name;
    }
}

TEST(StreamFunctions, Utf8PathsRejectEveryIllFormedInputAndWriteNothing) {
    for (const IllFormedUtf8& c : IllFormedCases()) {
        // Both UTF-8 entry points get each case with count equal to its full length, so count
        // never cuts the input short. Each must fail and leave nothing after the prefix.
        for (StreamFunction stream : {StreamBig5UTF8ToUTF16, StreamUTF8ToBig5}) {
            const Outcome outcome =
                RunStream(stream, c.bytes, static_cast<uint32_t>(c.bytes.size()));
            EXPECT_FALSE(outcome.ok) << c.name;
            EXPECT_EQ(outcome.written, "") << c.name;
        }
    }
}

TEST(StreamFunctions, Utf8PathAcceptsEveryWellFormedInput) {
    for (const WellFormedUtf8& c : WellFormedCases()) {
        // The expected text is each unit passed alone through Big5UnicodeToUnicode, so units the
        // repair table remaps are expected remapped. one supplies the zero terminator that call
        // needs.
        std::u16string expected = c.units;
        for (char16_t& unit : expected) {
            char16_t one[2] = {unit, 0};
            Big5UnicodeToUnicode(one);
            unit = one[0];
        }
        const Outcome outcome =
            RunStream(StreamBig5UTF8ToUTF16, c.bytes, static_cast<uint32_t>(c.bytes.size()));
        EXPECT_TRUE(outcome.ok) << c.name;
        // The UTF-16 output is compared as raw bytes, two per unit in memory order.
        EXPECT_EQ(outcome.written,
                  std::string(reinterpret_cast<const char*>(expected.data()), 2 * expected.size()))
            << c.name;
    }
}

TEST(StreamFunctions, FailedReadOrWriteIsReported) {
    TempFolder folder;
    const std::wstring inPath = folder.Path(L"in.bin");
    const std::wstring outPath = folder.Path(L"out.bin");
    ASSERT_TRUE(WriteBytes(inPath, "AB"));
    ASSERT_TRUE(WriteBytes(outPath, ""));
    {
        // A write-only handle makes ReadFile fail on the input.
        Handle unreadable(OpenWriteOnly(inPath));
        Handle out(OpenWriteOnly(outPath));
        EXPECT_FALSE(StreamBig5ToUTF16(unreadable.get(), out.get(), 2));
        EXPECT_FALSE(StreamBig5UTF16ToUTF16(unreadable.get(), out.get(), 1));
    }
    // Neither failed read may have written anything to out.bin.
    EXPECT_EQ(ReadBytes(outPath), "");
    Handle in(OpenForReading(inPath));
    // A read-only handle makes WriteFile fail on the output.
    Handle unwritable(OpenForReading(outPath));
    EXPECT_FALSE(StreamBig5ToUTF16(in.get(), unwritable.get(), 2));
    // Rewinds the input, since the previous call may have moved its position.
    ASSERT_TRUE(MoveTo(in.get(), 0));
    EXPECT_FALSE(StreamUTF8ToBig5(in.get(), unwritable.get(), 2));
}

}  // namespace
