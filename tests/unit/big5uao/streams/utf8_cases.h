// UTF-8 inputs that strict decoding must accept or reject, shared by the
// buffer tests and the tests on real files.
#pragma once

#include <string>
#include <vector>

namespace big5uao_streams_test {

// Bytes and the UTF-16 units that strict decoding must give for them. A character above FFFF is
// expected as its surrogate pair.
struct WellFormedUtf8 {
    const char* name;
    std::string bytes;
    std::u16string units;
};

// Bytes that strict decoding must reject; no units are expected.
struct IllFormedUtf8 {
    const char* name;
    std::string bytes;
};

// Built once on first use, so callers can keep the reference.
inline const std::vector<WellFormedUtf8>& WellFormedCases() {
    // Rows sit at the edges of each sequence length and on both sides of the surrogate range.
    static const std::vector<WellFormedUtf8> cases = {
        {"Empty", "", u""},
        {"Ascii", "Ab~", u"Ab~"},
        {"ZeroCharacterInside", std::string("A\0B", 3), std::u16string(u"A\0B", 3)},
        {"SmallestTwoByte", "\xC2\x80", u"\u0080"},
        {"LargestTwoByte", "\xDF\xBF", u"\u07FF"},
        {"SmallestThreeByte", "\xE0\xA0\x80", u"\u0800"},
        {"BelowSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
        {"AboveSurrogates", "\xEE\x80\x80", u"\uE000"},
        {"LargestThreeByte", "\xEF\xBF\xBF", u"\uFFFF"},
        {"SmallestFourByte", "\xF0\x90\x80\x80", u"\U00010000"},
        {"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"Mixed", "a\xE4\xB8\x80\xF0\x9F\x98\x80z", u"a\u4E00\U0001F600z"},
    };
    return cases;
}

inline const std::vector<IllFormedUtf8>& IllFormedCases() {
    // Rows include flaws at the very start, after complete characters, cut off at the end, and
    // after a zero character, which must not end decoding early.
    static const std::vector<IllFormedUtf8> cases = {
        {"StrayContinuation", "A\x80"},
        {"StrayContinuationBF", "\xBF"},
        {"ContinuationAfterComplete", "\xC3\xA9\xA9"},
        {"OverlongTwoByteC0", "\xC0\x80"},
        {"OverlongTwoByteC1", "\xC1\xBF"},
        {"OverlongThreeByte", "\xE0\x9F\xBF"},
        {"OverlongFourByte", "\xF0\x8F\xBF\xBF"},
        {"HighSurrogate", "\xED\xA0\x80"},
        {"LowSurrogate", "\xED\xBF\xBF"},
        {"SurrogatePairEncodedSeparately", "\xED\xA0\xBD\xED\xB8\x80"},
        {"AboveLargestCodePoint", "\xF4\x90\x80\x80"},
        {"LeadF5", "\xF5\x80\x80\x80"},
        {"LeadFF", "\xFF"},
        {"LeadFE", "\xFE"},
        {"TruncatedTwoByte", "ab\xC3"},
        {"TruncatedThreeByte", "ab\xE4\xB8"},
        {"TruncatedFourByte", "ab\xF0\x9F\x98"},
        {"MissingContinuationInside", "\xE4\x41\x80"},
        {"IllFormedAfterZeroCharacter", std::string("A\0\x80", 3)},
    };
    return cases;
}

}  // namespace big5uao_streams_test
