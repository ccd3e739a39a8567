// Keys as a user presses them, through the main window's modal loop and the
// application's key filter: F1 from any control, Escape inside an in-place
// rename of a file or a folder, Enter inside a message box of the main window,
// arrow keys moving the selection of the current names.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "file_wnd.h"
#include "help_commands.h"
#include "main_app.h"
#include "modal_main.h"
#include "rename_test_files.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

using Keys = MainWindowKeysTest;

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

// The main window noting, in one log with the steps' own entries, every
// rebuild of the preview: each one reads the option panel's values first.
class LoggingMain : public ModalMain {
public:
    explicit LoggingMain(std::vector<std::wstring>& log) : m_log(log) {}
    void ApplyPanelValues() override {
        if (logging) {
            m_log.push_back(L"rebuild");
        }
        ModalMain::ApplyPanelValues();
    }
    bool logging = false;

private:
    std::vector<std::wstring>& m_log;
};

// What one run of arrow keys saw.
struct ArrowRun {
    std::vector<std::wstring> log;
    std::vector<DWORD> keyTimes;
    std::vector<std::vector<std::wstring>> previewsBetweenKeys;
    std::vector<std::wstring> previewAtEnd;

    // The longest pause between two keys, in milliseconds.
    DWORD LongestPause() const {
        DWORD longest = 0;
        for (std::size_t key = 1; key < keyTimes.size(); ++key) {
            longest = std::max(longest, keyTimes[key] - keyTimes[key - 1]);
        }
        return longest;
    }
};

// With the first row selected and its preview shown, presses Down three
// times, about 150 ms apart, in the current names.
ArrowRun PressDownThreeTimes() {
    constexpr DWORD kPause = 150;
    constexpr int kKeys = 3;
    ArrowRun run;
    DWORD selectedAt = 0;
    LoggingMain main(run.log);
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            SetFocus(CurrentList(m));
            ListView_SetItemState(CurrentList(m), 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            selectedAt = GetTickCount();
        },
    };
    for (int key = 0; key < kKeys; ++key) {
        steps.push_back([&, key](ModalMain& m) {
            // The first key once the first row's preview is long done.
            const DWORD since = key == 0 ? selectedAt : run.keyTimes.back();
            const DWORD pause = key == 0 ? 3 * CFileWnd::kPreviewDelay : kPause;
            if (GetTickCount() - since < pause) {
                m.Wait();
                return;
            }
            if (key == 0) {
                main.logging = true;
            } else {
                run.previewsBetweenKeys.push_back(ListRows(PreviewList(m)));
            }
            run.log.push_back(L"Down");
            run.keyTimes.push_back(GetTickCount());
            PostKey(CurrentList(m), VK_DOWN);
        });
    }
    steps.push_back([&](ModalMain& m) {
        // Long enough after the last key for its rebuild and for a second one.
        if (GetTickCount() - run.keyTimes.back() < 3 * CFileWnd::kPreviewDelay) {
            m.Wait();
            return;
        }
        run.previewAtEnd = ListRows(PreviewList(m));
    });
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    return run;
}

TEST_F(Keys, ArrowKeysInsideThePreviewDelayRebuildThePreviewOnceAfterTheLast) {
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt", L"d.txt", L"e.txt"}) {
        m_folder.AddFile(name);
    }
    theSettings.rules.CaseMode = CaseModes::Upper;
    // Keys that a busy machine spread wider than the delay prove nothing: up
    // to three runs for one whose pauses all stayed well inside it.
    ArrowRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = PressDownThreeTimes();
        if (run.LongestPause() < CFileWnd::kPreviewDelay - 100) {
            break;
        }
    }
    ASSERT_LT(run.LongestPause(), CFileWnd::kPreviewDelay - 100);
    // Between the keys the first row's preview stays; one rebuild follows the last key.
    const std::vector<std::wstring> firstRow = {L"A.txt", L"b.txt", L"c.txt", L"d.txt", L"e.txt"};
    EXPECT_EQ(run.previewsBetweenKeys, (std::vector<std::vector<std::wstring>>(2, firstRow)));
    EXPECT_EQ(run.log, (std::vector<std::wstring>{L"Down", L"Down", L"Down", L"rebuild"}));
    EXPECT_EQ(run.previewAtEnd,
              (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt", L"D.txt", L"e.txt"}));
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
