// Every persisted setting of the program, held in memory for the whole run
// and kept in "Norvalex.ini" beside the program. Other parts of the program
// read and change the fields directly; Load reads the file once at start-up,
// Save writes every key after each batch rename and once more at exit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "profile_file.h"
#include "rule_set.h"
#include "scan_filter.h"

namespace norvalex {

// The language chosen when the file names none: the user's interface language
// when the language table has it, another Chinese variant the traditional
// Chinese row, anything else English.
LANGID DefaultLanguageFor(LANGID userInterfaceLanguage);

class CAppSettings : public CProfileFile {
public:
    using LanguageSource = LANGID(WINAPI*)();

    CAppSettings() = default;
    // Saves once more, so that the state at exit survives the run.
    ~CAppSettings() override;

    // Reads every key, applies defaults and limits, and hands the filter keys
    // to `filter`.
    void Load();
    // Writes every key, changed or not. Does nothing before SetFile.
    void Save();

    // Where Load asks for the user's interface language (tests replace it).
    void SetLanguageSource(LanguageSource source) { languageSource_ = source; }

    // [Norvalex]
    std::uint32_t Version = 0;
    RECT rcMainWindow{};  // screen pixels; all zero means "built-in size"
    bool Maximize = false;
    bool Confirm = false;
    bool ConfirmUndo = false;
    bool AutoDeleteThumbsDB = false;
    std::uint32_t Language = 0;  // a LANGID; unknown ones are kept as they are

    // [FileWnd]
    std::wstring LastPath;  // ends with a backslash once a folder was chosen
    bool SmartSort = false;
    std::uint32_t LeftSpiltterPos = 0;  // percent of the file pane's width
    std::uint32_t RightSpiltterPos = 0;
    std::vector<std::uint32_t> ExtColumnWidth;
    std::vector<std::uint32_t> ExtColumnOrder;
    std::uint32_t ExtSortColumn = 0;
    bool ExtSortAsc = false;
    // The current-names list's columns shown beyond name and type: bit
    // 1 << column for Modified (2) and Date Taken (3).
    std::uint32_t ExtColumnsShown = 0;
    bool ExtAutoScroll = false;
    std::vector<std::uint32_t> PreColumnWidth;
    std::vector<std::uint32_t> PreColumnOrder;

    // [ControlPanel]: one key per field.
    RuleSet rules;
    // [Filter]: Folder, Hidden, ReadOnly, System (excluded kinds), Mask and
    // SubFolders.
    ScanFilter filter;

    // Not persisted; set at start-up.
    std::wstring ProgramDir;   // the program's folder, with a trailing backslash
    std::wstring ProgramPath;  // the running program file
    bool ready = false;        // the main window has finished its initialisation

private:
    void LoadMainWindow();
    void LoadFileWnd();
    void LoadControlPanel();
    void LoadFilter();
    // [Norvalex] and [FileWnd]: plain values, one field each.
    void SaveWindowKeys();
    void SaveControlPanel();
    void SaveFilter();

    LanguageSource languageSource_ = &GetUserDefaultUILanguage;
};

// The program's one settings object, saved by its destructor at process exit.
extern CAppSettings theSettings;

}  // namespace norvalex
