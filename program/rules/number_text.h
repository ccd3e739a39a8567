// The ":num" text of an entry: the decimal number, zero-padded to a width.
#pragma once

#include <cstdint>
#include <string>

namespace norvalex {

// Appends `value` in decimal, left-padded with "0" to at least `width`
// characters; a leading "-" counts toward the width (width 3, value -5 gives
// "-05"). Longer numbers are never cut. Widths beyond the option's range are
// taken as its limits, so a damaged setting cannot ask for gigabytes.
void AppendNumberText(int32_t value, int32_t width, std::u16string& out);

// numberNext + numberStep, wrapping around at the ends of the int32 range
// instead of overflowing.
inline int32_t AdvanceNumber(int32_t next, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(next) + static_cast<uint32_t>(step));
}

}  // namespace norvalex
