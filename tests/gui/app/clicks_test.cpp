// Clicks as a user makes them on the real main window run modally: a right
// click on a row of the current names opens one menu whose Rename and Delete
// act on that row; a double click on a folder row opens that folder.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "main_app.h"
#include "modal_main.h"
#include "rename_test_files.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

HWND CurrentList(ModalMain& main) { return GetDlgItem(main.FilePane(), IDC_CURRENT_LIST); }

POINT RowCentre(HWND list, int row) {
    RECT bounds{};
    ListView_GetItemRect(list, row, &bounds, LVIR_LABEL);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// Every file below `folder` with its content, leaving out the undo store.
std::map<std::wstring, std::string> UserFiles(const std::wstring& folder) {
    std::map<std::wstring, std::string> files = test::FilesBelow(folder);
    std::erase_if(files, [](const auto& file) { return file.first.rfind(L"undo\\", 0) == 0; });
    return files;
}

// While it lives, answers the popup menus of this thread as a user would:
// counts each menu and, when `command` is an enabled item of it, closes it
// with that choice, which sends the owner the item's command as a chosen item
// does; and answers a dialog box that opens over `owner` (the shell's
// question before deleting) with Enter, its default button.
class MenuAndBoxAnswers {
public:
    explicit MenuAndBoxAnswers(UINT command) {
        s_menu = nullptr;
        s_command = command;
        s_owner = nullptr;
        s_menusShown = 0;
        s_commandOffered = false;
        s_boxesAnswered = 0;
        s_inMenu = false;
        m_timer = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~MenuAndBoxAnswers() { KillTimer(nullptr, m_timer); }
    MenuAndBoxAnswers(const MenuAndBoxAnswers&) = delete;
    MenuAndBoxAnswers& operator=(const MenuAndBoxAnswers&) = delete;

    // The menu to pick from, the window that opens it, and the window whose
    // boxes to answer, once they exist.
    static void Aim(HMENU menu, HWND menuOwner, HWND owner) {
        s_menu = menu;
        s_menuOwner = menuOwner;
        s_owner = owner;
    }
    static int MenusShown() { return s_menusShown; }
    static bool CommandOffered() { return s_commandOffered; }
    static int BoxesAnswered() { return s_boxesAnswered; }

private:
    static bool IsEnabledItem(HMENU menu, UINT command) {
        const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    static HWND OpenBox() {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                if (window != s_owner && GetWindow(window, GW_OWNER) == s_owner &&
                    IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(data) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const bool inMenu =
            GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
        if (s_menu == nullptr) {
            return;
        }
        if (inMenu && !s_inMenu) {
            ++s_menusShown;
            s_commandOffered = IsEnabledItem(s_menu, s_command);
            EndMenu();
            if (s_commandOffered) {
                PostMessageW(s_menuOwner, WM_COMMAND, MAKEWPARAM(s_command, 0), 0);
            }
        } else if (!inMenu) {
            if (HWND box = OpenBox()) {
                ++s_boxesAnswered;
                PostKey(box, VK_RETURN);  // its default button
            }
        }
        s_inMenu = inMenu;
    }

    static inline HMENU s_menu = nullptr;
    static inline HWND s_menuOwner = nullptr;
    static inline UINT s_command = 0;
    static inline HWND s_owner = nullptr;
    static inline int s_menusShown = 0;
    static inline bool s_commandOffered = false;
    static inline int s_boxesAnswered = 0;
    static inline bool s_inMenu = false;
    UINT_PTR m_timer;
};

// A right click on `row` as the mouse gives it: the list waits for the
// button's release to tell a click from a drag, so the release is queued first.
void RightClickRow(HWND list, int row) {
    const POINT at = RowCentre(list, row);
    POINT screen = at;
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
}

class Clicks : public MainWindowTest {
protected:
    void TearDown() override {
        HoldModifiers({});
        theApp.enterRenames = true;
        MainWindowTest::TearDown();
    }
};

TEST_F(Clicks, RightClickOnARowOpensOneMenuWhoseRenameEditsThatRow) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    std::wstring edited;
    MenuAndBoxAnswers answers(ID_EDIT_RENAME);
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            MenuAndBoxAnswers::Aim(m.FilePane().currentList.ContextMenu(), CurrentList(m), m);
            RightClickRow(CurrentList(m), 1);
        },
        [&](ModalMain& m) {
            HWND edit = ListView_GetEditControl(CurrentList(m));
            if (edit == nullptr) {
                m.Wait();  // the menu opens and is answered on a timer
                return;
            }
            wchar_t text[MAX_PATH] = {};
            GetWindowTextW(edit, text, MAX_PATH);
            edited = text;
            SetWindowTextW(edit, L"c.txt");
            PostKey(edit, VK_RETURN);  // the filter ends the edit
        },
        [](ModalMain&) {},
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(MenuAndBoxAnswers::MenusShown(), 1);
    EXPECT_TRUE(MenuAndBoxAnswers::CommandOffered());
    EXPECT_EQ(edited, L"b.txt");
    const std::map<std::wstring, std::string> after = {{L"a.txt", "first"}, {L"c.txt", "second"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
}

TEST_F(Clicks, RightClickOnARowOpensOneMenuWhoseDeleteRemovesThatRowsFile) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFile(L"b.txt", 0, "second");
    m_folder.AddFile(L"c.txt", 0, "third");
    std::vector<std::wstring> rowsAfter;
    MenuAndBoxAnswers answers(ID_EDIT_DELETE);
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            MenuAndBoxAnswers::Aim(m.FilePane().currentList.ContextMenu(), CurrentList(m), m);
            // Shift chooses deleting for good, so that nothing lands in a recycle bin.
            HoldModifiers({VK_SHIFT});
            RightClickRow(CurrentList(m), 1);
        },
        [](ModalMain& m) {
            if (MenuAndBoxAnswers::MenusShown() == 0) {
                m.Wait();
                return;
            }
            HoldModifiers({});
        },
        [&](ModalMain& m) {
            HWND list = CurrentList(m);
            if (ListView_GetItemCount(list) == 3) {
                m.Wait();  // until the file has gone, or for a few seconds
                return;
            }
            for (int row = 0; row < ListView_GetItemCount(list); ++row) {
                wchar_t text[MAX_PATH] = {};
                ListView_GetItemText(list, row, 0, text, MAX_PATH);
                rowsAfter.emplace_back(text);
            }
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(MenuAndBoxAnswers::MenusShown(), 1);
    EXPECT_TRUE(MenuAndBoxAnswers::CommandOffered());
    EXPECT_LE(MenuAndBoxAnswers::BoxesAnswered(),
              1);  // the shell's own question, where it asks one
    const std::map<std::wstring, std::string> after = {{L"a.txt", "first"}, {L"c.txt", "third"}};
    EXPECT_EQ(UserFiles(m_folder.Path()), after);
    EXPECT_EQ(rowsAfter, (std::vector<std::wstring>{L"a.txt", L"c.txt"}));
}

TEST_F(Clicks, DoubleClickOnAFolderRowOpensThatFolder) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFolder(L"album");
    m_folder.AddFile(L"album\\inside.jpg", 0, "photo");
    std::wstring caption;
    std::vector<std::wstring> rows;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            LVFINDINFOW find{};
            find.flags = LVFI_STRING;
            find.psz = L"album";
            const int row = ListView_FindItem(list, -1, &find);
            const POINT at = RowCentre(list, row < 0 ? 0 : row);
            const LPARAM where = MAKELPARAM(at.x, at.y);
            PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
            PostMessageW(list, WM_LBUTTONUP, 0, where);
            PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
            PostMessageW(list, WM_LBUTTONUP, 0, where);
        },
        [&](ModalMain& m) {
            wchar_t text[MAX_PATH] = {};
            GetWindowTextW(m, text, MAX_PATH);
            caption = text;
            HWND list = CurrentList(m);
            for (int row = 0; row < ListView_GetItemCount(list); ++row) {
                ListView_GetItemText(list, row, 0, text, MAX_PATH);
                rows.emplace_back(text);
            }
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(theSettings.LastPath, m_folder.Path(L"album\\"));
    EXPECT_EQ(caption, L"Norvalex - " + m_folder.Path(L"album\\"));
    EXPECT_EQ(rows, std::vector<std::wstring>{L"inside.jpg"});
}

}  // namespace
}  // namespace shell_test
