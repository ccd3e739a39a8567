/*
 * Walks one popup menu's items by position and applies whatever state the updater fills for each
 * item.
 */
#include "commands_update.h"

namespace norvalex {

void UpdateMenuPopup(HMENU popup, const CommandUpdater& update) {
    const int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        const UINT item = static_cast<UINT>(position);
        HMENU submenu = GetSubMenu(popup, position);
        // GetMenuItemID gives -1 for an item that opens a submenu, so that submenu's first item's
        // command stands for it.
        const UINT command =
            submenu != nullptr ? GetMenuItemID(submenu, 0) : GetMenuItemID(popup, position);
        if (command == 0 || command == static_cast<UINT>(-1)) {
            continue;  // a separator, or a submenu that starts with one
        }
        CommandState state;
        if (!update(command, state)) {
            continue;
        }
        EnableMenuItem(popup, item, MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
        if (submenu != nullptr) {
            continue;
        }
        if (state.checked) {
            CheckMenuItem(popup, item,
                          MF_BYPOSITION | (*state.checked ? MF_CHECKED : MF_UNCHECKED));
        }
        // The optional in state keeps the string alive while SetMenuItemInfoW reads it.
        if (state.text) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING;
            info.dwTypeData = state.text->data();
            SetMenuItemInfoW(popup, item, TRUE, &info);
        }
    }
}

}  // namespace norvalex
