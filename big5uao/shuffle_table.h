// Tables of 256 byte shuffles (one 16-byte pshufb operand for each value of
// an 8-bit mask), made at compile time: how the vector paths pack the bytes
// they keep of a vector to its front.
#pragma once

#include <cstdint>

namespace vantoul {

struct ShuffleTable {
    alignas(16) uint8_t bytes[256][16];
};

// For each mask, keep(mask, take) calls take(i) for each byte i to keep, in
// order; the rest of the shuffle gives zero bytes.
template <typename Keep>
constexpr ShuffleTable MakeShuffleTable(Keep keep) {
    ShuffleTable table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned k = 0;
        keep(mask, [&](unsigned i) { table.bytes[mask][k++] = static_cast<uint8_t>(i); });
        while (k < 16) table.bytes[mask][k++] = 0x80;
    }
    return table;
}

}  // namespace vantoul
