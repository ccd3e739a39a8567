// The decoder's and the encoder's own forms of the Big5-UAO tables (generated
// beside the exported ones, internal to the library). Both turn one table read
// into a whole character, with no test of byte classes in between.
#pragma once

#include <cstdint>

namespace vantoul {

// Index: two adjacent bytes read as a little-endian word, first | second << 8.
// Value: the unit of the character that starts at the first byte: the two-byte
// code's unit (U+FFFD when the code has none) when the first byte may lead
// (81-FE) and the second may trail (40-FE); otherwise the first byte itself.
extern const uint16_t kBig5WordToUnicode[65536];

// Index: a UTF-16 unit. Value: its code as the little-endian word that a
// two-byte store writes, lead | trail << 8 for a two-byte code (whose lead is
// 81-FE, so bit 7 tells the length), the byte itself for a one-byte code, 0
// when the unit has no code.
extern const uint16_t kUnicodeToBig5Word[65536];

}  // namespace vantoul
