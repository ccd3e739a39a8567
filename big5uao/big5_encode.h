// Writing one Big5 code from its word (kUnicodeToBig5Word): one two-byte store
// and a length, with no branch on the code's length.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "big5_word_table.h"

namespace vantoul {

// Writes the code (not 0) to out[0..1] and returns its length: 2 for a
// two-byte code, 1 for a one-byte one (whose out[1] is left to the next code).
[[gnu::always_inline]] inline size_t StoreBig5Code(uint16_t code, void* out) {
    const size_t length = 1 + (code >> 7 & 1);
    if constexpr (std::endian::native == std::endian::big) code = __builtin_bswap16(code);
    std::memcpy(out, &code, sizeof code);
    return length;
}

}  // namespace vantoul
