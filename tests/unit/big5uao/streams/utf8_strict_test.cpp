// Strict UTF-8 decoding: well-formed input decodes exactly, anything
// ill-formed anywhere fails the whole decoding, and the output never needs
// more than one unit per input byte.
#include <gtest/gtest.h>

#include <vector>

#include "stream_utf8.h"
#include "utf8_cases.h"

namespace {

using big5uao_streams_test::IllFormedCases;
using big5uao_streams_test::WellFormedCases;

// Any unit still holding kSentinel was never written by the decoder, so a changed value past the
// decoded units shows an overrun.
constexpr char16_t kSentinel = 0xA5A5;

std::optional<std::u16string> Decode(const std::string& bytes) {
    // The decoder may use up to bytes.size() units; the four units after those are guards and must
    // keep kSentinel.
    std::vector<char16_t> out(bytes.size() + 4, kSentinel);
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::optional<size_t> units = vantoul::DecodeUtf8Strict(in, bytes.size(), out.data());
    // The guards are checked before the result is examined, so a rejected input must also stay
    // within its bytes.size() units.
    for (size_t i = bytes.size(); i < out.size(); ++i) EXPECT_EQ(out[i], kSentinel) << "overrun";
    if (!units) return std::nullopt;
    EXPECT_LE(*units, bytes.size());
    return std::u16string(out.data(), *units);
}

TEST(Utf8Strict, DecodesWellFormedInput) {
    for (const auto& c : WellFormedCases()) {
        EXPECT_EQ(Decode(c.bytes), c.units) << c.name;
    }
}

TEST(Utf8Strict, RejectsIllFormedInput) {
    for (const auto& c : IllFormedCases()) {
        EXPECT_EQ(Decode(c.bytes), std::nullopt) << c.name;
    }
}

TEST(Utf8Strict, EveryLeadByteOutsideTheWellFormedRangesFails) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        // Bytes 80-BF are continuation bytes, C0 and C1 could only start overlong forms, and F5-FF
        // would go past U+10FFFF, so each of these must fail even when good continuations follow.
        const bool validLead = (lead >= 0xC2 && lead <= 0xF4);
        if (validLead) continue;
        // Followed by continuation bytes that any valid lead would accept.
        const std::string bytes = {static_cast<char>(lead), '\x90', '\x90', '\x90'};
        EXPECT_EQ(Decode(bytes), std::nullopt) << std::hex << lead;
    }
}

TEST(Utf8Strict, EveryBmpCharacterOutsideTheSurrogatesRoundTrips) {
    // Starts at 1 and builds the shortest UTF-8 form of each code point, so every one-, two- and
    // three-byte form in the BMP is decoded once.
    for (uint32_t cp = 1; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string bytes;
        if (cp < 0x80) {
            bytes = {static_cast<char>(cp)};
        } else if (cp < 0x800) {
            // Example: U+00E9 gives 0xC0|0x03 = 0xC3 and 0x80|0x29 = 0xA9.
            bytes = {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            bytes = {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (cp & 0x3F))};
        }
        // ASSERT stops at the first failing code point, so one systematic fault does not report
        // tens of thousands of failures.
        ASSERT_EQ(Decode(bytes), std::u16string(1, static_cast<char16_t>(cp))) << std::hex << cp;
    }
}

}  // namespace
