// Strict UTF-8 decoding to UTF-16 (portable).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vantoul {

// Decodes n bytes of well-formed UTF-8 into out, which needs room for n units.
// Characters above U+FFFF become surrogate pairs; zero bytes are ordinary
// characters. Returns the number of units written, or nothing when the bytes
// are ill-formed anywhere (stray continuation byte, C0/C1 or F5-FF lead byte,
// overlong form, encoded surrogate, above U+10FFFF, truncated last character).
std::optional<size_t> DecodeUtf8Strict(const uint8_t* in, size_t n, char16_t* out);

}  // namespace vantoul
