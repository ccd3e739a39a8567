// Settings > Include Sub-folders on the real main window run modally: the
// menu command lists the whole tree with each row's path from the current
// folder, the preview shows each row's folder with its new name, and a
// second command lists the folder alone again. Enter renames the folders and
// the files inside them in one batch, and Ctrl+Z takes the batch back. A
// folder deeper than the old path limit is shown in the tree and listed.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "long_path.h"
#include "message_box.h"
#include "modal_main.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;
using Rows = std::vector<std::wstring>;

// The rows' texts, however long they are.
Rows LongRows(HWND list) {
    Rows rows;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        std::wstring text(2048, L'\0');
        ListView_GetItemText(list, row, 0, text.data(), static_cast<int>(text.size()));
        text.resize(wcslen(text.c_str()));
        rows.push_back(text);
    }
    return rows;
}

bool SubFoldersChecked(ModalMain& m) {
    HMENU settings = GetSubMenu(m.GetMenu(), 0);
    m.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), 0);
    return IsChecked(settings, ID_INCLUDE_SUBFOLDERS, FALSE);
}

using SubFolders = MainWindowTest;

TEST_F(SubFolders, TheMenuCommandListsTheTreeAndTheFolderAloneAgain) {
    m_folder.AddFolder(L"photos");
    m_folder.AddFile(L"photos\\cover.jpg");
    m_folder.AddFolder(L"photos\\2019");
    m_folder.AddFile(L"photos\\2019\\b.jpg");
    m_folder.AddFolder(L"photos\\2019\\trip");
    m_folder.AddFile(L"photos\\2019\\trip\\IMG_0002.JPG");
    m_folder.AddFile(L"photos\\2019\\trip\\IMG_0001.JPG");
    m_folder.AddFile(L"photos\\2019\\trip\\notes.txt");
    theSettings.LastPath = m_folder.Path(L"photos\\");
    theSettings.filter.Mask = u"*.jpg";
    theSettings.rules.FilenameMode = FilenameModes::Replace;
    theSettings.rules.FilenameInput = u":folder_:num";
    const auto before = UserFiles(m_folder.Path());

    Rows flat, tree, preview, again;
    bool checkedBefore = true, checkedOn = false, checkedAfter = true;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            flat = LongRows(CurrentList(m));
            checkedBefore = SubFoldersChecked(m);
            m.PostMessage(WM_COMMAND, ID_INCLUDE_SUBFOLDERS);
        },
        [&](ModalMain& m) {
            tree = LongRows(CurrentList(m));
            preview = LongRows(PreviewList(m));
            checkedOn = SubFoldersChecked(m);
            m.PostMessage(WM_COMMAND, ID_INCLUDE_SUBFOLDERS);
        },
        [&](ModalMain& m) {
            again = LongRows(CurrentList(m));
            checkedAfter = SubFoldersChecked(m);
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);

    EXPECT_EQ(flat, Rows{L"cover.jpg"});
    EXPECT_FALSE(checkedBefore);
    // The mask applies in every folder; the folders it hides are looked into.
    EXPECT_EQ(tree, (Rows{L"2019\\trip\\IMG_0001.JPG", L"2019\\trip\\IMG_0002.JPG", L"2019\\b.jpg",
                          L"cover.jpg"}));
    // Each row's own folder (the current one's name for its own files), and
    // numbers in the order shown.
    EXPECT_EQ(preview, (Rows{L"2019\\trip\\trip_01.JPG", L"2019\\trip\\trip_02.JPG",
                             L"2019\\2019_03.jpg", L"photos_04.jpg"}));
    EXPECT_TRUE(checkedOn);
    EXPECT_EQ(again, flat);
    EXPECT_FALSE(checkedAfter);
    EXPECT_FALSE(theSettings.filter.subFolders);
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
}

// Insert Before "x" over a tree: Enter in the current names renames every
// folder and every file below the current folder in one batch (a folder and
// its entries alike), and one Ctrl+Z gives every name back.
TEST_F(SubFolders, EnterRenamesTheTreeInOneBatchAndCtrlZTakesItBack) {
    m_folder.AddFolder(L"top");
    m_folder.AddFile(L"top\\a.txt", 0, "a");
    m_folder.AddFolder(L"top\\sub");
    m_folder.AddFile(L"top\\sub\\b.txt", 0, "b");
    m_folder.AddFolder(L"top\\sub\\deep");
    m_folder.AddFile(L"top\\sub\\deep\\c.txt", 0, "c");
    m_folder.AddFile(L"top\\sub\\deep\\d.txt", 0, "d");
    theSettings.LastPath = m_folder.Path(L"top\\");
    theSettings.rules.FilenameMode = FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput = u"x";
    std::vector<std::wstring> boxes;
    SetMessageBoxHook([&](HWND, const std::wstring& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    const auto before = UserFiles(m_folder.Path());

    Rows tree, preview;
    std::map<std::wstring, std::string> renamed;
    std::size_t boxesAfterBatch = 0;
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { m.PostMessage(WM_COMMAND, ID_INCLUDE_SUBFOLDERS); },
        [&](ModalMain& m) {
            tree = LongRows(CurrentList(m));
            preview = LongRows(PreviewList(m));
            SetFocus(CurrentList(m));
            PostKey(CurrentList(m), VK_RETURN);
        },
        [&](ModalMain& m) {
            // The batch answers messages while it runs: wait for its end.
            if (m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait();
                return;
            }
            renamed = UserFiles(m_folder.Path());
            boxesAfterBatch = boxes.size();
            HoldModifiers({VK_CONTROL});
            PostKey(CurrentList(m), 'Z');
        },
        [&](ModalMain& m) {
            if (boxes.size() == boxesAfterBatch || m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait();  // the undo runs and reports
                return;
            }
            HoldModifiers({});
        },
    };
    ModalMain main;
    const INT_PTR ended = main.Run(steps);
    HoldModifiers({});
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(ended, ModalMain::kScriptEnded);

    EXPECT_EQ(tree, (Rows{L"sub", L"sub\\deep", L"sub\\deep\\c.txt", L"sub\\deep\\d.txt",
                          L"sub\\b.txt", L"a.txt"}));
    EXPECT_EQ(preview, (Rows{L"xsub", L"sub\\xdeep", L"sub\\deep\\xc.txt", L"sub\\deep\\xd.txt",
                             L"sub\\xb.txt", L"xa.txt"}));
    EXPECT_EQ(boxesAfterBatch, 0u);
    const std::map<std::wstring, std::string> expected = {
        {L"top\\xa.txt", "a"},
        {L"top\\xsub\\xb.txt", "b"},
        {L"top\\xsub\\xdeep\\xc.txt", "c"},
        {L"top\\xsub\\xdeep\\xd.txt", "d"},
    };
    EXPECT_EQ(renamed, expected);
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
}

TEST_F(SubFolders, AFolderBeyondTheOldPathLimitIsShownInTheTreeAndListed) {
    const std::wstring part(60, L'p');
    std::wstring relative = L"top";
    m_folder.AddFolder(relative);
    for (int level = 0; level < 7; ++level) {
        relative += L"\\" + part + std::to_wstring(level);
        ASSERT_TRUE(CreateDirectoryW(LongPathForm(m_folder.Path(relative)).c_str(), nullptr));
    }
    const std::wstring deepest = m_folder.Path(relative + L"\\");
    ASSERT_GT(deepest.size(), 400u);
    HANDLE file = CreateFileW(LongPathForm(deepest + L"deep.txt").c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    theSettings.LastPath = deepest;
    Rows deepRows, treeRows;
    std::wstring selectedLabel;
    std::wstring selectedPath;
    std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            deepRows = LongRows(CurrentList(m));
            HWND tree = Tree(m);
            wchar_t text[MAX_PATH] = {};
            TVITEMW item{};
            item.mask = TVIF_TEXT;
            item.hItem = TreeView_GetSelection(tree);
            item.pszText = text;
            item.cchTextMax = MAX_PATH;
            TreeView_GetItem(tree, &item);
            selectedLabel = text;
            selectedPath = theSettings.LastPath;
            // From the top of the tree, the whole of it in one list.
            theSettings.LastPath = m_folder.Path(L"top\\");
            m.PostMessage(WM_COMMAND, ID_INCLUDE_SUBFOLDERS);
        },
        [&](ModalMain& m) { treeRows = LongRows(CurrentList(m)); },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(deepRows, Rows{L"deep.txt"});
    EXPECT_EQ(selectedLabel, part + L"6");
    EXPECT_EQ(selectedPath, deepest);
    ASSERT_EQ(treeRows.size(), 8u);
    EXPECT_EQ(treeRows.back(), relative.substr(4) + L"\\deep.txt");
}

}  // namespace
}  // namespace shell_test
