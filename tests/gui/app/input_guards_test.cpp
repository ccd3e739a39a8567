// What the main window guards against, driven as a user drives it through
// its modal loop and key filter: a held key (key-downs with the repeat bit)
// starts its command once, in message boxes too; F1 inside an in-place
// rename leaves the edit alone; no refresh, rescan, menu command or box runs
// while a label edit is open; Rename acts on the finished preview of the
// selection it is given, which nothing changes under its confirmation; Copy
// takes the names of the finished preview of the current selection. Every
// test ends with the files of its folder, each once, under its expected
// name, with its contents.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "file_wnd.h"
#include "help_commands.h"
#include "main_app.h"
#include "message_box.h"
#include "modal_main.h"
#include "regex_replace.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

// Posts a key-down of `key` that the keyboard repeats (the key was down
// before: bit 30), as Windows sends while a key is held.
void PostRepeat(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16) | (1u << 30));
}

// Posts the first key-down of `key` (no key-up: the key stays held).
void PostPress(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
}

void PostRelease(HWND window, WPARAM key) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void PostClick(HWND list, int row) {
    const POINT at = RowCentre(list, row);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

HWND LabelEdit(ModalMain& main) {
    return reinterpret_cast<HWND>(SendMessageW(CurrentList(main), LVM_GETEDITCONTROL, 0, 0));
}

// A step that waits until `milliseconds` have passed since `since`.
bool WaitUntil(ModalMain& main, DWORD since, DWORD milliseconds) {
    if (GetTickCount() - since < milliseconds) {
        main.Wait();
        return false;
    }
    return true;
}

class InputGuards : public MainWindowKeysTest {
protected:
    // Counts the option panel's Rename commands, as the key filter sends them.
    static void CountRenameCommands(ModalMain& main, int& count) {
        SetWindowSubclass(
            main.ControlPanel(),
            [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
                if (message == WM_COMMAND && LOWORD(wParam) == IDC_RENAME) {
                    ++*reinterpret_cast<int*>(data);
                }
                return DefSubclassProc(window, message, wParam, lParam);
            },
            1, reinterpret_cast<DWORD_PTR>(&count));
    }

    // a, b and c, numbered by ":num" (width 2).
    void AddThreeNumberedFiles() {
        m_folder.AddFile(L"a.txt", 0, "first");
        m_folder.AddFile(L"b.txt", 0, "second");
        m_folder.AddFile(L"c.txt", 0, "third");
        theSettings.rules.FilenameMode = FilenameModes::Replace;
        theSettings.rules.FilenameInput = u":num";
    }

    // Every row of the current names selected and previewed ("01.txt" to
    // "03.txt"), then a click on c: its preview waits for the timer.
    std::vector<ModalMain::Step> SelectAllThenClickC() {
        return {
            [this](ModalMain& m) {
                HWND list = CurrentList(m);
                SetFocus(list);
                ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
                m_selectedAt = GetTickCount();
            },
            [this](ModalMain& m) {
                if (!WaitUntil(m, m_selectedAt, 2 * CFileWnd::kPreviewDelay)) return;
                PostClick(CurrentList(m), 2);
            },
        };
    }

private:
    DWORD m_selectedAt = 0;
};

// Enter held in the option panel: the first key-down asks for confirmation,
// the repeats reach the box (the focus is there now) and then, with the box
// cancelled and the key still held, the panel again. None of them answers
// the box or starts another batch.
TEST_F(InputGuards, AHeldEnterStartsRenameOnceAndAnswersNoBox) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    theSettings.Confirm = true;
    theSettings.rules.FilenameMode = FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput = u"x";
    int renameCommands = 0;
    bool boxOpenAfterRepeats = false;
    HWND field = nullptr;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            CountRenameCommands(m, renameCommands);
            field = m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT);
            SetFocus(field);
            PostPress(field, VK_RETURN);
        },
        [&](ModalMain& m) {
            // Inside the confirmation's loop.
            if (OwnedWindow(m) == nullptr) {
                m.Wait();
                return;
            }
            for (int repeat = 0; repeat < 5; ++repeat) PostRepeat(GetFocus(), VK_RETURN);
        },
        [&](ModalMain& m) {
            HWND box = OwnedWindow(m);
            boxOpenAfterRepeats = box != nullptr;
            if (box != nullptr) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        },
        [&](ModalMain&) {
            for (int repeat = 0; repeat < 5; ++repeat) PostRepeat(field, VK_RETURN);
            PostRelease(field, VK_RETURN);
        },
        [&](ModalMain& m) {
            // A box a repeat opened would still be open: close it unanswered.
            if (HWND box = OwnedWindow(m)) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(boxOpenAfterRepeats);
    EXPECT_EQ(renameCommands, 1);
    const std::map<std::wstring, std::string> after = {{L"a.txt", "first"}, {L"b.txt", "second"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

// F1 held in the current names opens the page once.
TEST_F(InputGuards, AHeldF1OpensTheDocumentationOnce) {
    m_folder.AddFile(L"a.txt", 0, "first");
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            SetFocus(list);
            PostPress(list, VK_F1);
            for (int repeat = 0; repeat < 5; ++repeat) PostRepeat(list, VK_F1);
            PostRelease(list, VK_F1);
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(UserFiles(m_folder.Path()),
              (std::map<std::wstring, std::string>{{L"a.txt", "first"}}));
}

// F2, a half-typed name, F1: the edit stays open with what was typed, no page
// opens, and Escape then cancels the edit: no file is renamed.
TEST_F(InputGuards, F1InsideAnInPlaceRenameNeitherOpensThePageNorCommits) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    bool editOpenAfterF1 = false;
    std::wstring typedAfterF1;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            SetFocus(list);
            ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            PostKey(list, VK_F2);
        },
        [](ModalMain& m) {
            HWND edit = LabelEdit(m);
            if (edit == nullptr) {
                m.Wait();
                return;
            }
            SetWindowTextW(edit, L"ne");
            PostKey(edit, VK_F1);
        },
        [&](ModalMain& m) {
            HWND edit = LabelEdit(m);
            editOpenAfterF1 = edit != nullptr && GetFocus() == edit;
            if (edit != nullptr) {
                wchar_t text[32] = {};
                GetWindowTextW(edit, text, 32);
                typedAfterF1 = text;
                PostKey(edit, VK_ESCAPE);
            }
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(editOpenAfterF1);
    EXPECT_EQ(typedAfterF1, L"ne");
    EXPECT_TRUE(opened.empty());
    const std::map<std::wstring, std::string> after = {{L"a.txt", "first"}, {L"b.txt", "second"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

// A lone "-" in Start at makes every refresh ask for an integer. A click on a
// row starts the preview timer, F2 at once opens the edit, and the timer
// fires while the name is typed; a menu command that rescans comes too. The
// box, the refresh and the rescan wait for the edit: it stays open with what
// was typed, and once Enter has committed it the box comes, once for each
// refresh that then runs.
TEST_F(InputGuards, NoRefreshRescanOrBoxStartsWhileALabelEditIsOpen) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    int boxes = 0;
    int boxesDuringEdit = 0;
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT) {
        ++boxes;
        if (!theApp.enterRenames) ++boxesDuringEdit;
        return IDOK;
    });
    DWORD editOpened = 0;
    bool editOpenAfterTimer = false;
    std::vector<std::wstring> rowsWhileEditing;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) { SetWindowTextW(m.ControlPanel().GetDlgItem(IDC_NUMBER_START), L"-"); },
        [&](ModalMain& m) {
            boxes = 0;  // the box of the panel's own refresh above
            HWND list = CurrentList(m);
            SetFocus(list);
            PostClick(list, 0);
            PostKey(list, VK_F2);
        },
        [&](ModalMain& m) {
            HWND edit = LabelEdit(m);
            if (edit == nullptr) {
                m.Wait();
                return;
            }
            editOpened = GetTickCount();
            SetWindowTextW(edit, L"new");
            m_folder.AddFile(L"c.txt", 0, "added meanwhile");
            PostMessageW(m, WM_COMMAND, ID_FILTER_FOLDERS, 0);  // Settings > Folders
        },
        [&](ModalMain& m) {
            if (!WaitUntil(m, editOpened, 3 * CFileWnd::kPreviewDelay)) return;
            editOpenAfterTimer = LabelEdit(m) != nullptr && GetFocus() == LabelEdit(m);
            rowsWhileEditing = ListRows(CurrentList(m));
            if (HWND edit = LabelEdit(m)) PostKey(edit, VK_RETURN);
        },
        [](ModalMain&) {},
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(editOpenAfterTimer);
    EXPECT_EQ(boxesDuringEdit, 0);
    EXPECT_EQ(rowsWhileEditing, (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
    // Once each: the rescan after the edit's rename, the menu command's rescan.
    EXPECT_EQ(boxes, 2);
    const std::map<std::wstring, std::string> after = {
        {L"new", "first"}, {L"b.txt", "second"}, {L"c.txt", "added meanwhile"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

// Numbers by ":num" (width 2) over a, b and c, all selected and previewed;
// then a click on c and Enter at once, well inside the preview delay: the
// batch renames c alone, as the first of the selection: "01.txt".
TEST_F(InputGuards, RenameRightAfterASelectionChangeRenamesThatSelection) {
    AddThreeNumberedFiles();
    std::vector<ModalMain::Step> steps = SelectAllThenClickC();
    // No step waits here, so the preview timer cannot fire before the key.
    steps.push_back([](ModalMain& m) { PostKey(CurrentList(m), VK_RETURN); });
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    const std::map<std::wstring, std::string> after = {
        {L"a.txt", "first"}, {L"b.txt", "second"}, {L"01.txt", "third"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

// Under the confirmation box the filename field changes and the preview
// timer fires: neither reaches the preview the box asks about, and OK renames
// as it showed.
TEST_F(InputGuards, NothingChangesThePreviewUnderTheConfirmation) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    theSettings.Confirm = true;
    theSettings.rules.FilenameMode = FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput = u"x";
    DWORD boxSeen = 0;
    std::vector<std::wstring> previewUnderBox;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { PostKey(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), VK_RETURN); },
        [&](ModalMain& m) {
            if (OwnedWindow(m) == nullptr) {
                m.Wait();
                return;
            }
            boxSeen = GetTickCount();
            // A change of the field refreshes at once; the timer a little later.
            SetWindowTextW(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), L"y");
            m.FilePane().RestartPreviewTimer();
        },
        [&](ModalMain& m) {
            if (!WaitUntil(m, boxSeen, 2 * CFileWnd::kPreviewDelay)) return;
            previewUnderBox = ListRows(PreviewList(m));
            if (HWND box = OwnedWindow(m)) PostMessageW(box, WM_COMMAND, IDOK, 0);
        },
        [](ModalMain&) {},
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(previewUnderBox, (std::vector<std::wstring>{L"xa.txt", L"xb.txt"}));
    const std::map<std::wstring, std::string> after = {{L"xa.txt", "first"}, {L"xb.txt", "second"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

// A pattern that gives up on the way: the last row needs more steps than the
// regular expression allows once it gave up, so the finished preview leaves
// it as it is; computed by itself, before the long names, it would become
// "zX". End selects that row while the preview is still being computed, and
// Ctrl+C copies it at once: what is copied is what the finished preview shows.
TEST_F(InputGuards, CopyBeforeThePreviewIsFinishedCopiesTheFinishedNames) {
    theSettings.rules.ReplaceEnable = true;
    theSettings.rules.RXEnable = true;
    theSettings.rules.ReplaceFind = u"(a+)+$|a*c$";
    theSettings.rules.ReplaceReplace = u"X";
    const auto runaway =
        static_cast<int>(RegexReplacer::kRunawayStepBudget / RegexReplacer::kMatchLimit) + 2;
    std::map<std::wstring, std::string> files;
    for (int i = 0; i < runaway; ++i) {
        const std::wstring name =
            std::wstring{static_cast<wchar_t>(L'B' + i / 20), static_cast<wchar_t>(L'A' + i % 20)} +
            std::wstring(249, L'a') + L".txt";
        files[name] = "long";
    }
    // Sorted last; about 260,000 steps to its match ("zX"): after the give-up too many.
    const std::wstring costly = L"z" + std::wstring(17, L'a') + L"c";
    files[costly] = "costly";
    for (const auto& [name, contents] : files) m_folder.AddFile(name, 0, contents);
    std::wstring copied;
    std::wstring shown;
    bool pendingWhenSelected = false;
    bool lastRowWaitingWhenSelected = false;
    std::vector<std::wstring> selectedRows;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            // A new rebuild; End selects the last row before it ends.
            m.FilePane().RefreshFileLists(false);
            HWND preview = PreviewList(m);
            SetFocus(preview);
            PostKey(preview, VK_END);
        },
        [&](ModalMain& m) {
            HWND preview = PreviewList(m);
            const int last = ListView_GetItemCount(preview) - 1;
            pendingWhenSelected = m.FilePane().previewRebuild.Pending();
            lastRowWaitingWhenSelected = !m.FilePane().previewRebuild.Filled(last);
            for (int row = ListView_GetNextItem(preview, -1, LVNI_SELECTED); row != -1;
                 row = ListView_GetNextItem(preview, row, LVNI_SELECTED)) {
                selectedRows.push_back(std::to_wstring(row));
            }
            HoldModifiers({VK_CONTROL});
            PostKey(preview, 'C');
        },
        [&](ModalMain& m) {
            HoldModifiers({});
            copied = ClipboardText(m);
            FileList& names = m.FilePane().PreviewNames();
            shown = std::wstring(AsWide(names.Entry(names.RowCount() - 1).name));
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(pendingWhenSelected);
    EXPECT_TRUE(lastRowWaitingWhenSelected);
    EXPECT_EQ(selectedRows, std::vector<std::wstring>{std::to_wstring(runaway)});
    EXPECT_EQ(shown, costly);
    EXPECT_EQ(copied, costly);
    EXPECT_EQ(UserFiles(m_folder.Path()), files);
}

// Numbers by ":num" over a, b and c, all selected and previewed; then a
// click on c in the current names and, well inside the preview delay, c
// selected in the preview by the keyboard and Ctrl+C: what is copied is the
// name Rename would give c now, numbered alone ("01.txt"), not the "03.txt"
// still on screen.
TEST_F(InputGuards, CopyRightAfterASelectionChangeCopiesThatSelectionsNames) {
    AddThreeNumberedFiles();
    std::vector<std::wstring> shownWhenCopied;
    std::vector<std::wstring> previewAfter;
    std::wstring copied;
    std::vector<ModalMain::Step> steps = SelectAllThenClickC();
    steps.insert(steps.end(), {
                                  [&](ModalMain& m) {
                                      // No step waits here, so the preview timer cannot fire before
                                      // the keys.
                                      HWND preview = PreviewList(m);
                                      shownWhenCopied = ListRows(preview);
                                      SetFocus(preview);
                                      // The preview's focus follows the click already: Home first,
                                      // so End moves.
                                      PostKey(preview, VK_HOME);
                                      PostKey(preview, VK_END);
                                  },
                                  [&](ModalMain& m) {
                                      // Ctrl is held from here on (held under End, it would move
                                      // the focus only).
                                      HWND preview = PreviewList(m);
                                      HoldModifiers({VK_CONTROL});
                                      PostKey(preview, 'C');
                                  },
                                  [&](ModalMain& m) {
                                      HoldModifiers({});
                                      copied = ClipboardText(m);
                                      previewAfter = ListRows(PreviewList(m));
                                  },
                              });
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(shownWhenCopied, (std::vector<std::wstring>{L"01.txt", L"02.txt", L"03.txt"}));
    EXPECT_EQ(copied, L"01.txt");
    EXPECT_EQ(previewAfter, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"01.txt"}));
    const std::map<std::wstring, std::string> files = {
        {L"a.txt", "first"}, {L"b.txt", "second"}, {L"c.txt", "third"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), files);
}

}  // namespace
}  // namespace shell_test
