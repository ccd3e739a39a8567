/*
 * Builds the Language popup from the language table, where row i has command ID_LANGUAGE_FIRST +
 * i. Every function here converts by that offset, so the table order fixes the commands.
 */
#include "language_menu.h"

#include "language.h"
#include "resource.h"

namespace norvalex {

UINT LanguageMenuCommand(std::uint32_t language) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].langId == language) {
            return ID_LANGUAGE_FIRST + static_cast<UINT>(i);
        }
    }
    // No row matches, so row 0's item is used.
    return ID_LANGUAGE_FIRST;
}

HMENU CreateLanguageMenu(std::uint32_t language) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        AppendMenuW(menu, MF_STRING, ID_LANGUAGE_FIRST + static_cast<UINT>(i),
                    kLanguages[i].displayName);
    }
    MarkLanguage(menu, LanguageMenuCommand(language));
    return menu;
}

std::optional<LANGID> LanguageOfCommand(UINT command) {
    // The subtraction runs only after the lower bound passes, so the unsigned value cannot wrap; a
    // command past the last row gives nothing.
    if (command < ID_LANGUAGE_FIRST || command - ID_LANGUAGE_FIRST >= kLanguages.size()) {
        return std::nullopt;
    }
    return kLanguages[command - ID_LANGUAGE_FIRST].langId;
}

void MarkLanguage(HMENU menu, UINT command) {
    // The mark goes to command and is cleared from every other item from ID_LANGUAGE_FIRST to
    // ID_LANGUAGE_LAST.
    CheckMenuRadioItem(menu, ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, command, MF_BYCOMMAND);
}

}  // namespace norvalex
