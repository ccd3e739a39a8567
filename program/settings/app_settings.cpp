/*
 * Maps the fields of CAppSettings to keys in four sections of the settings file. Load reads the
 * sections in a fixed order and gives each missing key its own default. Splitter positions and
 * control panel numbers are clamped into range. Save writes everything back only when a file is
 * set, and the destructor calls Save, so the settings are written on destruction. Rule set strings
 * are UTF-16 and are converted to and from wide strings at the file boundary.
 */
#include "app_settings.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "file_item.h"
#include "language.h"
#include "settings_splitter_rule.h"

namespace norvalex {
namespace {

constexpr wchar_t kMainSection[] = L"Norvalex";
constexpr wchar_t kFileWndSection[] = L"FileWnd";
constexpr wchar_t kPanelSection[] = L"ControlPanel";
constexpr wchar_t kFilterSection[] = L"Filter";

constexpr LANGID kEnglish = 1033;
constexpr LANGID kSimplifiedChinese = 2052;
constexpr LANGID kTraditionalChinese = 1028;
// The primary language part of a LANGID, compared in DefaultLanguageFor.
constexpr LANGID kChinesePrimaryLanguage = 0x04;

// rcMainWindow goes through GetBytes and WriteBytes as raw bytes, so its layout is part of the
// file format.
static_assert(sizeof(RECT) == 16, "rcMainWindow is stored as four 32-bit numbers");

std::u16string ToUtf16(const std::wstring& text) { return std::u16string(AsUtf16(text)); }
std::wstring ToWide(const std::u16string& text) { return std::wstring(AsWide(text)); }

// The filter keys in file order, with the kind each one excludes.
struct FilterKey {
    const wchar_t* key;
    std::uint16_t kind;
};
// LoadFilter and SaveFilter both walk this table, so one entry gives a filter key both its read
// and its write.
constexpr FilterKey kFilterKeys[] = {
    {L"Folder", ATTR_FOLDER},
    {L"Hidden", ATTR_HIDDEN},
    {L"ReadOnly", ATTR_READONLY},
    {L"System", ATTR_SYSTEM},
};

// The keys of [Norvalex] and [FileWnd] in file order, each with its field.
struct WindowKey {
    const wchar_t* section;
    const wchar_t* key;
    // The member pointer type that is held picks which Write call SaveWindowKeys makes for the
    // key.
    std::variant<bool CAppSettings::*, std::uint32_t CAppSettings::*, std::wstring CAppSettings::*,
                 RECT CAppSettings::*, std::vector<std::uint32_t> CAppSettings::*>
        field;
};
// Only SaveWindowKeys uses this table. A key added here is written, but reading it back needs its
// own line in LoadMainWindow or LoadFileWnd.
const WindowKey kWindowKeys[] = {
    {kMainSection, L"Version", &CAppSettings::Version},
    {kMainSection, L"rcMainWindow", &CAppSettings::rcMainWindow},
    {kMainSection, L"Maximize", &CAppSettings::Maximize},
    {kMainSection, L"Confirm", &CAppSettings::Confirm},
    {kMainSection, L"ConfirmUndo", &CAppSettings::ConfirmUndo},
    {kMainSection, L"AutoDeleteThumbsDB", &CAppSettings::AutoDeleteThumbsDB},
    {kMainSection, L"Language", &CAppSettings::Language},
    {kFileWndSection, L"LastPath", &CAppSettings::LastPath},
    {kFileWndSection, L"SmartSort", &CAppSettings::SmartSort},
    {kFileWndSection, L"LeftSpiltterPos", &CAppSettings::LeftSpiltterPos},
    {kFileWndSection, L"RightSpiltterPos", &CAppSettings::RightSpiltterPos},
    {kFileWndSection, L"ExtColumnWidth", &CAppSettings::ExtColumnWidth},
    {kFileWndSection, L"ExtColumnOrder", &CAppSettings::ExtColumnOrder},
    {kFileWndSection, L"ExtSortColumn", &CAppSettings::ExtSortColumn},
    {kFileWndSection, L"ExtSortAsc", &CAppSettings::ExtSortAsc},
    {kFileWndSection, L"ExtColumnsShown", &CAppSettings::ExtColumnsShown},
    {kFileWndSection, L"ExtAutoScroll", &CAppSettings::ExtAutoScroll},
    {kFileWndSection, L"PreColumnWidth", &CAppSettings::PreColumnWidth},
    {kFileWndSection, L"PreColumnOrder", &CAppSettings::PreColumnOrder},
};

}  // namespace

// Keeps the UI language when kLanguages lists it. Otherwise any Chinese variant other than
// Simplified falls back to Traditional (1028), and every other language falls back to English
// (1033).
LANGID DefaultLanguageFor(LANGID userInterfaceLanguage) {
    const bool inTable = std::any_of(kLanguages.begin(), kLanguages.end(), [&](const auto& row) {
        return row.langId == userInterfaceLanguage;
    });
    if (inTable) return userInterfaceLanguage;
    if (PRIMARYLANGID(userInterfaceLanguage) == kChinesePrimaryLanguage &&
        userInterfaceLanguage != kSimplifiedChinese) {
        return kTraditionalChinese;
    }
    return kEnglish;
}

CAppSettings::~CAppSettings() { Save(); }

void CAppSettings::Load() {
    LoadMainWindow();
    LoadFileWnd();
    LoadControlPanel();
    LoadFilter();
}

void CAppSettings::Save() {
    // Without a file name, Save writes nothing, including when the destructor calls it.
    if (GetFile().empty()) return;
    SaveWindowKeys();
    SaveControlPanel();
    SaveFilter();
}

void CAppSettings::LoadMainWindow() {
    Version = GetUInt(kMainSection, L"Version", 0);
    RECT rect;
    // The stored rectangle is used only when exactly 16 bytes come back; otherwise rcMainWindow
    // keeps its prior value.
    if (GetBytes(kMainSection, L"rcMainWindow", &rect, sizeof rect) == sizeof rect) {
        rcMainWindow = rect;
    }
    Maximize = GetBool(kMainSection, L"Maximize", false);
    Confirm = GetBool(kMainSection, L"Confirm", true);
    ConfirmUndo = GetBool(kMainSection, L"ConfirmUndo", true);
    AutoDeleteThumbsDB = GetBool(kMainSection, L"AutoDeleteThumbsDB", false);
    // The default is worked out only when the key is missing, from the language that
    // languageSource_ reports at load time.
    Language = GetUInt(kMainSection, L"Language", DefaultLanguageFor(languageSource_()));
}

void CAppSettings::LoadFileWnd() {
    LastPath = GetString(kFileWndSection, L"LastPath", L"");
    SmartSort = GetBool(kFileWndSection, L"SmartSort", true);
    // The two positions are clamped as a pair, with defaults of 30 and 65.
    const SplitterPositions splitters =
        ClampSplitterPositions({GetUInt(kFileWndSection, L"LeftSpiltterPos", 30),
                                GetUInt(kFileWndSection, L"RightSpiltterPos", 65)});
    LeftSpiltterPos = splitters.left;
    RightSpiltterPos = splitters.right;
    GetUIntList(kFileWndSection, L"ExtColumnWidth", ExtColumnWidth);
    GetUIntList(kFileWndSection, L"ExtColumnOrder", ExtColumnOrder);
    ExtSortColumn = GetUInt(kFileWndSection, L"ExtSortColumn", 0);
    ExtSortAsc = GetBool(kFileWndSection, L"ExtSortAsc", true);
    ExtColumnsShown = GetUInt(kFileWndSection, L"ExtColumnsShown", 0);
    ExtAutoScroll = GetBool(kFileWndSection, L"ExtAutoScroll", true);
    GetUIntList(kFileWndSection, L"PreColumnWidth", PreColumnWidth);
    GetUIntList(kFileWndSection, L"PreColumnOrder", PreColumnOrder);
}

void CAppSettings::LoadControlPanel() {
    // Int keys: the unsigned read taken as signed, then moved into range.
    const auto getInt = [this](const wchar_t* key, std::int32_t defaultValue, std::int32_t low,
                               std::int32_t high) {
        // A value saved by WriteInt comes back through GetUInt, so the cast turns 4294967295 back
        // into -1.
        const auto value = static_cast<std::int32_t>(
            GetUInt(kPanelSection, key, static_cast<std::uint32_t>(defaultValue)));
        // Out-of-range values are moved to the nearest bound: a stored mode of 999 becomes the
        // NoChange id, and a width of 0 becomes 1.
        return std::clamp(value, low, high);
    };
    const auto getString = [this](const wchar_t* key) {
        return ToUtf16(GetString(kPanelSection, key, L""));
    };
    RuleSet& r = rules;
    // Clamping a mode depends on its ids being consecutive, NoChange (1013) through InsertAfter
    // (1016). Ids between them that the header does not name would still pass.
    r.FilenameMode = getInt(L"FilenameMode", FilenameModes::NoChange, FilenameModes::NoChange,
                            FilenameModes::InsertAfter);
    r.FilenameInput = getString(L"FilenameInput");
    r.ExtensionMode = getInt(L"ExtensionMode", ExtensionModes::NoChange, ExtensionModes::NoChange,
                             ExtensionModes::Replace);
    r.ExtensionInput = getString(L"ExtensionInput");
    r.CaseMode = getInt(L"CaseMode", CaseModes::NoChange, CaseModes::NoChange, CaseModes::First);
    r.NumberEnable = GetBool(kPanelSection, L"NumberEnable", false);
    r.NumberStart = getInt(L"NumberStart", 1, NumberLimits::MinValue, NumberLimits::MaxValue);
    r.NumberDiff = getInt(L"NumberDiff", 1, NumberLimits::MinValue, NumberLimits::MaxValue);
    r.NumberWidth = getInt(L"NumberWidth", 2, NumberLimits::MinWidth, NumberLimits::MaxWidth);
    r.ReplaceEnable = GetBool(kPanelSection, L"ReplaceEnable", false);
    r.RXEnable = GetBool(kPanelSection, L"RXEnable", false);
    r.ReplaceMatchCase = GetBool(kPanelSection, L"ReplaceMatchCase", false);
    r.ReplaceFind = getString(L"ReplaceFind");
    r.ReplaceReplace = getString(L"ReplaceReplace");
    r.Big5Fix = GetBool(kPanelSection, L"Big5Fix", true);
    r.Full2Half = GetBool(kPanelSection, L"Full2Half", true);
}

void CAppSettings::LoadFilter() {
    // The filter is built in a local and assigned at the end, so `filter` changes in a single
    // step.
    ScanFilter loaded;
    for (const FilterKey& entry : kFilterKeys) {
        loaded.SetExcluded(entry.kind, GetBool(kFilterSection, entry.key, false));
    }
    // A missing mask defaults to "*.*".
    loaded.Mask = ToUtf16(GetString(kFilterSection, L"Mask", L"*.*"));
    // Off in files of earlier versions, which list one folder.
    loaded.subFolders = GetBool(kFilterSection, L"SubFolders", false);
    filter = loaded;
}

void CAppSettings::SaveWindowKeys() {
    for (const WindowKey& entry : kWindowKeys) {
        // std::visit calls the lambda with whichever member pointer the entry holds. The `if
        // constexpr` chain then picks the matching write, and every remaining type falls through
        // to the UInt list.
        std::visit(
            [&](auto field) {
                const auto& value = this->*field;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    WriteBool(entry.section, entry.key, value);
                } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
                    WriteUInt(entry.section, entry.key, value);
                } else if constexpr (std::is_same_v<Value, std::wstring>) {
                    WriteString(entry.section, entry.key, value);
                } else if constexpr (std::is_same_v<Value, RECT>) {
                    // Written as raw bytes so that LoadMainWindow's GetBytes size check matches.
                    WriteBytes(entry.section, entry.key, &value, sizeof value);
                } else {
                    WriteUIntList(entry.section, entry.key, value);
                }
            },
            entry.field);
    }
}

void CAppSettings::SaveControlPanel() {
    const RuleSet& r = rules;
    // Signed values are written with WriteInt; LoadControlPanel reads them back unsigned and casts
    // them.
    WriteInt(kPanelSection, L"FilenameMode", r.FilenameMode);
    WriteString(kPanelSection, L"FilenameInput", ToWide(r.FilenameInput));
    WriteInt(kPanelSection, L"ExtensionMode", r.ExtensionMode);
    WriteString(kPanelSection, L"ExtensionInput", ToWide(r.ExtensionInput));
    WriteInt(kPanelSection, L"CaseMode", r.CaseMode);
    WriteBool(kPanelSection, L"NumberEnable", r.NumberEnable);
    WriteInt(kPanelSection, L"NumberStart", r.NumberStart);
    WriteInt(kPanelSection, L"NumberDiff", r.NumberDiff);
    WriteInt(kPanelSection, L"NumberWidth", r.NumberWidth);
    WriteBool(kPanelSection, L"ReplaceEnable", r.ReplaceEnable);
    WriteBool(kPanelSection, L"RXEnable", r.RXEnable);
    WriteBool(kPanelSection, L"ReplaceMatchCase", r.ReplaceMatchCase);
    WriteString(kPanelSection, L"ReplaceFind", ToWide(r.ReplaceFind));
    WriteString(kPanelSection, L"ReplaceReplace", ToWide(r.ReplaceReplace));
    WriteBool(kPanelSection, L"Big5Fix", r.Big5Fix);
    WriteBool(kPanelSection, L"Full2Half", r.Full2Half);
}

void CAppSettings::SaveFilter() {
    for (const FilterKey& entry : kFilterKeys) {
        // Each kind is written as whether the filter excludes it, the same flag LoadFilter
        // restores with SetExcluded.
        WriteBool(kFilterSection, entry.key, filter.Excludes(entry.kind));
    }
    WriteString(kFilterSection, L"Mask", ToWide(filter.Mask));
    WriteBool(kFilterSection, L"SubFolders", filter.subFolders);
}

}  // namespace norvalex
