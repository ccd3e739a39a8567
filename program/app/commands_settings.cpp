/*
 * Maps each Settings-menu command to the setting it flips through one table, so that flipping a
 * setting and showing its check mark read the same row. A lookup by command finds the row, and the
 * row's members decide which setting is touched. The Undo menu text is built from string-table
 * formats, with only the count expanded.
 */
#include "commands_settings.h"

#include <array>

#include "file_item.h"
#include "language.h"
#include "resource.h"

namespace norvalex {
namespace {

// One Settings-menu command. A non-null filterFlag wins, then a non-null flag; only when both are
// null is filterKind used.
struct SettingItem {
    UINT command;
    // The filter kind the item shows, or 0 for a yes/no setting.
    std::uint16_t filterKind;
    bool CAppSettings::*flag;
    AfterToggle after;
    // A yes/no setting of the scan filter (flag and kind unused).
    bool ScanFilter::*filterFlag = nullptr;
};

// A command missing from these nine rows makes ToggleSettingCommand and SettingCommandChecked
// return nothing. Only the sub-folders row sets filterFlag; the other eight leave it at its null
// default.
constexpr std::array<SettingItem, 9> kSettingItems = {{
    {ID_FILTER_FOLDERS, ATTR_FOLDER, nullptr, AfterToggle::rescan},
    {ID_FILTER_HIDDEN, ATTR_HIDDEN, nullptr, AfterToggle::rescan},
    {ID_FILTER_READONLY, ATTR_READONLY, nullptr, AfterToggle::rescan},
    {ID_FILTER_SYSTEM, ATTR_SYSTEM, nullptr, AfterToggle::rescan},
    {ID_SMART_SORT, 0, &CAppSettings::SmartSort, AfterToggle::rescan},
    {ID_CONFIRM_RENAME, 0, &CAppSettings::Confirm, AfterToggle::nothing},
    {ID_CONFIRM_UNDO, 0, &CAppSettings::ConfirmUndo, AfterToggle::nothing},
    {ID_AUTO_DELETE_THUMBS, 0, &CAppSettings::AutoDeleteThumbsDB, AfterToggle::nothing},
    {ID_INCLUDE_SUBFOLDERS, 0, nullptr, AfterToggle::rescan, &ScanFilter::subFolders},
}};

// Linear search that returns the first row with that command, or null. The pointer points into the
// static table and stays valid.
const SettingItem* FindItem(UINT command) {
    for (const SettingItem& item : kSettingItems) {
        if (item.command == command) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<AfterToggle> ToggleSettingCommand(UINT command, CAppSettings& settings) {
    const SettingItem* item = FindItem(command);
    if (item == nullptr) {
        return std::nullopt;
    }
    // The same precedence as in SettingCommandChecked, so the mark shown after a flip reads the
    // value that was flipped.
    if (item->filterFlag != nullptr) {
        settings.filter.*item->filterFlag = !(settings.filter.*item->filterFlag);
    } else if (item->flag != nullptr) {
        settings.*item->flag = !(settings.*item->flag);
    } else {
        // Only the four filter rows get here; the kind goes to the filter's own Flip.
        settings.filter.Flip(item->filterKind);
    }
    return item->after;
}

std::optional<bool> SettingCommandChecked(UINT command, const CAppSettings& settings) {
    const SettingItem* item = FindItem(command);
    if (item == nullptr) {
        return std::nullopt;
    }
    if (item->filterFlag != nullptr) {
        return settings.filter.*item->filterFlag;
    }
    if (item->flag != nullptr) {
        return settings.*item->flag;
    }
    // A filter item is checked when its kind is not excluded.
    return !settings.filter.Excludes(item->filterKind);
}

std::wstring UndoMenuText(unsigned journals) {
    if (journals == 0) {
        return LoadText(IDS_MENU_UNDO);
    }
    // The format comes from a language module, which is data: only "%u" and
    // "%%" are expanded, so a stray conversion can never read a missing argument.
    const std::wstring format = LoadText(IDS_MENU_UNDO_COUNT);
    std::wstring text;
    // With journals 3, the format "Undo %u (100%%)" gives "Undo 3 (100%)". A '%' at the end, or
    // before any other character, is copied unchanged.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size() &&
            (format[i + 1] == L'u' || format[i + 1] == L'%')) {
            text += format[i + 1] == L'u' ? std::to_wstring(journals) : L"%";
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace norvalex
