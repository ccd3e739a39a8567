// Command update of a popup menu as a frame window does it when the popup
// opens: every item asks for its command's state (enabled, check mark, text).
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace norvalex {

struct CommandState {
    bool enabled = true;
    std::optional<bool> checked;       // left alone when empty
    std::optional<std::wstring> text;  // left alone when empty
};

// Fills the state of `command`; false when the command has no update, and
// its item is left as it is.
using CommandUpdater = std::function<bool(UINT command, CommandState& state)>;

// Runs `update` for each item of `popup`: separators and items with command 0
// are skipped; an item that opens a submenu asks with the submenu's first
// command and takes only the enabled state (its own check mark and text are
// never changed that way).
void UpdateMenuPopup(HMENU popup, const CommandUpdater& update);

}  // namespace norvalex
