// What the paths of UTF-16 to UTF-8 encoding share (EncodeUtf8 in
// stream_utf8.h is the way in).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "stream_lenience.h"

namespace vantoul {

// Encodes the characters that start in the next eight units from in[i] (or
// up to n) by the full rules, advancing i and o; false for an unpaired
// surrogate, which lenience leaves out instead.
bool EncodeUtf8Run(const char16_t* in, size_t n, size_t& i, uint8_t* out, size_t& o,
                   Lenience* lenience);

std::optional<size_t> EncodeUtf8Portable(const char16_t* in, size_t n, uint8_t* out,
                                         Lenience* lenience);
#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> EncodeUtf8Ssse3(const char16_t* in, size_t n, uint8_t* out,
                                      Lenience* lenience);
#endif

}  // namespace vantoul
