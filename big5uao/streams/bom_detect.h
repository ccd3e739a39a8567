// Byte-order-mark recognition from the first bytes of a file (portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "vantoul_streams.h"

namespace vantoul {

inline constexpr size_t kBomProbeBytes = 4;

struct BomDetection {
    VantoulBom mark = NoBom;
    // Offset from the start of the file to move to; nothing means "stay just
    // after the bytes that were read".
    std::optional<uint32_t> seekTo;
};

// bytes: the n bytes read from the start (n <= kBomProbeBytes). A UTF-16LE text
// that starts with U+0000 is indistinguishable from UTF-32LE and is taken for it.
BomDetection ClassifyBom(const uint8_t* bytes, size_t n);

// Length of the mark that a successful detection skipped (0 for NoBom).
uint32_t BomLength(VantoulBom mark);

}  // namespace vantoul
