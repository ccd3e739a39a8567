// The five stream functions on real file handles: what they read (from the
// input's position, at most count bytes or units), what they write (at the
// output's position, nothing on failure) and what they report.
#include <gtest/gtest.h>

#include <vector>

#include "stream_test_files.h"
#include "utf8_cases.h"
#include "vantoul.h"
#include "vantoul_streams.h"

namespace {

using namespace big5uao_streams_test;

using StreamFunction = bool (*)(HANDLE, HANDLE, uint32_t);

constexpr char kInputPrefix[] = "skip";   // before the input's position
constexpr char kOutputPrefix[] = "kept";  // before the output's position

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
    EXPECT_TRUE(WriteBytes(inPath, kInputPrefix + content));
    EXPECT_TRUE(WriteBytes(outPath, kOutputPrefix));
    bool ok = false;
    {
        Handle in(OpenForReading(inPath));
        Handle out(CreateFileW(outPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(MoveTo(in.get(), sizeof kInputPrefix - 1));
        EXPECT_TRUE(MoveTo(out.get(), sizeof kOutputPrefix - 1));
        ok = stream(in.get(), out.get(), count);
    }
    const std::string output = ReadBytes(outPath).value_or("");
    EXPECT_EQ(output.substr(0, sizeof kOutputPrefix - 1), kOutputPrefix);
    return {ok, output.substr(std::min(output.size(), sizeof kOutputPrefix - 1))};
}

struct Case {
    const char* name;
    StreamFunction stream;
    std::string input;
    uint32_t count;
    bool ok;
    std::string written;
};

TEST(StreamFunctions, ConvertWhatTheyAreGiven) {
    const std::vector<Case> cases = {
        {"Big5", StreamBig5ToUTF16, Bytes({0xA4, 0x40, 0x41}), 3, true,
         Bytes({0x00, 0x4E, 0x41, 0x00})},
        {"Big5CountStopsEarly", StreamBig5ToUTF16, Bytes({0xA4, 0x40, 0x41}), 2, true,
         Bytes({0x00, 0x4E})},
        {"Big5CountSplitsPair", StreamBig5ToUTF16, Bytes({0xA4, 0x40}), 1, true,
         Bytes({0xA4, 0x00})},
        {"Big5CountBeyondEnd", StreamBig5ToUTF16, Bytes({0xC6, 0xE8}), 1000, true,
         Bytes({0x42, 0x30})},
        {"Big5ZeroByteKeepsRest", StreamBig5ToUTF16, Bytes({0x41, 0x00, 0xA4, 0x40}), 4, true,
         Bytes({0x41, 0x00, 0x00, 0x00, 0x00, 0x4E})},
        {"Big5Empty", StreamBig5ToUTF16, "", 0, true, ""},
        {"Big5CountZero", StreamBig5ToUTF16, "A", 0, true, ""},

        {"Utf8Repaired", StreamBig5UTF8ToUTF16,
         "\xEF\x9B\xB8"
         "A",
         4, true, Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf8CountStopsAtCharacter", StreamBig5UTF8ToUTF16,
         "\xEF\x9B\xB8"
         "A",
         3, true, Bytes({0x42, 0x30})},
        {"Utf8CountCutsCharacter", StreamBig5UTF8ToUTF16,
         "\xEF\x9B\xB8"
         "A",
         2, false, ""},
        {"Utf8ZeroCharacterKeepsRest", StreamBig5UTF8ToUTF16, std::string("\0A", 2), 2, true,
         Bytes({0x00, 0x00, 0x41, 0x00})},
        {"Utf8Empty", StreamBig5UTF8ToUTF16, "", 0, true, ""},

        {"Utf16Repaired", StreamBig5UTF16ToUTF16, Bytes({0xF8, 0xF6, 0x41, 0x00}), 2, true,
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf16CountIsUnits", StreamBig5UTF16ToUTF16, Bytes({0xF8, 0xF6, 0x41, 0x00}), 1, true,
         Bytes({0x42, 0x30})},
        {"Utf16ZeroUnitKeepsRest", StreamBig5UTF16ToUTF16, Bytes({0x00, 0x00, 0xF8, 0xF6}), 2, true,
         Bytes({0x00, 0x00, 0x42, 0x30})},
        {"Utf16OddByteFails", StreamBig5UTF16ToUTF16, Bytes({0xF8, 0xF6, 0x41}), 2, false, ""},
        {"Utf16OddByteBeyondCount", StreamBig5UTF16ToUTF16, Bytes({0xF8, 0xF6, 0x41}), 1, true,
         Bytes({0x42, 0x30})},
        {"Utf16Empty", StreamBig5UTF16ToUTF16, "", 5, true, ""},

        {"Utf8ToBig5", StreamUTF8ToBig5, "A\xE4\xB8\x80", 4, true, Bytes({0x41, 0xA4, 0x40})},
        {"Utf8ToBig5ZeroCharacterKept", StreamUTF8ToBig5, std::string("\0\xE4\xB8\x80", 4), 4, true,
         Bytes({0x00, 0xA4, 0x40})},
        {"Utf8ToBig5NoCode", StreamUTF8ToBig5, "A\xE3\x81\x82", 4, false, ""},  // U+3042
        {"Utf8ToBig5Empty", StreamUTF8ToBig5, "", 0, true, ""},

        {"Utf16ToBig5", StreamUTF16ToBig5, Bytes({0x00, 0x4E, 0x41, 0x00}), 2, true,
         Bytes({0xA4, 0x40, 0x41})},
        {"Utf16ToBig5CountIsUnits", StreamUTF16ToBig5, Bytes({0x00, 0x4E, 0x41, 0x00}), 1, true,
         Bytes({0xA4, 0x40})},
        {"Utf16ToBig5NoCode", StreamUTF16ToBig5, Bytes({0x41, 0x00, 0x42, 0x30}), 2, false, ""},
        {"Utf16ToBig5OddByte", StreamUTF16ToBig5, Bytes({0x41, 0x00, 0x42}), 2, false, ""},
        {"Utf16ToBig5Empty", StreamUTF16ToBig5, "", 0, true, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunStream(c.stream, c.input, c.count);
        EXPECT_EQ(outcome.ok, c.ok) << c.name;
        EXPECT_EQ(outcome.written, c.written) << c.name;
    }
}

TEST(StreamFunctions, Utf8PathsRejectEveryIllFormedInputAndWriteNothing) {
    for (const IllFormedUtf8& c : IllFormedCases()) {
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
        std::u16string expected = c.units;
        for (char16_t& unit : expected) {
            char16_t one[2] = {unit, 0};
            Big5UnicodeToUnicode(one);
            unit = one[0];
        }
        const Outcome outcome =
            RunStream(StreamBig5UTF8ToUTF16, c.bytes, static_cast<uint32_t>(c.bytes.size()));
        EXPECT_TRUE(outcome.ok) << c.name;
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
        Handle unreadable(OpenWriteOnly(inPath));
        Handle out(OpenWriteOnly(outPath));
        EXPECT_FALSE(StreamBig5ToUTF16(unreadable.get(), out.get(), 2));
        EXPECT_FALSE(StreamBig5UTF16ToUTF16(unreadable.get(), out.get(), 1));
    }
    EXPECT_EQ(ReadBytes(outPath), "");
    Handle in(OpenForReading(inPath));
    Handle unwritable(OpenForReading(outPath));
    EXPECT_FALSE(StreamBig5ToUTF16(in.get(), unwritable.get(), 2));
    ASSERT_TRUE(MoveTo(in.get(), 0));
    EXPECT_FALSE(StreamUTF8ToBig5(in.get(), unwritable.get(), 2));
}

}  // namespace
