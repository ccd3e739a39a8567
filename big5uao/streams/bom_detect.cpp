/*
 * Matches the first bytes read against the five marks, gives the offset to move to, and gives each
 * mark's length.
 */
#include "bom_detect.h"

namespace vantoul {

BomDetection ClassifyBom(const uint8_t* bytes, size_t n) {
    uint8_t b[kBomProbeBytes] = {};  // missing bytes count as zero
    for (size_t i = 0; i < n && i < kBomProbeBytes; ++i) b[i] = bytes[i];
    const BomDetection none{NoBom, 0};

    if (n < 2) return none;
    // Only a read of exactly four bytes can hold a UTF-32 mark; a read of 2 or 3 bytes that starts
    // with zero falls through to none below.
    if (n == 4 && b[0] == 0x00) {
        if (b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) return {BomUtf32BE, std::nullopt};
        return none;
    }
    if (n == 4 && b[0] == 0xFF) {
        if (b[1] != 0xFE) return none;
        if (b[2] == 0x00 && b[3] == 0x00) return {BomUtf32LE, std::nullopt};
        // FF FE followed by a nonzero third or fourth byte is UTF-16LE, so the file must go back
        // to just after its two bytes.
        return {BomUtf16LE, 2};
    }
    if (n >= 3 && b[0] == 0xEF) {
        if (b[1] == 0xBB && b[2] == 0xBF) return {BomUtf8, 3};
        return none;
    }
    if (b[0] == 0xFE) {
        if (b[1] == 0xFF) return {BomUtf16BE, 2};
        return none;
    }
    if (b[0] == 0xFF && b[1] == 0xFE) return {BomUtf16LE, 2};
    return none;
}

uint32_t BomLength(VantoulBom mark) {
    switch (mark) {
        case BomUtf8:
            return 3;
        case BomUtf16LE:
        case BomUtf16BE:
            return 2;
        case BomUtf32LE:
        case BomUtf32BE:
            return 4;
        default:
            return 0;
    }
}

}  // namespace vantoul
