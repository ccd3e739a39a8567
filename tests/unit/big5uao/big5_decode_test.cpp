// DecodeBig5, the explicit-length decoder under both Big5ToUnicode and the
// stream conversions, against the byte-by-byte rule: every stop in and around
// its 64-byte blocks, zero bytes as content, and nothing taken from past
// in[n - 1]. Inputs are exact heap copies, so AddressSanitizer reports any read
// past them; each output has one unit of room more, which must stay untouched.
#include "big5_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reference_big5_decoder.h"

namespace {

constexpr char16_t kUntouched = 0xA5A5;

// Decodes in[0..n) of bytes up to stop; bytes past n stay in the buffer, so a
// decoder that used them would give another result. firstTrails: as a part
// whose first byte trailed the previous part's last code.
ReferenceBig5Piece Decode(const std::string& bytes, size_t n, size_t stop,
                          bool firstTrails = false) {
    const std::unique_ptr<uint8_t[]> in(new uint8_t[bytes.size()]);
    std::memcpy(in.get(), bytes.data(), bytes.size());
    std::vector<char16_t> out(stop + 1, kUntouched);
    const vantoul::Big5Piece piece =
        firstTrails ? vantoul::DecodeBig5Part(in.get(), n, true, stop, out.data())
                    : vantoul::DecodeBig5(in.get(), n, stop, out.data());
    EXPECT_LE(piece.units, stop);
    EXPECT_EQ(out[piece.units], kUntouched) << "wrote past the decoded units";
    EXPECT_EQ(out[stop], kUntouched) << "wrote past the room for stop units";
    return {std::u16string(out.data(), piece.units), piece.bytes};
}

void ExpectReference(const std::string& bytes, size_t stop) {
    const ReferenceBig5Piece expected = ReferenceBig5DecodePiece(bytes, stop);
    const ReferenceBig5Piece decoded = Decode(bytes, bytes.size(), stop);
    ASSERT_EQ(decoded.text, expected.text) << testing::PrintToString(bytes) << " stop " << stop;
    ASSERT_EQ(decoded.bytes, expected.bytes) << testing::PrintToString(bytes) << " stop " << stop;
}

// Bytes from every class the decoder distinguishes: zero, ASCII, 80, bytes
// 81-FE that may lead and trail, codes without a character (trail 7F-A0), FF.
std::string RandomBig5(std::mt19937& random, size_t length) {
    static const unsigned char kBytes[] = {0x00, 0x41, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0xA0,
                                           0xA1, 0xA4, 0xC6, 0xFE, 0xFF, 0x3F, 0xA4, 0xE8};
    std::string text(length, ' ');
    for (char& byte : text) byte = static_cast<char>(kBytes[random() % sizeof kBytes]);
    return text;
}

TEST(DecodeBig5, EveryStopOfEveryLengthUpToFiveBlocks) {
    std::mt19937 random(5);
    for (size_t n = 0; n <= 5 * 64 + 2; ++n) {
        const std::string bytes = RandomBig5(random, n);
        for (size_t stop = 0; stop <= n; ++stop) ExpectReference(bytes, stop);
    }
}

TEST(DecodeBig5, KeepsPairParityAtEveryStopAroundBlockEdges) {
    // A run of A4 bytes (each may lead or trail) decodes as A4A4 pairs; the
    // run's length and position decide which byte the final "@" pairs with,
    // and a stop inside the run whether in[stop] is taken.
    for (size_t prefix : {0u, 1u, 63u, 64u, 127u}) {
        for (size_t run = 1; run < 134; ++run) {
            const std::string bytes = std::string(prefix, 'x') + std::string(run, '\xA4') + "@x";
            for (size_t stop = 0; stop <= bytes.size(); ++stop) ExpectReference(bytes, stop);
        }
    }
}

TEST(DecodeBig5, PartsAtFixedOffsetsJoinSeamlessly) {
    // The second part starts exactly at the first one's stop, with its first
    // byte skipped when the first part's last code took it.
    for (size_t run : {1u, 2u, 63u, 64u, 65u, 66u, 129u}) {
        const std::string bytes = "x" + std::string(run, '\xA4') + "@x" + std::string(70, '\xA4');
        const std::u16string whole = ReferenceBig5DecodePiece(bytes, bytes.size()).text;
        for (size_t split = 0; split <= bytes.size(); ++split) {
            const ReferenceBig5Piece first = Decode(bytes, bytes.size(), split);
            const std::string rest = bytes.substr(split);
            const ReferenceBig5Piece second =
                Decode(rest, rest.size(), rest.size(), first.bytes > split);
            ASSERT_EQ(first.text + second.text, whole) << run << " " << split;
            ASSERT_EQ(split + second.bytes, bytes.size()) << run << " " << split;
        }
    }
}

TEST(DecodeBig5, LongTextAtStopsNearItsBlockEdgesAndEnd) {
    std::mt19937 random(9);
    const std::string bytes = RandomBig5(random, 70001);
    for (size_t stop : {0u, 1u, 63u, 64u, 65u, 4095u, 4096u, 4097u, 69935u, 69936u, 69937u, 69999u,
                        70000u, 70001u}) {
        ExpectReference(bytes, stop);
    }
}

TEST(DecodeBig5, TakesNothingFromPastTheLength) {
    // The text ends in a lead byte and the buffer goes on with a trail byte:
    // with n before it, the lead byte stands for itself at every length.
    for (size_t n = 1; n <= 3 * 64 + 1; ++n) {
        const std::string bytes = std::string(n - 1, 'x') + "\xA4@";
        const ReferenceBig5Piece decoded = Decode(bytes, n, n);
        ASSERT_EQ(decoded.text, std::u16string(n - 1, u'x') + u'\xA4') << n;
        ASSERT_EQ(decoded.bytes, n) << n;
    }
}

}  // namespace
