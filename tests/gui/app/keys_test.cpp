// Keys as a user presses them, through the main window's modal loop and the
// application's key filter: F1 from any control, Escape inside an in-place
// rename of a file or a folder, Enter inside a message box of the main window.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "help_commands.h"
#include "main_app.h"
#include "modal_main.h"
#include "rename_test_files.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

HWND CurrentList(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_CURRENT_LIST); }
HWND PreviewList(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_PREVIEW_LIST); }
HWND Tree(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_DIR_TREE); }

// Every file below `folder` with its content, leaving out the undo store.
std::map<std::wstring, std::string> UserFiles(const std::wstring& folder) {
    std::map<std::wstring, std::string> files = test::FilesBelow(folder);
    std::erase_if(files, [](const auto& file) { return file.first.rfind(L"undo\\", 0) == 0; });
    return files;
}

class Keys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetShellOpenHook([this](HWND, const std::wstring& target, const std::wstring&) {
            opened.push_back(target);
        });
    }
    void TearDown() override {
        SetShellOpenHook(nullptr);
        HoldModifiers({});
        theApp.enterRenames = true;
        MainWindowTest::TearDown();
    }

    std::vector<std::wstring> opened;
};

TEST_F(Keys, F1WithoutModifiersOpensTheDocumentationFromAnyControl) {
    ModalMain main;
    std::vector<ModalMain::Step> steps;
    steps.push_back(
        [](ModalMain& m) { PostKey(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), VK_F1); });
    steps.push_back([](ModalMain& m) { PostKey(CurrentList(m), VK_F1); });
    steps.push_back([](ModalMain& m) { PostKey(PreviewList(m), VK_F1); });
    steps.push_back([](ModalMain& m) { PostKey(Tree(m), VK_F1); });
    steps.push_back([](ModalMain& m) { PostKey(m, VK_F1); });
    // With a modifier held F1 is some other key.
    for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        steps.push_back([modifier](ModalMain& m) {
            HoldModifiers({modifier});
            PostKey(CurrentList(m), VK_F1);
        });
        steps.push_back([](ModalMain&) { HoldModifiers({}); });
    }
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    const std::wstring page = DistFolder() + L"doc\\en_US\\index.htm";
    EXPECT_EQ(opened, std::vector<std::wstring>(5, page));
}

// What a step saw of an in-place edit.
struct EditSeen {
    bool opened = false;
    bool closedByEscape = false;
    bool enterRenamesAfter = false;
};

// Opens the in-place edit of the selected item of `control` with F2, types a
// new name into it and presses Escape.
std::vector<ModalMain::Step> EditThenEscape(HWND (*control)(ModalMain&), UINT getEditMessage,
                                            const wchar_t* typed, EditSeen& seen) {
    return {
        [control](ModalMain& m) {
            SetFocus(control(m));
            PostKey(control(m), VK_F2);
        },
        [control, getEditMessage, typed, &seen](ModalMain& m) {
            HWND edit = reinterpret_cast<HWND>(SendMessageW(control(m), getEditMessage, 0, 0));
            seen.opened = edit != nullptr && !theApp.enterRenames;
            if (edit != nullptr) {
                SetWindowTextW(edit, typed);
                PostKey(edit, VK_ESCAPE);
            }
        },
        [control, getEditMessage, &seen](ModalMain& m) {
            seen.closedByEscape = SendMessageW(control(m), getEditMessage, 0, 0) == 0;
            seen.enterRenamesAfter = theApp.enterRenames;
            // Whatever happened, leave no edit open: ending the window would commit it.
            SetFocus(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT));
        },
    };
}

TEST_F(Keys, EscapeCancelsTheInPlaceRenameOfAFile) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    const auto before = UserFiles(m_folder.Path());
    EditSeen seen;
    std::vector<ModalMain::Step> steps = {[](ModalMain& m) {
        ListView_SetItemState(CurrentList(m), 0, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }};
    for (auto& step : EditThenEscape(&CurrentList, LVM_GETEDITCONTROL, L"typed.txt", seen)) {
        steps.push_back(step);
    }
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.closedByEscape);
    EXPECT_TRUE(seen.enterRenamesAfter);
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
}

TEST_F(Keys, EscapeCancelsTheInPlaceRenameOfAFolder) {
    m_folder.AddFolder(L"album");
    m_folder.AddFile(L"album\\c.txt", 0, "inside");
    theSettings.LastPath = m_folder.Path(L"album\\");
    const auto before = UserFiles(m_folder.Path());
    EditSeen seen;
    ModalMain main;
    EXPECT_EQ(main.Run(EditThenEscape(&Tree, TVM_GETEDITCONTROL, L"renamed", seen)),
              ModalMain::kScriptEnded);
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.closedByEscape);
    EXPECT_TRUE(seen.enterRenamesAfter);
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
    EXPECT_EQ(m_folder.Names(), std::vector<std::wstring>{L"album"});
}

// The first window of this thread, other than `main`, whose owner is `main`.
HWND OwnedWindow(HWND main) {
    struct Search {
        HWND main;
        HWND found = nullptr;
    } search{main};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (window != s->main && GetWindow(window, GW_OWNER) == s->main &&
                IsWindowVisible(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(Keys, EnterInsideTheMainWindowsMessageBoxAnswersOnlyTheBox) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    theSettings.Confirm = true;
    theSettings.rules.FilenameMode = FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput.assign(1, u'x');
    int renameCommands = 0;
    bool boxSeen = false;
    bool boxLeftOpen = false;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            SetWindowSubclass(
                m.ControlPanel(),
                [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                   DWORD_PTR data) {
                    if (message == WM_COMMAND && LOWORD(wParam) == IDC_RENAME) {
                        ++*reinterpret_cast<int*>(data);
                    }
                    return DefSubclassProc(window, message, wParam, lParam);
                },
                1, reinterpret_cast<DWORD_PTR>(&renameCommands));
            PostKey(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), VK_RETURN);
        },
        // The confirmation is open now, and this step runs inside its loop.
        [&](ModalMain& m) {
            HWND box = OwnedWindow(m);
            boxSeen = box != nullptr;
            if (box != nullptr) {
                PostKey(GetFocus(), VK_RETURN);
            }
        },
        [&](ModalMain& m) {
            if (HWND box = OwnedWindow(m)) {
                boxLeftOpen = true;
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(boxSeen);
    EXPECT_FALSE(boxLeftOpen);
    // The box's OK went ahead with the one batch; the Enter started no other.
    EXPECT_EQ(renameCommands, 1);
    const std::map<std::wstring, std::string> after = {{L"xa.txt", "first"}, {L"xb.txt", "second"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

}  // namespace
}  // namespace shell_test
