// The Language popup of the menu bar: one radio item per row of the language
// table (commands 32792 ...), the mark on the stored language.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace norvalex {

// The item of the row whose language id equals `language` (all 32 bits
// compared), or the English item when no row does.
UINT LanguageMenuCommand(std::uint32_t language);

// A new popup with an item per table row, its display name as text, and the
// radio mark on LanguageMenuCommand(language). The caller owns it.
HMENU CreateLanguageMenu(std::uint32_t language);

// The language id that a Language command chooses, or nothing when the
// command is not one of the items.
std::optional<LANGID> LanguageOfCommand(UINT command);

// Moves the radio mark of `menu` to `command`.
void MarkLanguage(HMENU menu, UINT command);

}  // namespace norvalex
