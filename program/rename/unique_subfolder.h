// A fresh, empty subfolder for the two-stage moves of a batch or an undo.
#pragma once

#include <string>

namespace norvalex {

inline constexpr int kSubfolderAttempts = 1000;

// Creates base + "\" (when base lacks it) + twenty upper-case hexadecimal
// digits and returns the digits in `name`. Each try draws five numbers from
// the C runtime's generator (the sum of two successive rand() values each);
// the generator is never seeded, so every run draws the same sequence. Only
// the creation of the folder proves it new. False after 1000 failed tries;
// the last error is then that of the last try.
bool CreateUniqueSubfolder(const std::u16string& base, std::u16string& name);

// The next twenty digits of that sequence, without creating anything: for an
// undo, which records the name before it creates the folder.
std::u16string DrawSubfolderName();

}  // namespace norvalex
