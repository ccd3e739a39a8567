// UTF-16 to UTF-8 on every path this processor runs: every unit, texts that
// mix ASCII, two- and three-byte characters and surrogates at every offset
// within the vector steps, unpaired surrogates refused (or, with lenience,
// left out and counted), and nothing written past the room of three bytes a
// unit.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stream_paths.h"
#include "tested_path_environment.h"

namespace {

using vantoul::DecoderPath;

// The standard's rules, one character at a time.
std::optional<std::string> Reference(const std::u16string& text, size_t* dropped) {
    // A surrogate is used only as a high one followed directly by a low one. Any other surrogate
    // fails the whole text, or, when dropped is given, is left out and counted.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xE000) {
            if (cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i consumes the
                // low unit.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00u);
            } else if (dropped != nullptr) {
                ++*dropped;
                continue;
            } else {
                return std::nullopt;
            }
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            out += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            out +=
                {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                 static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        }
    }
    return out;
}

void Check(DecoderPath path, const std::u16string& text) {
    for (const bool lenient : {false, true}) {
        size_t expectedDropped = 0;
        const std::optional<std::string> expected =
            Reference(text, lenient ? &expectedDropped : nullptr);
        // Room of three bytes a unit, which covers a surrogate pair's four bytes in its two units,
        // plus eight guard bytes that must stay 0xA5.
        std::vector<uint8_t> out(3 * text.size() + 8, 0xA5);
        vantoul::Lenience lenience;
        const std::optional<size_t> length = vantoul::EncodeUtf8Of(path)(
            text.data(), text.size(), out.data(), lenient ? &lenience : nullptr);
        // Strict and reference must both succeed or both fail; a lenient run always succeeds.
        ASSERT_EQ(length.has_value(), expected.has_value()) << vantoul::DecoderPathName(path);
        for (size_t k = 3 * text.size(); k < out.size(); ++k)
            ASSERT_EQ(out[k], 0xA5) << "past its room";
        // Even a failure has had its guard bytes checked above.
        if (!length) continue;
        ASSERT_EQ(std::string(out.begin(), out.begin() + *length), *expected)
            << vantoul::DecoderPathName(path) << " " << text.size();
        // On a strict run the Lenience object was not passed, and it is compared with zero.
        ASSERT_EQ(lenience.dropped, expectedDropped);
    }
}

TEST(Utf8Encoding, EveryUnitOnEveryPath) {
    std::u16string all;
    // Starts at 1 and skips surrogates, so this text always encodes strictly.
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
        if (unit < 0xD800 || unit >= 0xE000) all.push_back(static_cast<char16_t>(unit));
    }
    for (const DecoderPath path : kDecoderPaths) {
        if (vantoul::DecoderPathAvailable(path)) Check(path, all);
    }
}

TEST(Utf8Encoding, MixedTextsOnEveryPath) {
    std::mt19937 random(11);
    // Three in eight draws are ASCII, one is two-byte (0x80 to 0x7FF), one is a surrogate, and
    // three are three-byte from 0x800 to 0xD7FF.
    const auto unit = [&]() -> char16_t {
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                return static_cast<char16_t>(random() % 0x80);
            case 3:
                return static_cast<char16_t>(0x80 + random() % 0x780);
            case 4:
                return static_cast<char16_t>(0xD800 + random() % 0x800);  // a surrogate
            default:
                return static_cast<char16_t>(0x800 + random() % 0xD000);
        }
    };
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        // 0 to 69 units. Adding a pair may run one past this length.
        const size_t length = random() % 70;
        // On even rounds each surrogate drawn becomes a high-low pair built from the same draw, so
        // strict encoding succeeds. Odd rounds keep lone surrogates, which strict encoding mostly
        // refuses, unless two draws happen to form a pair.
        const bool pairsOnly = round % 2 == 0;
        while (text.size() < length) {
            char16_t next = unit();
            if (pairsOnly && next >= 0xD800 && next < 0xE000) {
                text += {static_cast<char16_t>(0xD800 + next % 0x400),
                         static_cast<char16_t>(0xDC00 + next % 0x400)};
                continue;
            }
            text.push_back(next);
        }
        for (const DecoderPath path : kDecoderPaths) {
            if (vantoul::DecoderPathAvailable(path)) Check(path, text);
        }
    }
}

}  // namespace
