// Reordering and expanding as a user does it on the real main window run
// modally: numpad * in the tree opens the selected branch without following
// links and stops on Escape; a click on a column heading that sorts or
// reverses the current names carries the selection, the focus and the anchor
// of Shift+click to the rows' new places.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "modal_main.h"
#include "resource.h"
#include "shell_fixture.h"
#include "symbolic_link.h"

namespace shell_test {
namespace {

using namespace norvalex;

HTREEITEM Child(HWND tree, HTREEITEM parent, const std::wstring& label) {
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[MAX_PATH] = {};
        TVITEMW info{};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = MAX_PATH;
        TreeView_GetItem(tree, &info);
        if (label == text) return item;
    }
    return nullptr;
}

bool IsExpanded(HWND tree, HTREEITEM item) {
    return item != nullptr && (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED);
}

using TreeAndOrder = MainWindowTest;

// docs holds a/b/c and a folder "loop" with two links back to docs. Numpad *
// on docs opens a, b, c and loop, but no link: each would lead back up.
TEST_F(TreeAndOrder, NumpadStarOpensTheBranchButFollowsNoLink) {
    m_folder.AddFolder(L"docs");
    m_folder.AddFolder(L"docs\\a");
    m_folder.AddFolder(L"docs\\a\\b");
    m_folder.AddFolder(L"docs\\a\\b\\c");
    m_folder.AddFolder(L"docs\\loop");
    for (const wchar_t* link : {L"docs\\loop\\up1", L"docs\\loop\\up2"}) {
        ASSERT_TRUE(test::MakeSymbolicLink(m_folder.Path(link), m_folder.Path(L"docs")));
    }
    m_folder.AddFile(L"docs\\note.txt", 0, "note");
    theSettings.LastPath = m_folder.Path(L"docs\\");
    const auto before = UserFiles(m_folder.Path());
    std::map<std::wstring, bool> expanded;
    bool linksListed = false;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            SetFocus(Tree(m));
            PostKey(Tree(m), VK_MULTIPLY);
        },
        [&](ModalMain& m) {
            HWND tree = Tree(m);
            HTREEITEM docs = TreeView_GetSelection(tree);
            HTREEITEM a = Child(tree, docs, L"a");
            HTREEITEM b = Child(tree, a, L"b");
            HTREEITEM loop = Child(tree, docs, L"loop");
            expanded = {{L"docs", IsExpanded(tree, docs)},
                        {L"a", IsExpanded(tree, a)},
                        {L"b", IsExpanded(tree, b)},
                        {L"loop", IsExpanded(tree, loop)},
                        {L"up1", IsExpanded(tree, Child(tree, loop, L"up1"))},
                        {L"up2", IsExpanded(tree, Child(tree, loop, L"up2"))}};
            linksListed = Child(tree, loop, L"up1") != nullptr && Child(tree, loop, L"up2");
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    const std::map<std::wstring, bool> wanted = {{L"docs", true}, {L"a", true},    {L"b", true},
                                                 {L"loop", true}, {L"up1", false}, {L"up2", false}};
    EXPECT_EQ(expanded, wanted);
    EXPECT_TRUE(linksListed);
    EXPECT_EQ(theSettings.LastPath, m_folder.Path(L"docs\\"));
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
}

// Escape typed right after numpad * stops the opening of a wide branch: the
// folders below the first level stay closed.
TEST_F(TreeAndOrder, EscapeStopsNumpadStar) {
    constexpr int kFolders = 40;
    m_folder.AddFolder(L"wide");
    for (int i = 0; i < kFolders; ++i) {
        const std::wstring folder = L"wide\\f" + std::to_wstring(100 + i);
        m_folder.AddFolder(folder);
        m_folder.AddFolder(folder + L"\\g");
        m_folder.AddFolder(folder + L"\\g\\h");
    }
    theSettings.LastPath = m_folder.Path(L"wide\\");
    int open = -1;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            SetFocus(Tree(m));
            PostKey(Tree(m), VK_MULTIPLY);
            PostKey(Tree(m), VK_ESCAPE);
        },
        [&](ModalMain& m) {
            HWND tree = Tree(m);
            open = 0;
            for (int i = 0; i < kFolders; ++i) {
                const std::wstring name = L"f" + std::to_wstring(100 + i);
                open += IsExpanded(tree, Child(tree, TreeView_GetSelection(tree), name)) ? 1 : 0;
            }
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_GE(open, 0);
    EXPECT_LT(open, kFolders / 2);
}

// Names whose types run the other way round: sorted by type they are e d c b a.
class ReorderedAnchor : public MainWindowTest, public ::testing::WithParamInterface<int> {};

// A click on b (the anchor), a click on a heading (the filename heading
// reverses the rows, the type heading sorts them: either way b goes from the
// second row to the fourth), then Shift+click on the first row: the rows
// from there to b are selected.
TEST_P(ReorderedAnchor, ShiftClickSelectsFromTheAnchorsNewPlace) {
    const std::map<std::wstring, std::string> files = {
        {L"a.t5", "a"}, {L"b.t4", "b"}, {L"c.t3", "c"}, {L"d.t2", "d"}, {L"e.t1", "e"}};
    for (const auto& [name, contents] : files) m_folder.AddFile(name, 0, contents);
    const int heading = GetParam();
    std::vector<std::wstring> rows;
    std::vector<std::wstring> selected;
    std::wstring focused;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            SetFocus(list);
            const POINT at = RowCentre(list, 1);
            PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        },
        [heading](ModalMain& m) {
            HWND header = ListView_GetHeader(CurrentList(m));
            RECT item{};
            Header_GetItemRect(header, heading, &item);
            const LPARAM at =
                MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
            PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(header, WM_LBUTTONUP, 0, at);
        },
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            HoldModifiers({VK_SHIFT});
            const POINT at = RowCentre(list, 0);
            PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(at.x, at.y));
            PostMessageW(list, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(at.x, at.y));
        },
        [&](ModalMain& m) {
            HoldModifiers({});
            HWND list = CurrentList(m);
            rows = ListRows(list);
            for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row != -1;
                 row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
                selected.push_back(rows[static_cast<std::size_t>(row)]);
            }
            const int focus = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
            if (focus >= 0) focused = rows[static_cast<std::size_t>(focus)];
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"e.t1", L"d.t2", L"c.t3", L"b.t4", L"a.t5"}));
    EXPECT_EQ(selected, (std::vector<std::wstring>{L"e.t1", L"d.t2", L"c.t3", L"b.t4"}));
    EXPECT_EQ(focused, L"e.t1");
    EXPECT_EQ(UserFiles(m_folder.Path()), files);
}

INSTANTIATE_TEST_SUITE_P(FilenameReversesTypeSorts, ReorderedAnchor, ::testing::Values(0, 1));

}  // namespace
}  // namespace shell_test
