// The stream conversions' paths: each path the processor runs encodes Big5 and
// decodes strict UTF-8 exactly as the portable one (failures included), and
// each encodes every unit as the exported table says and decodes every
// character's UTF-8 form. A test build named for one path runs all the stream
// tests on that path (tested_path_environment.h).
#include "stream_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "big5_word_table.h"
#include "tested_path_environment.h"
#include "vantoul.h"

namespace {

using vantoul::DecoderPath;

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TestedPathEnvironment);

struct Encoded {
    std::optional<size_t> length;
    std::string bytes;  // the result's bytes
};

// Into a separate buffer of exactly the room the encoder asks for, or into
// the units' own storage.
Encoded EncodeWith(DecoderPath path, const std::u16string& text, bool inPlace) {
    std::vector<char16_t> units(text.begin(), text.end());
    std::vector<uint8_t> separate(2 * text.size());
    uint8_t* out = inPlace ? reinterpret_cast<uint8_t*>(units.data()) : separate.data();
    const std::optional<size_t> length =
        vantoul::EncodeBig5Of(path)(units.data(), units.size(), out);
    return {length, length ? std::string(reinterpret_cast<char*>(out), *length) : std::string()};
}

struct Decoded {
    std::optional<size_t> length;
    std::u16string units;
};

Decoded DecodeWith(DecoderPath path, const std::string& bytes) {
    std::vector<char16_t> out(bytes.size() + 1, 0xA5A5);
    const std::optional<size_t> length = vantoul::DecodeUtf8Of(path)(
        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data());
    if (!length) return {length, {}};
    EXPECT_LE(*length, bytes.size());
    EXPECT_EQ(out[bytes.size()], 0xA5A5) << "wrote past its room";
    return {length, std::u16string(out.data(), *length)};
}

// Units with a code, and some without one.
std::vector<char16_t> UnitsOf(bool withCode) {
    std::vector<char16_t> units;
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
        if ((vantoul::kUnicodeToBig5Word[unit] != 0) == withCode) units.push_back(unit);
    }
    return units;
}

// Runs of ASCII of any length, zero units, units with one- and two-byte
// codes, and now and then (in about one text in three) a unit without a code.
std::u16string MixedUnits(std::mt19937& random, size_t length) {
    static const std::vector<char16_t> coded = UnitsOf(true);
    static const std::vector<char16_t> uncoded = UnitsOf(false);
    const bool failing = random() % 3 == 0;
    std::u16string text;
    while (text.size() < length) {
        const unsigned draw = random();
        if (draw % 4 == 0) {
            text.append(draw >> 8 & 63, static_cast<char16_t>(0x20 + (draw >> 16) % 0x5F));
        } else if (draw % 97 == 1) {
            text.push_back(0);
        } else {
            text.push_back(coded[(draw >> 8) % coded.size()]);
        }
    }
    text.resize(length);
    if (failing && length != 0) text[random() % length] = uncoded[random() % uncoded.size()];
    return text;
}

// Runs of ASCII, three-byte characters of every lead (E0 and ED with their
// narrowed second byte), two- and four-byte ones, and now and then a flaw:
// a stray continuation byte, a forbidden byte, an overlong form, an encoded
// surrogate, a character cut short.
std::string MixedUtf8(std::mt19937& random, size_t length) {
    static const char* const kFlaws[] = {
        "\x80",     "\xC0\xAF",         "\xE0\x80\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80",
        "\xE4\xB8", "\xF4\x90\x80\x80", "\xFF",         "\xC3"};
    const bool failing = random() % 3 == 0;
    std::string text;
    while (text.size() < length) {
        const unsigned draw = random();
        const unsigned kind = draw % 16;
        const auto continuation = [&](unsigned shift) {
            return static_cast<char>(0x80 | (draw >> shift & 0x3F));
        };
        if (kind < 3) {
            text.append(draw >> 8 & 127, static_cast<char>((draw >> 16) % 0x80));
        } else if (kind < 12) {
            const auto lead = static_cast<char>(0xE0 | (draw >> 4 & 0x0F));
            char second = continuation(8);
            if (lead == '\xE0') second = static_cast<char>(second | 0x20);
            if (lead == '\xED') second = static_cast<char>(second & ~0x20);
            text += {lead, second, continuation(14)};
        } else if (kind < 14) {
            text += {static_cast<char>(0xC2 + (draw >> 4) % 30), continuation(8)};
        } else if (kind < 15) {
            text += {'\xF0', static_cast<char>(0x90 | (draw >> 8 & 0x2F)), continuation(14),
                     continuation(20)};
        } else {
            text.push_back(static_cast<char>(0x20 + (draw >> 8) % 0x5F));
        }
    }
    if (failing) {
        const std::string flaw = kFlaws[random() % std::size(kFlaws)];
        text.insert(random() % (text.size() + 1), flaw);
    }
    return text;
}

TEST(StreamPaths, EveryPathThisProcessorRunsEncodesAsThePortableOne) {
    std::mt19937 random(27);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        // Every fifth text is long enough to span the vector paths' chunks.
        const size_t length = round % 300 + (round % 5 == 0 ? 1000 + 3 * round : 0);
        const std::u16string text = MixedUnits(random, length);
        const Encoded expected = EncodeWith(DecoderPath::Portable, text, false);
        for (const DecoderPath path : kDecoderPaths) {
            if (!vantoul::DecoderPathAvailable(path)) continue;
            for (const bool inPlace : {false, true}) {
                const Encoded encoded = EncodeWith(path, text, inPlace);
                ASSERT_EQ(encoded.length, expected.length)
                    << vantoul::DecoderPathName(path) << " round " << round;
                ASSERT_EQ(encoded.bytes, expected.bytes)
                    << vantoul::DecoderPathName(path) << " round " << round;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1200);
}

TEST(StreamPaths, EveryPathThisProcessorRunsDecodesUtf8AsThePortableOne) {
    std::mt19937 random(27);
    int compared = 0;
    int failed = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string text = MixedUtf8(random, round % 400);
        const Decoded expected = DecodeWith(DecoderPath::Portable, text);
        failed += !expected.length;
        for (const DecoderPath path : kDecoderPaths) {
            if (!vantoul::DecoderPathAvailable(path)) continue;
            const Decoded decoded = DecodeWith(path, text);
            ASSERT_EQ(decoded.length, expected.length)
                << vantoul::DecoderPathName(path) << " round " << round;
            ASSERT_EQ(decoded.units, expected.units)
                << vantoul::DecoderPathName(path) << " round " << round;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1500);
    EXPECT_GT(failed, 300);  // flaws of every kind were met
}

// Every unit with a code, each code as the exported table gives it, in one
// long text (starting at two offsets, so that every unit meets every place of
// a vector step).
TEST(StreamPaths, EveryPathEncodesEveryUnitAsTheExportedTableSays) {
    std::u16string text;
    std::string expected;
    for (const char16_t unit : UnitsOf(true)) {
        // A two-byte code, or a zero and the one byte.
        const char* slot = g_UnicodeToBig5[unit];
        text.push_back(unit);
        expected.append(slot[0] != 0 ? slot : slot + 1, slot[0] != 0 ? 2 : 1);
    }
    for (const DecoderPath path : kDecoderPaths) {
        if (!vantoul::DecoderPathAvailable(path)) continue;
        for (const size_t skip : {0, 1}) {
            const size_t skipped = skip == 0 ? 0 : (expected[0] & 0x80 ? 2 : 1);
            const Encoded encoded = EncodeWith(path, text.substr(skip), skip == 1);
            ASSERT_TRUE(encoded.length) << vantoul::DecoderPathName(path);
            EXPECT_EQ(encoded.bytes, expected.substr(skipped)) << vantoul::DecoderPathName(path);
        }
    }
}

// Every character of the Basic Multilingual Plane (and some above it), in its
// UTF-8 form, one after another in one long text.
TEST(StreamPaths, EveryPathDecodesTheUtf8OfEveryCharacter) {
    std::u16string units;
    std::string text;
    for (uint32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        units.push_back(static_cast<char16_t>(c));
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            text += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    text += "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    units += u"\U00010000\U0010FFFF";
    for (const DecoderPath path : kDecoderPaths) {
        if (!vantoul::DecoderPathAvailable(path)) continue;
        const Decoded decoded = DecodeWith(path, text);
        ASSERT_TRUE(decoded.length) << vantoul::DecoderPathName(path);
        EXPECT_EQ(decoded.units, units) << vantoul::DecoderPathName(path);
    }
}

}  // namespace
