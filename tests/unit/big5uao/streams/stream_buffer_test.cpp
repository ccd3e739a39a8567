// The five buffer conversions under the stream functions: exact output bytes,
// zero characters kept as content, failures that produce nothing.
#include "stream_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "test_bytes.h"

namespace {

using big5uao_streams_test::Bytes;
using vantoul::StreamKind;

// Joins every piece handed to it into one string and counts the writes, so tests can see how
// output was split.
class StringSink : public vantoul::StreamSink {
public:
    bool Write(const void* data, size_t size) override {
        ++pieces;
        text.append(static_cast<const char*>(data), size);
        // It never refuses a piece, so a false from ConvertStream here comes from the conversion
        // itself.
        return true;
    }
    std::string text;
    int pieces = 0;
};

// Runs one conversion on a heap copy of bytes, the way the stream functions do.
std::optional<std::string> Convert(StreamKind kind, const std::string& bytes,
                                   int* pieces = nullptr) {
    // The input lives in a heap block of exactly its size, and ConvertStream gets it by move, so
    // it is not touched here afterwards.
    vantoul::HeapBlock input = vantoul::AllocateBlock(bytes.size());
    // A failed allocation is reported like a failed conversion: no output.
    if (!input) return std::nullopt;
    std::memcpy(input.get(), bytes.data(), bytes.size());
    StringSink sink;
    const bool ok = vantoul::ConvertStream(kind, std::move(input), bytes.size(), sink);
    // The write count is reported even when the conversion fails.
    if (pieces) *pieces = sink.pieces;
    // A conversion that fails must not have written anything first; that is checked here before
    // failure is reported.
    if (!ok) {
        EXPECT_EQ(sink.text, "") << "a failed conversion handed on output";
        return std::nullopt;
    }
    return sink.text;
}

struct Case {
    const char* name;
    StreamKind kind;
    std::string input;
    std::optional<std::string> output;  // nothing: the conversion fails
};

// Names the expectation that a conversion fails, for the table below.
const std::optional<std::string> kFails = std::nullopt;

const std::vector<Case>& Cases() {
    // In the Big5 rows, a byte that starts no valid pair passes through as the unit of the same
    // value. For example, A4 3F gives units 00A4 and 003F, and a final 81 gives 0081. A
    // well-formed pair with no character, such as A4 7F, is taken as one code and gives FFFD. Zero
    // bytes and zero units stay in the output, and the text after them is still converted.
    static const std::vector<Case> cases = {
        // Big5-UAO -> UTF-16LE
        {"Big5Plain", StreamKind::Big5ToUtf16, Bytes({0xA4, 0x40, 0x41}),
         Bytes({0x00, 0x4E, 0x41, 0x00})},
        {"Big5UaoOnly", StreamKind::Big5ToUtf16, Bytes({0xC6, 0xE8, 0x81, 0x40}),
         Bytes({0x42, 0x30, 0x17, 0x4E})},
        {"Big5PrivateStaysPrivate", StreamKind::Big5ToUtf16, Bytes({0xFA, 0x40}),
         Bytes({0x00, 0xE0})},
        {"Big5LeadWithUnsuitableTrail", StreamKind::Big5ToUtf16, Bytes({0xA4, 0x3F}),
         Bytes({0xA4, 0x00, 0x3F, 0x00})},
        {"Big5LeadAtEnd", StreamKind::Big5ToUtf16, Bytes({0x41, 0x81}),
         Bytes({0x41, 0x00, 0x81, 0x00})},
        {"Big5SingleHighBytes", StreamKind::Big5ToUtf16, Bytes({0x80, 0xFF}),
         Bytes({0x80, 0x00, 0xFF, 0x00})},
        {"Big5CodeWithoutCharacter", StreamKind::Big5ToUtf16, Bytes({0xA4, 0x7F, 0x41}),
         Bytes({0xFD, 0xFF, 0x41, 0x00})},
        {"Big5ZeroByteKeepsWhatFollows", StreamKind::Big5ToUtf16, Bytes({0x41, 0x00, 0xA4, 0x40}),
         Bytes({0x41, 0x00, 0x00, 0x00, 0x00, 0x4E})},
        {"Big5LeadBeforeZeroByte", StreamKind::Big5ToUtf16, Bytes({0xA4, 0x00, 0x41}),
         Bytes({0xA4, 0x00, 0x00, 0x00, 0x41, 0x00})},
        {"Big5Empty", StreamKind::Big5ToUtf16, "", ""},

        // UTF-8 -> UTF-16LE, repaired
        {"Utf8Repaired", StreamKind::Big5Utf8ToUtf16,
         "\xEF\x9B\xB8"
         "A",  // U+F6F8 A
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf8PlainCharacterUnchanged", StreamKind::Big5Utf8ToUtf16, "\xE4\xB8\x80",
         Bytes({0x00, 0x4E})},
        {"Utf8SupplementaryPassesAsPair", StreamKind::Big5Utf8ToUtf16, "\xF0\x9F\x98\x80",
         Bytes({0x3D, 0xD8, 0x00, 0xDE})},
        {"Utf8ZeroCharacterKeepsWhatFollows", StreamKind::Big5Utf8ToUtf16,
         std::string("A\0\xEF\x9B\xB8", 5), Bytes({0x41, 0x00, 0x00, 0x00, 0x42, 0x30})},
        {"Utf8IllFormedFails", StreamKind::Big5Utf8ToUtf16, "A\xC0\x80", kFails},
        {"Utf8TruncatedFails", StreamKind::Big5Utf8ToUtf16, "A\xE4\xB8", kFails},
        {"Utf8Empty", StreamKind::Big5Utf8ToUtf16, "", ""},

        // UTF-16LE -> UTF-16LE, repaired
        {"Utf16Repaired", StreamKind::Big5Utf16ToUtf16, Bytes({0xF8, 0xF6, 0x41, 0x00}),
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf16BestFitRepaired", StreamKind::Big5Utf16ToUtf16, Bytes({0xA2, 0x00, 0x00, 0xF9}),
         Bytes({0xE0, 0xFF, 0x48, 0x8C})},
        {"Utf16ZeroUnitKeepsWhatFollows", StreamKind::Big5Utf16ToUtf16,
         Bytes({0x41, 0x00, 0x00, 0x00, 0xF8, 0xF6}), Bytes({0x41, 0x00, 0x00, 0x00, 0x42, 0x30})},
        {"Utf16OddByteFails", StreamKind::Big5Utf16ToUtf16, Bytes({0x41, 0x00, 0x42}), kFails},
        {"Utf16Empty", StreamKind::Big5Utf16ToUtf16, "", ""},

        // UTF-8 -> Big5
        {"Utf8ToBig5", StreamKind::Utf8ToBig5, "A\xE4\xB8\x80", Bytes({0x41, 0xA4, 0x40})},
        {"Utf8ToBig5PrivateUse", StreamKind::Utf8ToBig5, "\xEE\x80\x80", Bytes({0xFA, 0x40})},
        {"Utf8ToBig5BestFit", StreamKind::Utf8ToBig5, "\xC2\xA2", Bytes({0xA2, 0x46})},
        {"Utf8ToBig5ZeroCharacterKept", StreamKind::Utf8ToBig5, std::string("A\0\xE4\xB8\x80", 5),
         Bytes({0x41, 0x00, 0xA4, 0x40})},
        {"Utf8ToBig5NoCode", StreamKind::Utf8ToBig5, "A\xE3\x81\x82", kFails},  // U+3042
        {"Utf8ToBig5Supplementary", StreamKind::Utf8ToBig5, "\xF0\x9F\x98\x80", kFails},
        {"Utf8ToBig5Noncharacter", StreamKind::Utf8ToBig5, "\xEF\xBF\xBF", kFails},  // U+FFFF
        {"Utf8ToBig5IllFormed", StreamKind::Utf8ToBig5, "\xED\xA0\x80", kFails},
        {"Utf8ToBig5Empty", StreamKind::Utf8ToBig5, "", ""},

        // UTF-16LE -> Big5
        {"Utf16ToBig5", StreamKind::Utf16ToBig5, Bytes({0x00, 0x4E, 0x41, 0x00}),
         Bytes({0xA4, 0x40, 0x41})},
        {"Utf16ToBig5UserDefinedArea", StreamKind::Utf16ToBig5, Bytes({0xB8, 0xEE, 0x48, 0xF8}),
         Bytes({0x81, 0x40, 0xC8, 0xFE})},
        {"Utf16ToBig5ZeroUnitKept", StreamKind::Utf16ToBig5, Bytes({0x00, 0x00, 0x41, 0x00}),
         Bytes({0x00, 0x41})},
        {"Utf16ToBig5NoCode", StreamKind::Utf16ToBig5, Bytes({0x00, 0x4E, 0x42, 0x30}), kFails},
        {"Utf16ToBig5Surrogate", StreamKind::Utf16ToBig5, Bytes({0x3D, 0xD8, 0x00, 0xDE}), kFails},
        {"Utf16ToBig5OddByte", StreamKind::Utf16ToBig5, Bytes({0x41, 0x00, 0x42}), kFails},
        {"Utf16ToBig5Empty", StreamKind::Utf16ToBig5, "", ""},
    };
    return cases;
}

TEST(StreamBuffer, ConvertsEveryCase) {
    for (const Case& c : Cases()) {
        // A failing case compares nullopt with kFails, so a case expected to fail must give no
        // output at all.
        EXPECT_EQ(Convert(c.kind, c.input), c.output) << c.name;
    }
}

// Big5 text is handed on in pieces; a two-byte code may straddle the end of a
// piece, and a lead byte may end the text.
TEST(StreamBuffer, Big5PiecesJoinSeamlessly) {
    const size_t piece = vantoul::kBig5PieceBytes;
    // piece - 1 'A's put the lead A4 last in the first piece and its trail 40 first in the next.
    // The output is piece - 1 'A's, one character and 'B': piece + 1 units.
    const std::string straddling = std::string(piece - 1, 'A') + Bytes({0xA4, 0x40}) + "B";
    int pieces = 0;
    const std::optional<std::string> units = Convert(StreamKind::Big5ToUtf16, straddling, &pieces);
    ASSERT_TRUE(units);
    // Two writes, even though the pair spans them.
    EXPECT_EQ(pieces, 2);
    ASSERT_EQ(units->size(), 2 * (piece + 1));
    // Units from piece - 2 onward are the last 'A', the joined character 4E00 and 'B'.
    EXPECT_EQ(units->substr(2 * (piece - 2)), Bytes({0x41, 0x00, 0x00, 0x4E, 0x42, 0x00}));

    // Exactly 2 * piece bytes, so the lone lead 81 is the last byte of the second piece.
    const std::string aligned = std::string(2 * piece - 1, 'A') + Bytes({0x81});
    // pieces is reused and overwritten by this call.
    const std::optional<std::string> tail = Convert(StreamKind::Big5ToUtf16, aligned, &pieces);
    ASSERT_TRUE(tail);
    EXPECT_EQ(pieces, 2);
    // Every byte becomes one unit, so 2 * piece bytes give 4 * piece output bytes, and the lead at
    // the end becomes 0081.
    ASSERT_EQ(tail->size(), 4 * piece);
    EXPECT_EQ(tail->substr(4 * piece - 4), Bytes({0x41, 0x00, 0x81, 0x00}));
}

// A zero unit in the output would stand for a zero byte that the input does
// not hold: every pair the decoder accepts gives exactly one non-zero unit.
TEST(StreamBuffer, EveryAcceptedTwoByteCodeDecodesToOneNonZeroUnit) {
    // 126 leads by 191 trails, 24066 pairs. The trail range takes in 7F and the bytes from 80 up,
    // so codes with no character are covered too.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::optional<std::string> units =
                Convert(StreamKind::Big5ToUtf16, Bytes({lead, trail}));
            // ASSERT stops at the first bad pair, and the messages print it in hex.
            ASSERT_TRUE(units);
            ASSERT_EQ(units->size(), 2u) << std::hex << lead << ' ' << trail;
            ASSERT_NE(*units, Bytes({0, 0})) << std::hex << lead << ' ' << trail;
        }
    }
}

}  // namespace
