// UTF-8 decoding to UTF-16, strict or leaving out what is ill-formed, and
// UTF-16 encoding to UTF-8 (portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "stream_lenience.h"

namespace vantoul {

// Decodes n bytes of well-formed UTF-8 into out, which needs room for n units.
// Characters above U+FFFF become surrogate pairs; zero bytes are ordinary
// characters. Returns the number of units written, or nothing when the bytes
// are ill-formed anywhere (stray continuation byte, C0/C1 or F5-FF lead byte,
// overlong form, encoded surrogate, above U+10FFFF, truncated last character).
std::optional<size_t> DecodeUtf8Strict(const uint8_t* in, size_t n, char16_t* out);

// DecodeUtf8Strict, but each maximal part of an ill-formed sequence (a byte
// that starts no character, or the start of one that cannot be completed) is
// left out and counted. Returns the number of units written.
size_t DecodeUtf8Lenient(const uint8_t* in, size_t n, char16_t* out, Lenience& lenience);

// Encodes n UTF-16 units as UTF-8 into out, which needs room for 3n bytes.
// Returns the bytes written, or nothing when a surrogate is unpaired (with
// lenience, such a unit is left out and counted instead).
std::optional<size_t> EncodeUtf8(const char16_t* in, size_t n, uint8_t* out,
                                 Lenience* lenience = nullptr);

}  // namespace vantoul
