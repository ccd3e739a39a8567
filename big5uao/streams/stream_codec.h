// Big5 encoding and the repair of UTF-16 text that was decoded with the plain
// Big5 code page, over whole buffers with explicit lengths (portable), beside
// Big5-UAO decoding (big5_decode.h). Zero bytes and zero units are ordinary
// content here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "big5_decode.h"
#include "big5_encode.h"
#include "stream_lenience.h"

namespace vantoul {

// Replaces each of the n units by its g_Big5UnicodeToUnicode entry.
void RepairBig5Decoded(char16_t* text, size_t n);

// EncodeBig5, but a unit without a code is left out and counted. Returns the
// bytes of the result.
size_t EncodeBig5Lenient(const char16_t* in, size_t n, uint8_t* out, Lenience& lenience);

// Leaves out each U+FFFD of the n units (Big5-UAO decoding's stand-in for a
// code without a character), counting them; returns the units kept.
size_t DropNoCharacter(char16_t* text, size_t n, Lenience& lenience);

}  // namespace vantoul
