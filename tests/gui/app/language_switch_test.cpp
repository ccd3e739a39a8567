// Language > one item per language: the module of the chosen language is
// loaded from dist\lang\ and every text of the menu bar changes at once;
// English releases the module and brings the built-in texts back.
#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "language.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

// Every text of the menu bar, by its path of positions ("0.1.0"), plus the
// system menu's About item.
using MenuTexts = std::map<std::string, std::wstring>;

void CollectTexts(HMENU menu, const std::string& path, MenuTexts& texts) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0) {
            continue;
        }
        const std::string here = path + std::to_string(i);
        texts[here] = MenuText(menu, static_cast<UINT>(i), TRUE);
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectTexts(sub, here + ".", texts);
        }
    }
}

class LanguageSwitch : public MainWindowTest {
protected:
    MenuTexts Texts() {
        MenuTexts texts;
        // Edit > Undo takes its text from command update.
        InitPopup(Popup(2));
        CollectTexts(Bar(), "", texts);
        texts["system"] = MenuText(GetSystemMenu(m_dialog, FALSE), IDM_ABOUTBOX, FALSE);
        texts["caption"] = m_dialog.GetWindowText();
        texts["folder type"] = FolderTypeText();
        return texts;
    }
    bool Marked(UINT command) { return IsChecked(m_dialog.LanguageMenu(), command, FALSE); }
};

// The Language items' display names are the same in every language.
bool IsLanguageItem(const std::string& path) { return path.rfind("1.", 0) == 0; }

TEST_F(LanguageSwitch, EveryMenuTextChangesAndComesBack) {
    Open();
    const MenuTexts english = Texts();
    ASSERT_EQ(english.at("0"), L"&Settings");
    ASSERT_EQ(english.at("2.0"), L"&Undo\tCtrl+Z");
    ASSERT_GE(english.size(), 24u);

    const std::vector<std::pair<UINT, LANGID>> languages = {{32793, 2052}, {32794, 1028}};
    std::vector<MenuTexts> translated;
    for (const auto& [command, langId] : languages) {
        SCOPED_TRACE(langId);
        Command(command);
        EXPECT_EQ(theSettings.Language, langId);
        EXPECT_NE(LanguageModule(), nullptr);
        EXPECT_EQ(kLanguages[CurrentLanguage()].langId, langId);
        for (UINT item = 32792; item <= 32794; ++item) {
            EXPECT_EQ(Marked(item), item == command);
        }
        const MenuTexts texts = Texts();
        ASSERT_EQ(texts.size(), english.size());
        for (const auto& [path, text] : english) {
            if (IsLanguageItem(path) || path == "caption") {
                EXPECT_EQ(texts.at(path), text) << path;
            } else {
                EXPECT_NE(texts.at(path), text) << path;
                EXPECT_FALSE(texts.at(path).empty()) << path;
            }
        }
        translated.push_back(texts);
    }
    EXPECT_EQ(translated[0].at("0"), L"设置(&S)");
    EXPECT_EQ(translated[1].at("0"), L"設定(&S)");
    EXPECT_EQ(translated[1].at("folder type"), L"資料夾");

    Command(32792);
    EXPECT_EQ(theSettings.Language, 1033u);
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_TRUE(Marked(32792));
    EXPECT_FALSE(Marked(32794));
    EXPECT_EQ(Texts(), english);
}

TEST_F(LanguageSwitch, StartsInTheStoredLanguage) {
    theSettings.Language = 1028;
    Open();
    EXPECT_NE(LanguageModule(), nullptr);
    EXPECT_TRUE(Marked(32794));
    EXPECT_EQ(MenuText(Bar(), 1, TRUE), L"語言(&L)");
    EXPECT_EQ(MenuText(Popup(3), 0, TRUE), L"說明文件(&D)\tF1");
}

TEST_F(LanguageSwitch, ChoosingTheMarkedLanguageDoesNothing) {
    theSettings.Language = 2052;
    Open();
    HMODULE module = LanguageModule();
    ASSERT_NE(module, nullptr);
    // A text changed by hand stays: the texts are not applied again.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    wchar_t marker[] = L"marker";
    info.dwTypeData = marker;
    SetMenuItemInfoW(Bar(), 0, TRUE, &info);
    Command(32793);
    EXPECT_EQ(MenuText(Bar(), 0, TRUE), L"marker");
    EXPECT_EQ(LanguageModule(), module);
    EXPECT_EQ(theSettings.Language, 2052u);
}

TEST_F(LanguageSwitch, AnUnknownStoredLanguageIsReplacedOnlyByAChoice) {
    theSettings.Language = 1041;
    Open();
    EXPECT_TRUE(Marked(32792));
    EXPECT_EQ(LanguageModule(), nullptr);
    // English is not "the stored language": choosing it stores 1033.
    Command(32792);
    EXPECT_EQ(theSettings.Language, 1033u);
}

TEST_F(LanguageSwitch, UndoTextOfTheChosenLanguageCountsJournals) {
    Open();
    AddUndoFile(L"undo01.undo");
    AddUndoFile(L"undo02.undo");
    Command(32793);
    InitPopup(Popup(2));
    EXPECT_EQ(MenuText(Popup(2), ID_EDIT_UNDO, FALSE), L"撤销(&U) (2)\tCtrl+Z");
    Command(32794);
    InitPopup(Popup(2));
    EXPECT_EQ(MenuText(Popup(2), ID_EDIT_UNDO, FALSE), L"復原(&U) (2)\tCtrl+Z");
}

TEST_F(LanguageSwitch, AMissingModuleLeavesTheBuiltInTexts) {
    test::TempFolder program;  // no lang\ in it
    theSettings.ProgramDir = program.Path();
    Open();
    Command(32794);
    EXPECT_EQ(theSettings.Language, 1028u);
    EXPECT_TRUE(Marked(32794));
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_EQ(MenuText(Bar(), 0, TRUE), L"&Settings");
}

}  // namespace
}  // namespace shell_test
