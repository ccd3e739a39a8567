// The length of zero-terminated UTF-16 text, looked for a part at a time.
#pragma once

#include <cstddef>

namespace vantoul {

// The number of units before the terminating zero of text, or limit when
// there are at least that many.
size_t Utf16LengthUpTo(const char16_t* text, size_t limit);

}  // namespace vantoul
