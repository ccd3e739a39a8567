#include "language.h"

namespace norvalex {
namespace {

HMODULE g_module = nullptr;
std::size_t g_currentLanguage = 0;

// The string resource with id `id` of `module`, empty when it has none.
std::wstring LoadModuleString(HMODULE module, UINT id) {
    // With a zero buffer size LoadStringW hands out a read-only pointer into
    // the resource itself, so texts of any length come back whole.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) {
        return {};
    }
    return std::wstring(text, static_cast<std::size_t>(length));
}

}  // namespace

std::wstring LoadText(UINT id) {
    std::wstring text;
    if (g_module != nullptr) {
        text = LoadModuleString(g_module, id);
    }
    if (text.empty()) {
        text = LoadOwnText(id);
    }
    return text;
}

std::wstring LoadOwnText(UINT id) { return LoadModuleString(GetModuleHandleW(nullptr), id); }

std::wstring& FolderTypeText() {
    static std::wstring text;
    return text;
}

std::wstring LanguageModulePath(const std::wstring& programDir, const LanguageInfo& language) {
    return programDir + L"lang\\" + language.locale + L".dll";
}

void LoadLanguageModule(UINT langId, const std::wstring& programDir) {
    const LanguageInfo* found = nullptr;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].langId == static_cast<LANGID>(langId & 0xFFFF)) {
            found = &kLanguages[i];
            g_currentLanguage = i;
            break;
        }
    }
    if (g_module != nullptr && g_module != GetModuleHandleW(nullptr)) {
        FreeLibrary(g_module);
    }
    g_module = nullptr;
    if (found != nullptr && !found->builtIn && found->langId != 0) {
        // Only the string table is taken from a module: load it as data, so
        // that none of its code runs in our process.
        g_module = LoadLibraryExW(LanguageModulePath(programDir, *found).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE);
    }
}

std::size_t CurrentLanguage() { return g_currentLanguage; }

HMODULE LanguageModule() { return g_module; }

}  // namespace norvalex
