// In a test program built for one path (BIG5UAO_TESTED_DECODER_PATH): all its
// tests run on that path, or are skipped, saying why, on a processor that
// cannot run it. Every program says which path it tests. kDecoderPaths: all
// paths, for comparing them with each other.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "big5_decoder_path.h"

inline constexpr vantoul::DecoderPath kDecoderPaths[] = {
    vantoul::DecoderPath::Portable, vantoul::DecoderPath::Sse2, vantoul::DecoderPath::Avx2,
    vantoul::DecoderPath::Avx512};

class TestedPathEnvironment : public testing::Environment {
public:
    void SetUp() override {
        const vantoul::DecoderPath active = vantoul::ActiveDecoderPath();
#ifdef BIG5UAO_TESTED_DECODER_PATH
        const vantoul::DecoderPath tested = vantoul::DecoderPath::BIG5UAO_TESTED_DECODER_PATH;
        if (active != tested) {
            GTEST_SKIP() << "this processor cannot run the " << vantoul::DecoderPathName(tested)
                         << " decoder path: its tests are skipped here";
        }
#endif
        std::printf("decoder path under test: %s\n", vantoul::DecoderPathName(active));
    }
};
