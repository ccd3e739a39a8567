// Big5 encoding and the repair of UTF-16 text that was decoded with the plain
// Big5 code page, over whole buffers with explicit lengths (portable), beside
// Big5-UAO decoding (big5_decode.h). Zero bytes and zero units are ordinary
// content here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "big5_decode.h"

namespace vantoul {

// Replaces each of the n units by its g_Big5UnicodeToUnicode entry.
void RepairBig5Decoded(char16_t* text, size_t n);

// Encodes n units into Big5 bytes (room for 2n bytes, of which those past the
// result may be written over; out may be the storage of in, since no unit's
// code is longer than the unit). U+0000 becomes a zero byte. Returns the bytes
// of the result, or nothing when a unit has no Big5 code.
std::optional<size_t> EncodeBig5(const char16_t* in, size_t n, uint8_t* out);

}  // namespace vantoul
