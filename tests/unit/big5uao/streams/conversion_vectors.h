// The test vectors of Vantoul's stream functions, DetectBOM and the whole-file
// conversion: inputs and the exact results, run on real files against
// Vantoul.dll under Wine and against libvantoul.so natively, so that both
// libraries are held to the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "test_bytes.h"
#include "utf8_cases.h"
#include "vantoul_streams.h"

namespace big5uao_streams_test {

// The five stream functions (each library calls its own).
enum class StreamFunction {
    // Each enumerator's value, 0 to 4, is its index in the arrays given to FunctionOf, so
    // reordering them would pair every vector with another library function.
    Big5ToUtf16,
    Big5Utf8ToUtf16,
    Big5Utf16ToUtf16,
    Utf8ToBig5,
    Utf16ToBig5
};

// One library's function for a stream function, from its five given in the
// order above.
template <typename Function>
Function FunctionOf(StreamFunction stream, const Function (&functions)[5]) {
    return functions[static_cast<size_t>(stream)];
}

struct StreamVector {
    const char* name;
    StreamFunction stream;
    std::string input;
    // The amount passed to the call. It is counted in bytes for Big5 and UTF-8 inputs and in
    // 16-bit units for UTF-16 ones, as Utf16CountIsUnits shows, where 1 covers the first two
    // bytes. A count past the end, like 1000 in Big5CountBeyondEnd, just converts the whole file.
    uint32_t count;
    bool ok;
    // UTF-16 results are little-endian with no mark, so 00 4E is U+4E00. Every row with ok false
    // expects an empty output.
    std::string written;  // what the output holds after the call
};

inline const std::vector<StreamVector>& StreamVectors() {
    using F = StreamFunction;
    // Built once, on the first call, and shared by every caller. In Big5CountSplitsPair the count
    // ends between a lead byte and its trail, so A4 is written alone as U+00A4. In
    // Big5ZeroByteKeepsRest a zero byte becomes U+0000 and decoding goes on after it. A UTF-8
    // count must end on a character boundary: count 3 stops after EF 9B B8, while count 2 cuts it
    // and fails. Utf16OddByteBeyondCount passes because the odd third byte lies past the one unit
    // converted.
    static const std::vector<StreamVector> vectors = {
        {"Big5", F::Big5ToUtf16, Bytes({0xA4, 0x40, 0x41}), 3, true,
         Bytes({0x00, 0x4E, 0x41, 0x00})},
        {"Big5CountStopsEarly", F::Big5ToUtf16, Bytes({0xA4, 0x40, 0x41}), 2, true,
         Bytes({0x00, 0x4E})},
        {"Big5CountSplitsPair", F::Big5ToUtf16, Bytes({0xA4, 0x40}), 1, true, Bytes({0xA4, 0x00})},
        {"Big5CountBeyondEnd", F::Big5ToUtf16, Bytes({0xC6, 0xE8}), 1000, true,
         Bytes({0x42, 0x30})},
        {"Big5ZeroByteKeepsRest", F::Big5ToUtf16, Bytes({0x41, 0x00, 0xA4, 0x40}), 4, true,
         Bytes({0x41, 0x00, 0x00, 0x00, 0x00, 0x4E})},
        {"Big5Empty", F::Big5ToUtf16, "", 0, true, ""},
        {"Big5CountZero", F::Big5ToUtf16, "A", 0, true, ""},

        {"Utf8Repaired", F::Big5Utf8ToUtf16,
         "\xEF\x9B\xB8"
         "A",
         4, true, Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf8CountStopsAtCharacter", F::Big5Utf8ToUtf16,
         "\xEF\x9B\xB8"
         "A",
         3, true, Bytes({0x42, 0x30})},
        {"Utf8CountCutsCharacter", F::Big5Utf8ToUtf16,
         "\xEF\x9B\xB8"
         "A",
         2, false, ""},
        {"Utf8ZeroCharacterKeepsRest", F::Big5Utf8ToUtf16, std::string("\0A", 2), 2, true,
         Bytes({0x00, 0x00, 0x41, 0x00})},
        {"Utf8Empty", F::Big5Utf8ToUtf16, "", 0, true, ""},

        {"Utf16Repaired", F::Big5Utf16ToUtf16, Bytes({0xF8, 0xF6, 0x41, 0x00}), 2, true,
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Utf16CountIsUnits", F::Big5Utf16ToUtf16, Bytes({0xF8, 0xF6, 0x41, 0x00}), 1, true,
         Bytes({0x42, 0x30})},
        {"Utf16ZeroUnitKeepsRest", F::Big5Utf16ToUtf16, Bytes({0x00, 0x00, 0xF8, 0xF6}), 2, true,
         Bytes({0x00, 0x00, 0x42, 0x30})},
        {"Utf16OddByteFails", F::Big5Utf16ToUtf16, Bytes({0xF8, 0xF6, 0x41}), 2, false, ""},
        {"Utf16OddByteBeyondCount", F::Big5Utf16ToUtf16, Bytes({0xF8, 0xF6, 0x41}), 1, true,
         Bytes({0x42, 0x30})},
        {"Utf16Empty", F::Big5Utf16ToUtf16, "", 5, true, ""},

        {"Utf8ToBig5", F::Utf8ToBig5, "A\xE4\xB8\x80", 4, true, Bytes({0x41, 0xA4, 0x40})},
        {"Utf8ToBig5ZeroCharacterKept", F::Utf8ToBig5, std::string("\0\xE4\xB8\x80", 4), 4, true,
         Bytes({0x00, 0xA4, 0x40})},
        {"Utf8ToBig5NoCode", F::Utf8ToBig5, "A\xE3\x81\x82", 4, false, ""},  // U+3042
        {"Utf8ToBig5Empty", F::Utf8ToBig5, "", 0, true, ""},

        {"Utf16ToBig5", F::Utf16ToBig5, Bytes({0x00, 0x4E, 0x41, 0x00}), 2, true,
         Bytes({0xA4, 0x40, 0x41})},
        {"Utf16ToBig5CountIsUnits", F::Utf16ToBig5, Bytes({0x00, 0x4E, 0x41, 0x00}), 1, true,
         Bytes({0xA4, 0x40})},
        {"Utf16ToBig5NoCode", F::Utf16ToBig5, Bytes({0x41, 0x00, 0x42, 0x30}), 2, false, ""},
        {"Utf16ToBig5OddByte", F::Utf16ToBig5, Bytes({0x41, 0x00, 0x42}), 2, false, ""},
        {"Utf16ToBig5Empty", F::Utf16ToBig5, "", 0, true, ""},
    };
    return vectors;
}

// Unlike ClassifyBom's rows, each of these holds a whole file, and the check is the file's final
// position. The UTF-32 marks leave it at 4 and every row without a mark at 0.
struct BomVector {
    const char* name;
    std::string content;
    VantoulBom mark;
    uint64_t position;  // of the file after the detection
};

inline const std::vector<BomVector>& BomVectors() {
    // In Utf32LEWithText, FF FE 00 00 is taken as a UTF-32 mark even though UTF-16 text starting
    // with a zero character would begin the same way. When the third byte is not zero, as in
    // Utf16LEThreeBytes, the file is UTF-16 LE at 2.
    static const std::vector<BomVector> vectors = {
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
    return vectors;
}

// One whole-file conversion: the source is read as sourceType and written as target. Both are int,
// so values outside the enumeration, like 7 and -1 in MarkMismatchVectors, can be passed.
struct FileConversionVector {
    std::string name;
    std::string source;
    int sourceType;
    int target;
    VantoulConvResult result;
    // Left out, and so empty, in every row whose result is not ConvOk.
    std::optional<std::string> converted = std::nullopt;  // the destination after ConvOk
};

namespace vectors {

inline const std::string kUtf8Mark = Bytes({0xEF, 0xBB, 0xBF});
inline const std::string kUtf16Mark = Bytes({0xFF, 0xFE});
inline const std::string kUtf16BEMark = Bytes({0xFE, 0xFF});
// Starts with kUtf16Mark, so telling it from UTF-16 LE takes all four bytes. Utf16FromUtf32LE
// expects a mismatch, not UTF-16 text that begins with a zero character.
inline const std::string kUtf32LEMark = Bytes({0xFF, 0xFE, 0x00, 0x00});
inline const std::string kUtf32BEMark = Bytes({0x00, 0x00, 0xFE, 0xFF});
// U+F6F8 in UTF-8. The Big5Utf8 source repairs it to U+3042 (42 30), and so does the Big5Utf16
// source with its UTF-16 form F8 F6. That is the unit Big5 C6 E8 decodes to in Big5CountBeyondEnd.
inline const std::string kPrivateF6F8Utf8 =
    "\xEF\x9B\xB8";                                  // C6E8 decoded with the plain code page
inline const std::string kYiUtf8 = "A\xE4\xB8\x80";  // A U+4E00
// The same text as kYiUtf8 in little-endian UTF-16, and below in Big5, where U+4E00 is A4 40.
// Converting any of the three into another therefore has a known result.
inline const std::string kYiUtf16 = Bytes({0x41, 0x00, 0x00, 0x4E});
inline const std::string kYiBig5 = Bytes({0x41, 0xA4, 0x40});

}  // namespace vectors

inline const std::vector<FileConversionVector>& EverySourceTypeVectors() {
    using namespace vectors;
    // The auto types follow a UTF-8 or UTF-16 mark when there is one; without a mark they read the
    // file as Big5 or UTF-8. A mark is dropped from the output, so MarkOnly gives an empty file.
    // AutoBig5WithoutMarkIsBig5 decodes C6 E8 to U+3042 and 81 40 to U+4E17.
    static const std::vector<FileConversionVector> cases = {
        {"AutoBig5WithoutMarkIsBig5", Bytes({0xC6, 0xE8, 0x81, 0x40}), AutoBig5, Utf16, ConvOk,
         Bytes({0x42, 0x30, 0x17, 0x4E})},
        {"AutoBig5Utf8MarkToBig5", kUtf8Mark + kYiUtf8, AutoBig5, Big5, ConvOk, kYiBig5},
        {"AutoBig5Utf16MarkToBig5", kUtf16Mark + kYiUtf16, AutoBig5, Big5, ConvOk, kYiBig5},
        {"AutoUtf8WithoutMarkToBig5", kYiUtf8, AutoUtf8, Big5, ConvOk, kYiBig5},
        {"AutoUtf8WithoutMarkToUtf16IsRepaired", kPrivateF6F8Utf8 + "A", AutoUtf8, Utf16, ConvOk,
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"AutoUtf8Utf8MarkToBig5", kUtf8Mark + kYiUtf8, AutoUtf8, Big5, ConvOk, kYiBig5},
        {"AutoUtf8Utf16MarkToBig5", kUtf16Mark + kYiUtf16, AutoUtf8, Big5, ConvOk, kYiBig5},
        {"Big5", Bytes({0xA4, 0x40, 0x41}), Big5, Utf16, ConvOk, Bytes({0x00, 0x4E, 0x41, 0x00})},
        {"Big5Utf8", kPrivateF6F8Utf8, Big5Utf8, Utf16, ConvOk, Bytes({0x42, 0x30})},
        {"Big5Utf8Marked", kUtf8Mark + kPrivateF6F8Utf8, Big5Utf8, Utf16, ConvOk,
         Bytes({0x42, 0x30})},
        {"Big5Utf16", Bytes({0xF8, 0xF6, 0x41, 0x00}), Big5Utf16, Utf16, ConvOk,
         Bytes({0x42, 0x30, 0x41, 0x00})},
        {"Big5Utf16Marked", kUtf16Mark + Bytes({0xF8, 0xF6}), Big5Utf16, Utf16, ConvOk,
         Bytes({0x42, 0x30})},
        {"Utf8", kYiUtf8, Utf8, Big5, ConvOk, kYiBig5},
        {"Utf8Marked", kUtf8Mark + kYiUtf8, Utf8, Big5, ConvOk, kYiBig5},
        {"Utf16", kYiUtf16, Utf16, Big5, ConvOk, kYiBig5},
        {"Utf16Marked", kUtf16Mark + kYiUtf16, Utf16, Big5, ConvOk, kYiBig5},
        {"EmptyBig5", "", Big5, Utf16, ConvOk, ""},
        {"MarkOnly", kUtf8Mark, Utf8, Big5, ConvOk, ""},
    };
    return cases;
}

inline const std::vector<FileConversionVector>& ZeroCharacterVectors() {
    using namespace vectors;
    // A zero character is content for every source type: it is converted like any other and the
    // text after it is kept. For example, Big5 41 00 A4 40 gives U+0041, U+0000, U+4E00.
    static const std::vector<FileConversionVector> cases = {
        {"Big5", Bytes({0x41, 0x00, 0xA4, 0x40}), Big5, Utf16, ConvOk,
         Bytes({0x41, 0x00, 0x00, 0x00, 0x00, 0x4E})},
        {"Big5Utf8", std::string("\0", 1) + kPrivateF6F8Utf8, Big5Utf8, Utf16, ConvOk,
         Bytes({0x00, 0x00, 0x42, 0x30})},
        {"Big5Utf16", Bytes({0x00, 0x00, 0xF8, 0xF6}), Big5Utf16, Utf16, ConvOk,
         Bytes({0x00, 0x00, 0x42, 0x30})},
        {"Utf8", std::string("\0", 1) + kYiUtf8, Utf8, Big5, ConvOk,
         std::string("\0", 1) + kYiBig5},
        {"Utf16", Bytes({0x00, 0x00}) + kYiUtf16, Utf16, Big5, ConvOk,
         std::string("\0", 1) + kYiBig5},
    };
    return cases;
}

inline const std::vector<FileConversionVector>& MarkMismatchVectors() {
    using namespace vectors;
    // A source type outside the known values, or a mark that is not the declared type's, gives
    // ConvBomMismatch. Big5 takes no mark at all, and Utf16 takes only the little-endian UTF-16
    // mark, so UTF-16 BE and UTF-32 LE marks mismatch.
    static const std::vector<FileConversionVector> cases = {
        {"UnknownSourceType", kYiUtf8, 7, Big5, ConvBomMismatch},
        {"NegativeSourceType", kYiUtf8, -1, Big5, ConvBomMismatch},
        {"Big5WithUtf8Mark", kUtf8Mark + "A", Big5, Utf16, ConvBomMismatch},
        {"Big5WithUtf16Mark", kUtf16Mark + "A", Big5, Utf16, ConvBomMismatch},
        {"Big5Utf8WithUtf16Mark", kUtf16Mark + kYiUtf16, Big5Utf8, Utf16, ConvBomMismatch},
        {"Big5Utf16WithUtf8Mark", kUtf8Mark + kYiUtf8, Big5Utf16, Utf16, ConvBomMismatch},
        {"Utf8WithUtf32Mark", kUtf32BEMark + "AB", Utf8, Big5, ConvBomMismatch},
        {"Utf16FromUtf16BE", kUtf16BEMark + Bytes({0x4E, 0x00}), Utf16, Big5, ConvBomMismatch},
        {"Utf16FromUtf32LE", kUtf32LEMark + Bytes({0x41, 0, 0, 0}), Utf16, Big5, ConvBomMismatch},
    };
    return cases;
}

inline const std::vector<FileConversionVector>& UnsupportedVectors() {
    using namespace vectors;
    // These rows and EverySourceTypeVectors pair Utf8 and Utf16 sources with a Big5 target, and
    // the three Big5 kinds with a Utf16 target; the other pairs here are unsupported. An auto type
    // with a UTF-16 BE or UTF-32 mark is unsupported rather than a mismatch. One that resolves,
    // through its mark or its lack of one, to an unsupported pair fails the same way:
    // AutoBig5WithoutMarkToBig5 is Big5 to Big5.
    static const std::vector<FileConversionVector> cases = {
        {"AutoBig5FromUtf16BE", kUtf16BEMark + Bytes({0x4E, 0x00}), AutoBig5, Big5,
         ConvUnsupported},
        {"AutoUtf8FromUtf32LE", kUtf32LEMark + "AB", AutoUtf8, Big5, ConvUnsupported},
        {"AutoBig5FromUtf32BE", kUtf32BEMark + "AB", AutoBig5, Utf16, ConvUnsupported},
        {"AutoBig5Utf8MarkToUtf16", kUtf8Mark + kPrivateF6F8Utf8, AutoBig5, Utf16, ConvUnsupported},
        {"AutoUtf8Utf16MarkToUtf16", kUtf16Mark + Bytes({0xF8, 0xF6}), AutoUtf8, Utf16,
         ConvUnsupported},
        {"AutoBig5WithoutMarkToBig5", "A", AutoBig5, Big5, ConvUnsupported},
        {"Utf8ToUtf16", kYiUtf8, Utf8, Utf16, ConvUnsupported},
        {"Utf16ToUtf16", kYiUtf16, Utf16, Utf16, ConvUnsupported},
        {"Big5ToBig5", kYiBig5, Big5, Big5, ConvUnsupported},
        {"Big5Utf8ToBig5", kYiUtf8, Big5Utf8, Big5, ConvUnsupported},
        {"Big5Utf16ToBig5", kYiUtf16, Big5Utf16, Big5, ConvUnsupported},
        {"TargetUtf8", kYiUtf16, Utf16, Utf8, ConvUnsupported},
        {"TargetBig5Utf8", kYiBig5, Big5, Big5Utf8, ConvUnsupported},
        {"TargetAuto", kYiBig5, Big5, AutoBig5, ConvUnsupported},
    };
    return cases;
}

inline const std::vector<FileConversionVector>& UnconvertibleVectors() {
    // Built once by a lambda: first the fixed rows, then two rows per ill-formed UTF-8 case, named
    // after it. Each case must fail both as a Utf8 source to Big5 and as a Big5Utf8 source
    // repaired to Utf16.
    static const std::vector<FileConversionVector> cases = [] {
        // TruncatedUtf8 fails through AutoUtf8 to Utf16 because, without a mark, that is the
        // repair path. The odd-byte rows still fail after the mark is skipped, since three bytes
        // are left.
        std::vector<FileConversionVector> all = {
            {"TruncatedUtf8", "AB\xE4\xB8", AutoUtf8, Utf16, ConvFailed},
            {"TruncatedUtf8ToBig5", "AB\xE4\xB8", Utf8, Big5, ConvFailed},
            {"NoBig5CodeFromUtf8", "A\xE3\x81\x82", Utf8, Big5, ConvFailed},
            {"NoBig5CodeFromUtf16", Bytes({0x41, 0x00, 0x42, 0x30}), Utf16, Big5, ConvFailed},
            {"OddUtf16ToBig5", vectors::kUtf16Mark + Bytes({0x41, 0x00, 0x42}), Utf16, Big5,
             ConvFailed},
            {"OddUtf16Repair", Bytes({0xF8, 0xF6, 0x41}), Big5Utf16, Utf16, ConvFailed},
        };
        for (const IllFormedUtf8& c : IllFormedCases()) {
            all.push_back({std::string(c.name) + "ToBig5", c.bytes, Utf8, Big5, ConvFailed});
            all.push_back({std::string(c.name) + "Repaired", c.bytes, Big5Utf8, Utf16, ConvFailed});
        }
        return all;
    }();
    return cases;
}

}  // namespace big5uao_streams_test
