// The two character clean-ups that run on the working name before any rule.
// Both change the name in place, one UTF-16 unit for one, so its length (and
// every index into it) stays the same.
#pragma once

#include <string>

namespace norvalex {

// Full-width ASCII forms U+FF01-U+FF5E to U+0021-U+007E and the ideographic
// space U+3000 to U+0020; everything else stays. Only text[from, end) is
// mapped.
void FullWidthToHalfWidth(std::u16string& text, size_t from = 0);

// Big5-extension characters (private-use code points, parenthesised
// ideographs, variant forms) to the standard ones, through Vantoul's
// Big5UnicodeToUnicode. Only text[from, end) is corrected.
void CorrectBig5Extension(std::u16string& text, size_t from = 0);

}  // namespace norvalex
