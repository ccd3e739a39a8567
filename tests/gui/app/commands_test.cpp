// Settings > Filters, Confirm, Auto Delete Thumbs.db and Use Smart Sort flip
// their settings; the check marks follow the settings when a popup opens;
// Edit > Undo shows and enables by the number of journals in the store.
#include <functional>
#include <string>
#include <vector>

#include "app_settings.h"
#include "commands_settings.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

struct SettingCase {
    UINT command;
    const char* name;
    std::function<bool()> shown;  // what the check mark says
    int barPopup;                 // where the item is: Settings popup ...
    int subPopup;                 // ... and its submenu, or -1
};

std::vector<SettingCase> SettingCases() {
    auto& s = theSettings;
    return {
        {ID_FILTER_FOLDERS, "Folders", [&] { return !s.filter.Excludes(ATTR_FOLDER); }, 0, 0},
        {ID_FILTER_HIDDEN, "Hidden", [&] { return !s.filter.Excludes(ATTR_HIDDEN); }, 0, 0},
        {ID_FILTER_READONLY, "ReadOnly", [&] { return !s.filter.Excludes(ATTR_READONLY); }, 0, 0},
        {ID_FILTER_SYSTEM, "System", [&] { return !s.filter.Excludes(ATTR_SYSTEM); }, 0, 0},
        {ID_CONFIRM_RENAME, "Confirm", [&] { return s.Confirm; }, 0, 1},
        {ID_CONFIRM_UNDO, "ConfirmUndo", [&] { return s.ConfirmUndo; }, 0, 1},
        {ID_AUTO_DELETE_THUMBS, "AutoDeleteThumbsDB", [&] { return s.AutoDeleteThumbsDB; }, 0, -1},
        {ID_SMART_SORT, "SmartSort", [&] { return s.SmartSort; }, 0, -1},
        {ID_INCLUDE_SUBFOLDERS, "SubFolders", [&] { return s.filter.subFolders; }, 0, -1},
    };
}

using Commands = MainWindowTest;

TEST_F(Commands, EachSettingCommandFlipsItsOwnSettingOnly) {
    Open();
    const std::vector<SettingCase> cases = SettingCases();
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> before;
        for (const SettingCase& other : cases) {
            before.push_back(other.shown());
        }
        Command(c.command);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(cases[i].shown(), cases[i].command == c.command ? !before[i] : before[i])
                << cases[i].name;
        }
        Command(c.command);
        EXPECT_EQ(c.shown(), before[&c - cases.data()]);
    }
}

TEST_F(Commands, FilterCommandsFlipTheirOwnBitOfTheExcludedKinds) {
    theSettings.filter.excluded = ATTR_HIDDEN | ATTR_SYSTEM;
    Open();
    Command(ID_FILTER_FOLDERS);
    EXPECT_EQ(theSettings.filter.excluded, ATTR_FOLDER | ATTR_HIDDEN | ATTR_SYSTEM);
    Command(ID_FILTER_SYSTEM);
    EXPECT_EQ(theSettings.filter.excluded, ATTR_FOLDER | ATTR_HIDDEN);
    Command(ID_FILTER_READONLY);
    Command(ID_FILTER_HIDDEN);
    EXPECT_EQ(theSettings.filter.excluded, ATTR_FOLDER | ATTR_READONLY);
}

// Opens every popup that holds an item with a check mark and compares each
// mark with the setting, for settings all on, all off and mixed.
TEST_F(Commands, CheckMarksFollowTheSettingsWhenAPopupOpens) {
    Open();
    const std::vector<SettingCase> cases = SettingCases();
    for (int pattern = 0; pattern < 4; ++pattern) {
        SCOPED_TRACE(pattern);
        // Pattern 0: everything off; 1: everything on; 2 and 3: alternating.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const bool want = pattern == 1 || (pattern >= 2 && (i % 2 == (pattern == 2 ? 0u : 1u)));
            if (cases[i].shown() != want) {
                Command(cases[i].command);
            }
            ASSERT_EQ(cases[i].shown(), want);
        }
        HMENU settings = Popup(0);
        InitPopup(settings);
        InitPopup(GetSubMenu(settings, 0));
        InitPopup(GetSubMenu(settings, 1));
        for (const SettingCase& c : cases) {
            HMENU menu = c.subPopup < 0 ? settings : GetSubMenu(settings, c.subPopup);
            EXPECT_EQ(IsChecked(menu, c.command, FALSE), c.shown()) << c.name;
        }
        // The submenu items themselves never carry a mark.
        EXPECT_FALSE(IsChecked(settings, 0, TRUE));
        EXPECT_FALSE(IsChecked(settings, 1, TRUE));
        EXPECT_FALSE(IsGrayed(settings, 0, TRUE));
    }
}

TEST_F(Commands, CommandsThatAreNotTheMainWindowsAreLeftToTheDialog) {
    Open();
    const ScanFilter filter = theSettings.filter;
    // A control's notification (other than a click) with a command's id is not a command.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILTER_FOLDERS, EN_CHANGE),
                         reinterpret_cast<LPARAM>(m_dialog.GetSafeHwnd()));
    EXPECT_EQ(theSettings.filter.excluded, filter.excluded);
    // An accelerator's command is one.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SMART_SORT, 1));
    EXPECT_TRUE(theSettings.SmartSort);
}

TEST(UndoMenuText, CountsTheJournalsInTheFormatOfTheString) {
    EXPECT_EQ(UndoMenuText(0), L"&Undo\tCtrl+Z");
    EXPECT_EQ(UndoMenuText(1), L"&Undo (1)\tCtrl+Z");
    EXPECT_EQ(UndoMenuText(10), L"&Undo (10)\tCtrl+Z");
    EXPECT_EQ(UndoMenuText(255), L"&Undo (255)\tCtrl+Z");
}

struct UndoCase {
    std::vector<std::wstring> journals;
    std::wstring text;
    bool enabled;
};

TEST_F(Commands, UndoItemShowsTheNumberOfJournalsAndIsEnabledOnlyWithSome) {
    Open();
    HMENU edit = Popup(2);
    const std::vector<UndoCase> cases = {
        {{}, L"&Undo\tCtrl+Z", false},
        {{L"undo01.undo"}, L"&Undo (1)\tCtrl+Z", true},
        {{L"undo02.undo", L"undo03.undo"}, L"&Undo (3)\tCtrl+Z", true},
        // Anything between "undo" and ".undo" counts; the scratch file does not.
        {{L"tmp", L"undo_extra.undo"}, L"&Undo (4)\tCtrl+Z", true},
    };
    for (const UndoCase& c : cases) {
        for (const std::wstring& journal : c.journals) {
            AddUndoFile(journal);
        }
        InitPopup(edit);
        EXPECT_EQ(MenuText(edit, ID_EDIT_UNDO, FALSE), c.text);
        EXPECT_EQ(IsGrayed(edit, ID_EDIT_UNDO, FALSE), !c.enabled)
            << std::string(c.text.begin(), c.text.end());
    }
    // Back to none: the item reads the plain text again.
    for (const wchar_t* name :
         {L"undo01.undo", L"undo02.undo", L"undo03.undo", L"undo_extra.undo"}) {
        DeleteFileW(m_folder.Path(L"undo\\" + std::wstring(name)).c_str());
    }
    InitPopup(edit);
    EXPECT_EQ(MenuText(edit, ID_EDIT_UNDO, FALSE), L"&Undo\tCtrl+Z");
    EXPECT_TRUE(IsGrayed(edit, ID_EDIT_UNDO, FALSE));
}

}  // namespace
}  // namespace shell_test
