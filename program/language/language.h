// Interface texts by string id: from the loaded language module when it has
// the text, else from the program's own string table, else empty. Language
// modules are resource libraries "lang\<locale>.dll" beside the program.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

namespace norvalex {

struct LanguageInfo {
    LANGID langId;
    bool builtIn;  // texts are the program's own; no module is loaded
    const wchar_t* locale;
    UINT codePage;
    const char* charset;
    const wchar_t* displayName;  // Language menu item text, the same in every language
};

inline constexpr std::array<LanguageInfo, 3> kLanguages = {{
    {1033, true, L"en_US", 1252, "windows-1252", L"English"},
    {2052, false, L"zh_CN", 936, "gb2312", L"简体中文"},
    {1028, false, L"zh_TW", 950, "big5", L"正體中文"},
}};

// The text with string id `id` in the current language (see the file comment).
std::wstring LoadText(UINT id);

// The text with string id `id` from the program's own string table only.
std::wstring LoadOwnText(UINT id);

// The type text of folders in the file lists (string 300), reloaded whenever
// the interface texts are applied.
std::wstring& FolderTypeText();

// Replaces the loaded module by the one for `langId` (its low 16 bits are
// compared with the table). `programDir` ends with a backslash. The English
// row and unknown ids leave no module loaded; so does a module that fails to
// load. Nothing is reported.
void LoadLanguageModule(UINT langId, const std::wstring& programDir);

// Index into kLanguages of the row the last LoadLanguageModule matched (0 at start).
std::size_t CurrentLanguage();

// The loaded language module, or nullptr.
HMODULE LanguageModule();

// programDir + "lang\" + locale + ".dll".
std::wstring LanguageModulePath(const std::wstring& programDir, const LanguageInfo& language);

}  // namespace norvalex
