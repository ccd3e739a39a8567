// The settings that the Settings menu flips, their check marks, and the text
// of Edit > Undo. The main window's command dispatch and command update use
// these; they touch nothing but the settings object and the string table.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app_settings.h"

namespace norvalex {

// What flipping a setting asks of the file lists afterwards.
enum class AfterToggle { nothing, rescan };

// Flips the setting of a Settings-menu command (a filter kind, SmartSort,
// Confirm, ConfirmUndo, AutoDeleteThumbsDB, the sub-folders of the scan).
// Nothing for any other command.
std::optional<AfterToggle> ToggleSettingCommand(UINT command, CAppSettings& settings);

// Whether the command's menu item carries a check mark: a filter item when its
// kind is shown, the others when their setting is on. Nothing for commands
// without a check mark.
std::optional<bool> SettingCommandChecked(UINT command, const CAppSettings& settings);

// Edit > Undo for `journals` journals in the store: string 424 with the count,
// or string 423 when there are none.
std::wstring UndoMenuText(unsigned journals);

}  // namespace norvalex
