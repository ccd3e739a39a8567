// Clicks as a user makes them on the real main window run modally: a right
// click on a row of the current names opens one menu whose Rename and Delete
// act on that row; a double click on a folder row opens that folder; a right
// click on another folder of the tree, whose lists follow once its menu has
// closed; a click on a column heading after a stored sort column that names
// no column.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app_settings.h"
#include "main_app.h"
#include "menu_answers.h"
#include "modal_main.h"
#include "rename_test_files.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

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
            rowsAfter = ListRows(list);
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
            rows = ListRows(CurrentList(m));
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(theSettings.LastPath, m_folder.Path(L"album\\"));
    EXPECT_EQ(caption, L"Norvalex - " + m_folder.Path(L"album\\"));
    EXPECT_EQ(rows, std::vector<std::wstring>{L"inside.jpg"});
}

// The tree selects a folder that is right-clicked at once, but the lists stay
// as they are while its menu is open (a command may still change the
// folder); closing the menu lists the folder as it is then.
TEST_F(Clicks, RightClickOnAnotherFolderListsItOnlyOnceItsMenuHasClosed) {
    m_folder.AddFile(L"a.txt", 0, "first");
    m_folder.AddFolder(L"album");
    m_folder.AddFile(L"album\\inside.jpg", 0, "photo");
    std::vector<std::wstring> rowsWhileOpen;
    std::wstring lastPathWhileOpen;
    HWND list = nullptr;
    MenuAndBoxAnswers answers(0, [&] {
        rowsWhileOpen = ListRows(list);
        lastPathWhileOpen = theSettings.LastPath;
        m_folder.AddFile(L"album\\late.jpg", 0, "added meanwhile");
    });
    std::vector<std::wstring> rowsAfter;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { PostKey(Tree(m), VK_RIGHT); },  // opens the current folder's node
        [&](ModalMain& m) {
            list = CurrentList(m);
            HWND tree = Tree(m);
            HTREEITEM album = TreeView_GetChild(tree, TreeView_GetSelection(tree));
            RECT label{};
            TreeView_GetItemRect(tree, album, &label, TRUE);
            POINT at{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
            POINT screen = at;
            ClientToScreen(tree, &screen);
            SetCursorPos(screen.x, screen.y);
            MenuAndBoxAnswers::Aim(m.FilePane().tree.ContextMenu(), tree, m);
            PostMessageW(tree, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
            PostMessageW(tree, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        },
        [&](ModalMain& m) {
            if (MenuAndBoxAnswers::MenusShown() == 0) {
                m.Wait();  // the menu is seen and closed on a timer
                return;
            }
            rowsAfter = ListRows(CurrentList(m));
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(MenuAndBoxAnswers::MenusShown(), 1);
    EXPECT_EQ(lastPathWhileOpen, m_folder.Path(L"album\\"));
    EXPECT_EQ(rowsWhileOpen, (std::vector<std::wstring>{L"album", L"a.txt"}));
    EXPECT_EQ(rowsAfter, (std::vector<std::wstring>{L"inside.jpg", L"late.jpg"}));
}

// The sort mark a header item shows: 0 none, 1 ascending, -1 descending.
int SortMark(HWND header, int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    Header_GetItem(header, column, &item);
    if ((item.fmt & HDF_SORTUP) != 0) {
        return 1;
    }
    if ((item.fmt & HDF_SORTDOWN) != 0) {
        return -1;
    }
    if ((item.fmt & HDF_IMAGE) != 0) {
        return item.iImage == 0 ? 1 : -1;  // the arrow bitmaps: up, then down
    }
    return 0;
}

// A settings file may name a sort column the list does not have: nothing is
// marked, and the first click on a heading sorts by it, ascending, as for a
// column that was not the sort column.
TEST_F(Clicks, AStoredSortColumnOfNoColumnShowsNoMarkAndTheFirstClickSortsAscending) {
    for (const wchar_t* name : {L"b.txt", L"c.txt", L"a.txt"}) {
        m_folder.AddFile(name);
    }
    theSettings.ExtSortColumn = 77;
    theSettings.ExtSortAsc = false;
    std::vector<int> marksAtStart;
    std::vector<int> marksAfterClick;
    std::vector<std::wstring> rows;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            HWND header = ListView_GetHeader(CurrentList(m));
            for (int column = 0; column < Header_GetItemCount(header); ++column) {
                marksAtStart.push_back(SortMark(header, column));
            }
            RECT filename{};
            Header_GetItemRect(header, 0, &filename);
            const LPARAM at = MAKELPARAM((filename.left + filename.right) / 2,
                                         (filename.top + filename.bottom) / 2);
            PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(header, WM_LBUTTONUP, 0, at);
        },
        [&](ModalMain& m) {
            HWND list = CurrentList(m);
            HWND header = ListView_GetHeader(list);
            for (int column = 0; column < Header_GetItemCount(header); ++column) {
                marksAfterClick.push_back(SortMark(header, column));
            }
            rows = ListRows(list);
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(marksAtStart, (std::vector<int>{0, 0}));
    EXPECT_EQ(marksAfterClick, (std::vector<int>{1, 0}));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt"}));
    EXPECT_EQ(theSettings.ExtSortColumn, 0u);
    EXPECT_TRUE(theSettings.ExtSortAsc);
}

}  // namespace
}  // namespace shell_test
