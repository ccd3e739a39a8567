// Which decoder path this process takes: chosen once, on first use, as the
// best that the processor offers.
#pragma once

#include "big5_decode_blocks.h"

namespace vantoul {

// In order of preference; every path decodes exactly the same.
enum class DecoderPath { Portable, Sse2, Avx2, Avx512 };

DecoderPath ActiveDecoderPath();
DecodeBlocksFunction ActiveDecodeBlocks();
const char* DecoderPathName(DecoderPath path);

// For comparing the paths with each other: whether this processor can run a
// path, and its block decoder.
bool DecoderPathAvailable(DecoderPath path);
DecodeBlocksFunction DecodeBlocksOf(DecoderPath path);

}  // namespace vantoul
