// The decoder paths. A test build named for one path runs all its tests on
// that path (tested_path_environment.h). Every build compares each path the
// processor runs with the portable one, block by block.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "big5_decoder_path.h"
#include "tested_path_environment.h"

namespace {

using vantoul::DecoderPath;

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TestedPathEnvironment);

// Blocks that mix runs of ASCII (long enough to fill the paths' 16-byte
// shortcuts, at any offset) with bytes of every class: zero, 80, FF, bytes
// that may lead and trail, codes without a character.
std::string MixedBlocks(std::mt19937& random, size_t blocks) {
    static const unsigned char kBytes[] = {0x00, 0x80, 0x81, 0xA0, 0xA1, 0xA4, 0xC6,
                                           0xFE, 0xFF, 0x40, 0x7E, 0x7F, 0xE8, 0xF9};
    std::string text;
    while (text.size() < blocks * vantoul::kBlock + 1) {
        const unsigned draw = random();
        if (draw % 3 == 0) {
            text.append(draw >> 8 & 31, static_cast<char>(0x20 + (draw >> 16) % 0x5F));
        } else {
            text.push_back(static_cast<char>(kBytes[(draw >> 8) % sizeof kBytes]));
        }
    }
    text.resize(blocks * vantoul::kBlock + 1);
    return text;
}

// Blocks of three kinds in random order: all ASCII, dense two-byte codes (as
// in Chinese text), and MixedBlocks' bytes of every class; long texts cross
// the paths' chunk edges with blocks of every kind on both sides.
std::string BlocksOfEveryKind(std::mt19937& random, size_t blocks) {
    std::string text;
    for (size_t block = 0; block < blocks; ++block) {
        switch (random() % 3) {
            case 0:
                for (size_t i = 0; i < vantoul::kBlock; ++i) {
                    text.push_back(static_cast<char>(0x20 + random() % 0x5F));
                }
                break;
            case 1:
                for (size_t i = 0; i < vantoul::kBlock; i += 2) {
                    const unsigned trail = random() % 157;
                    text.push_back(static_cast<char>(0xA4 + random() % 0x56));
                    text.push_back(
                        static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63));
                    if (random() % 16 == 0) text.push_back('a');
                }
                break;
            default:
                text += MixedBlocks(random, 1);
        }
        text.resize((block + 1) * vantoul::kBlock, 'b');  // each kind fills its block
    }
    text.resize(blocks * vantoul::kBlock + 1, 'z');
    return text;
}

struct Decoded {
    std::u16string units;
    uint64_t carry;
};

Decoded DecodeWith(DecoderPath path, const std::string& text, uint64_t carry) {
    const size_t blocks = text.size() / vantoul::kBlock;
    std::vector<char16_t> out(blocks * vantoul::kBlock + 1, 0xA5A5);
    const char16_t* end = vantoul::DecodeBlocksOf(path)(
        reinterpret_cast<const uint8_t*>(text.data()), blocks, carry, out.data());
    EXPECT_EQ(out[static_cast<size_t>(end - out.data())], 0xA5A5) << "wrote past its units";
    return {std::u16string(out.data(), static_cast<size_t>(end - out.data())), carry};
}

TEST(DecoderPaths, EveryPathThisProcessorRunsDecodesBlocksAsThePortableOne) {
    std::mt19937 random(27);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string text = MixedBlocks(random, 1 + round % 9);
        for (const uint64_t carry : {uint64_t{0}, uint64_t{1}}) {
            const Decoded expected = DecodeWith(DecoderPath::Portable, text, carry);
            for (const DecoderPath path : kDecoderPaths) {
                if (!vantoul::DecoderPathAvailable(path)) continue;
                const Decoded decoded = DecodeWith(path, text, carry);
                ASSERT_EQ(decoded.units, expected.units) << vantoul::DecoderPathName(path);
                ASSERT_EQ(decoded.carry, expected.carry) << vantoul::DecoderPathName(path);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 800);
}

TEST(DecoderPaths, EveryPathDecodesLongTextsOfEveryKindOfBlockAsThePortableOne) {
    std::mt19937 random(2712);
    for (const size_t blocks : {63u, 64u, 65u, 127u, 128u, 129u, 300u}) {
        for (int round = 0; round < 20; ++round) {
            const std::string text = BlocksOfEveryKind(random, blocks);
            const uint64_t carry = round % 2;
            const Decoded expected = DecodeWith(DecoderPath::Portable, text, carry);
            for (const DecoderPath path : kDecoderPaths) {
                if (!vantoul::DecoderPathAvailable(path)) continue;
                const Decoded decoded = DecodeWith(path, text, carry);
                ASSERT_EQ(decoded.units, expected.units)
                    << vantoul::DecoderPathName(path) << ", " << blocks << " blocks";
                ASSERT_EQ(decoded.carry, expected.carry) << vantoul::DecoderPathName(path);
            }
        }
    }
}

TEST(DecoderPaths, TheActivePathIsTheBestThisProcessorRunsWithinTheBuildsLimit) {
    EXPECT_TRUE(vantoul::DecoderPathAvailable(vantoul::ActiveDecoderPath()));
    EXPECT_EQ(vantoul::ActiveDecodeBlocks(), vantoul::DecodeBlocksOf(vantoul::ActiveDecoderPath()));
#ifndef BIG5UAO_TESTED_DECODER_PATH
    for (const DecoderPath path : kDecoderPaths) {
        if (vantoul::DecoderPathAvailable(path)) {
            EXPECT_GE(vantoul::ActiveDecoderPath(), path) << vantoul::DecoderPathName(path);
        }
    }
#endif
}

}  // namespace
