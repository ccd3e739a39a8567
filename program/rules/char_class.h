// The platform's Unicode classification of single UTF-16 units, for the few
// places that need it above U+00FF (case folding, digit runs). The Windows
// build asks the system; the native build asks the C library.
#pragma once

namespace norvalex {

bool IsPlatformUpperCase(char16_t unit);
bool IsPlatformDecimalDigit(char16_t unit);

}  // namespace norvalex
