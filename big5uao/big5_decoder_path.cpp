#include "big5_decoder_path.h"

#include <algorithm>

// Test builds cap the choice with VANTOUL_DECODER_LIMIT (a DecoderPath name),
// so that every path a processor can run is tested on it, not only its best.
#ifndef VANTOUL_DECODER_LIMIT
#define VANTOUL_DECODER_LIMIT Avx512
#endif

namespace vantoul {
namespace {

DecoderPath BestPath() {
#if defined(__x86_64__) || defined(_M_X64)
    __builtin_cpu_init();
    // The compiler's checks include the system's support for the wider
    // registers (their state saved on a thread switch), not only cpuid.
    const bool bmi = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    if (bmi && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt")) {
        return DecoderPath::Avx512;
    }
    if (bmi && __builtin_cpu_supports("avx2")) return DecoderPath::Avx2;
    return DecoderPath::Sse2;
#else
    return DecoderPath::Portable;
#endif
}

}  // namespace

DecodeBlocksFunction DecodeBlocksOf(DecoderPath path) {
    switch (path) {
#if defined(__x86_64__) || defined(_M_X64)
        case DecoderPath::Avx512:
            return DecodeBlocksAvx512;
        case DecoderPath::Avx2:
            return DecodeBlocksAvx2;
        case DecoderPath::Sse2:
            return DecodeBlocksSse2;
#endif
        default:
            return DecodeBlocksPortable;
    }
}

bool DecoderPathAvailable(DecoderPath path) { return path <= BestPath(); }

DecoderPath ActiveDecoderPath() {
    static const DecoderPath path = std::min(BestPath(), DecoderPath::VANTOUL_DECODER_LIMIT);
    return path;
}

DecodeBlocksFunction ActiveDecodeBlocks() {
    static const DecodeBlocksFunction blocks = DecodeBlocksOf(ActiveDecoderPath());
    return blocks;
}

const char* DecoderPathName(DecoderPath path) {
    switch (path) {
        case DecoderPath::Portable:
            return "portable";
        case DecoderPath::Sse2:
            return "SSE2";
        case DecoderPath::Avx2:
            return "AVX2";
        case DecoderPath::Avx512:
            return "AVX-512";
    }
    return "?";
}

}  // namespace vantoul
