// The platform's Unicode classification of single UTF-16 units, for the few
// places that need it above U+00FF (case folding, digit runs, names that
// the file system takes for the same). The Windows
// build asks the system; the native build asks the C library.
#pragma once

namespace norvalex {

bool IsPlatformUpperCase(char16_t unit);
bool IsPlatformDecimalDigit(char16_t unit);

// The upper case the file system compares names with: one unit to one unit,
// surrogates unchanged. Two names are the same entry exactly when they are
// equal after this mapping.
char16_t FileSystemUpperCase(char16_t unit);

}  // namespace norvalex
