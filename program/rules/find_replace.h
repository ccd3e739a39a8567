// Plain find and replace on UTF-16 names: exact, and ignoring case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "char_class.h"

namespace norvalex {

// Replaces every non-overlapping occurrence of `find` in `subject`, left to
// right, comparing code units exactly. An empty `find` changes nothing.
// Returns the number of replacements.
size_t ReplaceExact(std::u16string& subject, std::u16string_view find,
                    std::u16string_view replacement);
size_t ReplaceExact(std::u16string& subject, std::u16string_view find,
                    std::u16string_view replacement, std::u16string& resultScratch);

// The case folding of ReplaceNoCase: an upper-case unit gets 32 added; upper
// case is U+0041-U+005A, U+00C0-U+00D6, U+00D8-U+00DE and, above U+00FF,
// whatever the platform classifies as upper case. Inline: the number-aware
// comparison of a sort folds every unit it looks at.
inline char16_t FoldCase(char16_t unit) {
    const bool upper = unit < 0x100 ? (unit >= u'A' && unit <= u'Z') ||
                                          (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)
                                    : IsPlatformUpperCase(unit);
    return upper ? static_cast<char16_t>(unit + 32) : unit;
}
void FoldCase(std::u16string_view text, std::u16string& out);

// Like ReplaceExact, but both sides compared after FoldCase; the text between
// matches keeps its case. Returns the number of replacements.
size_t ReplaceNoCase(std::u16string& subject, std::u16string_view find,
                     std::u16string_view replacement);

// ReplaceNoCase with the find text folded already and reusable buffers, for
// the per-entry loop of a preview rebuild.
size_t ReplaceFolded(std::u16string& subject, std::u16string_view foldedFind,
                     std::u16string_view replacement, std::u16string& foldedScratch,
                     std::u16string& resultScratch);

}  // namespace norvalex
