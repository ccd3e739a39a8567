// The language modules of dist\lang\ against the program's own string table
// in dist\Norvalex.exe: the same ids, no empty text, and the parts a
// translation must keep (format fields, line breaks, tokens, shortcut keys,
// one mnemonic per menu text).
#include <map>
#include <string>

#include "language.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using norvalex::kLanguages;
using StringTable = std::map<UINT, std::wstring>;

// Every non-empty string of `module`'s string tables, found by enumerating
// its blocks of sixteen (an empty text counts as missing).
StringTable ReadStringTable(HMODULE module) {
    StringTable table;
    // EnumResourceNamesW calls the lambda once for each RT_STRING block of the module, handing it
    // the table's address through the LONG_PTR data, and keeps going while the lambda returns
    // TRUE.
    EnumResourceNamesW(
        module, RT_STRING,
        [](HMODULE m, LPCWSTR, LPWSTR name, LONG_PTR data) -> BOOL {
            auto& out = *reinterpret_cast<StringTable*>(data);
            // String blocks are named by integer ids; a block with a string name holds nothing
            // this mapping can place, so it is skipped while enumeration continues.
            if (!IS_INTRESOURCE(name)) {
                return TRUE;
            }
            // Block n holds the sixteen ids from (n - 1) * 16 on: block 26, for example, covers
            // ids 400 to 415.
            const UINT first = (static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) - 1) * 16;
            for (UINT id = first; id < first + 16; ++id) {
                const wchar_t* text = nullptr;
                // With a buffer size of zero, LoadStringW stores a read-only pointer into the
                // module's resource in `text` and returns the length. That text is not
                // null-terminated, so the string is built from the pointer and the length.
                const int length = LoadStringW(m, id, reinterpret_cast<LPWSTR>(&text), 0);
                // A length of zero, for an absent or empty text, adds no entry, so an empty
                // translation shows up as a missing id.
                if (length > 0) {
                    out[id] = std::wstring(text, static_cast<std::size_t>(length));
                }
            }
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&table));
    return table;
}

class LoadedModule {
public:
    // LOAD_LIBRARY_AS_DATAFILE maps the file for its resources only, running none of its code. A
    // failed load leaves nullptr, which the tests check through Get().
    explicit LoadedModule(const std::wstring& path)
        : m_module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~LoadedModule() {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }
    // Without copies there is only one owner, so FreeLibrary runs once for each load.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module;
};

// The printf fields of a text in order ("%u", "%s", "%d"), "%%" left out.
std::wstring FormatFields(const std::wstring& text) {
    std::wstring fields;
    // The bound stops one character early, so a lone trailing '%' adds nothing. The ++i skips the
    // character after every '%', so "%%" is consumed as a pair. For example, "%u of %s, 100%%"
    // gives "%u%s".
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'%') {
            if (text[i + 1] != L'%') {
                fields += text.substr(i, 2);
            }
            ++i;
        }
    }
    return fields;
}

std::size_t Count(const std::wstring& text, wchar_t c) {
    std::size_t n = 0;
    for (wchar_t x : text) {
        n += x == c ? 1 : 0;
    }
    return n;
}

std::string Narrow(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The size includes the terminator that WideCharToMultiByte writes, and pop_back drops it. An
    // empty text gives a size of 1 and an empty result.
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
}

TEST(LanguageModules, HoldEveryTextOfTheProgramAndNothingElse) {
    LoadedModule program(DistFolder() + L"Norvalex.exe");
    ASSERT_NE(program.Get(), nullptr);
    const StringTable english = ReadStringTable(program.Get());
    // An exact count means a text added to or removed from the program fails here until the
    // modules follow.
    ASSERT_EQ(english.size(), 93u);
    for (const auto& language : kLanguages) {
        // A built-in language has no module file to check.
        if (language.builtIn) {
            continue;
        }
        const std::wstring path = DistFolder() + L"lang\\" + language.locale + L".dll";
        SCOPED_TRACE(Narrow(path));
        LoadedModule module(path);
        ASSERT_NE(module.Get(), nullptr);
        const StringTable translated = ReadStringTable(module.Get());
        for (const auto& [id, text] : english) {
            // ASSERT ends this test at the first missing id, which would otherwise fail once for
            // each language after it.
            ASSERT_EQ(translated.count(id), 1u) << "string " << id << " is missing";
        }
        for (const auto& [id, text] : translated) {
            EXPECT_EQ(english.count(id), 1u) << "string " << id << " is not the program's";
        }
    }
}

TEST(LanguageModules, TranslationsKeepFieldsTokensKeysAndOneMnemonic) {
    LoadedModule program(DistFolder() + L"Norvalex.exe");
    const StringTable english = ReadStringTable(program.Get());
    for (const auto& language : kLanguages) {
        if (language.builtIn) {
            continue;
        }
        LoadedModule module(DistFolder() + L"lang\\" + language.locale + L".dll");
        const StringTable translated = ReadStringTable(module.Get());
        for (const auto& [id, source] : english) {
            // A missing id is checked as an empty text, so its failures carry the trace instead of
            // at() throwing.
            const std::wstring& text = translated.count(id) ? translated.at(id) : L"";
            SCOPED_TRACE(::testing::Message()
                         << Narrow(language.locale) << " string " << id << ": " << Narrow(text));
            EXPECT_EQ(FormatFields(text), FormatFields(source));
            EXPECT_EQ(Count(text, L'\n'), Count(source, L'\n'));
            // Only the rule "exactly one '&'" has to agree: a source with none or with two may
            // pair with a translation of any count except one.
            EXPECT_EQ(Count(text, L'&') == 1, Count(source, L'&') == 1);
            // ASSERT here makes sure that, when the source has a tab, the translation has one too,
            // so translatedTab below is never npos.
            ASSERT_EQ(Count(text, L'\t'), Count(source, L'\t'));
            const std::size_t tab = source.find(L'\t');
            if (tab == std::wstring::npos) {
                continue;
            }
            const std::size_t translatedTab = text.find(L'\t');
            // source[0] is always valid, because the English table holds only non-empty texts.
            if (source[0] == L':') {
                // Token menus: the token itself before the tab.
                EXPECT_EQ(text.substr(0, translatedTab), source.substr(0, tab));
            } else {
                // Menus with a shortcut: the key after the tab.
                EXPECT_EQ(text.substr(translatedTab), source.substr(tab));
            }
        }
    }
}

// The texts about undoing a batch call it by one word in each language, so
// that the menu item and the question it asks are recognisably the same.
TEST(LanguageModules, EveryUndoTextUsesTheLanguagesOneWordForUndo) {
    const UINT undoTexts[] = {IDS_MENU_UNDO,           IDS_MENU_UNDO_COUNT,  IDS_MENU_CONFIRM_UNDO,
                              IDS_UNDO_WRITE_FAILED,   IDS_CONFIRM_UNDO,     IDS_UNDO_SUCCESS,
                              IDS_UNDO_INCOMPLETE,     IDS_UNDO_CORRUPT,     IDS_INTERRUPTED_UNDO,
                              IDS_FOLDER_NOT_UNDOABLE, IDS_PROGRESS_UNDOING, IDS_UNDO_STOPPED};
    struct Word {
        const wchar_t* locale;
        std::wstring word;
        std::wstring other;  // a near word that must not stand in for it
    };
    for (const Word& language :
         {Word{L"zh_CN", L"撤销", L"恢复"}, Word{L"zh_TW", L"復原", L"恢復"}}) {
        LoadedModule module(DistFolder() + L"lang\\" + language.locale + L".dll");
        ASSERT_NE(module.Get(), nullptr);
        const StringTable translated = ReadStringTable(module.Get());
        for (UINT id : undoTexts) {
            const std::wstring& text = translated.count(id) ? translated.at(id) : L"";
            SCOPED_TRACE(::testing::Message() << Narrow(language.locale) << " string " << id);
            EXPECT_NE(text.find(language.word), std::wstring::npos) << Narrow(text);
            EXPECT_EQ(text.find(language.other), std::wstring::npos) << Narrow(text);
        }
    }
}

TEST(LanguageModules, AreLoadedByTheProgramsLoader) {
    // Each row is loaded by its langId, after which the loader must report that same row as
    // current and hold a module only for a language that is not built in.
    for (std::size_t row = 0; row < kLanguages.size(); ++row) {
        norvalex::LoadLanguageModule(kLanguages[row].langId, DistFolder());
        EXPECT_EQ(norvalex::CurrentLanguage(), row);
        EXPECT_EQ(norvalex::LanguageModule() != nullptr, !kLanguages[row].builtIn);
        if (!kLanguages[row].builtIn) {
            EXPECT_NE(norvalex::LoadText(102), L"");
            EXPECT_NE(norvalex::LoadText(401), L"&Filters");
        }
    }
    // Switching to langId 1033 at the end must bring back the program's own text for id 401.
    norvalex::LoadLanguageModule(1033, DistFolder());
    EXPECT_EQ(norvalex::LoadText(401), L"&Filters");
}

}  // namespace
}  // namespace shell_test
