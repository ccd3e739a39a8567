// Leaving out what cannot be converted, for callers that would rather have
// the rest than nothing (the Linux command's -c).
#pragma once

#include <cstddef>

namespace vantoul {

// When given to a conversion, what cannot be converted is left out and
// counted instead of failing it: ill-formed UTF-8 (each maximal part of a
// sequence that cannot be completed), a final odd byte of UTF-16, a unit
// without a Big5 code, an unpaired surrogate bound for UTF-8, and a two-byte
// Big5 code without a character (otherwise U+FFFD).
struct Lenience {
    size_t dropped = 0;
};

}  // namespace vantoul
