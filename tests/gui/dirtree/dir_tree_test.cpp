// CDirTreeCtrl on the tree control of the real file pane dialog (135), over
// real folders in a temporary folder: the drive roots, lazy reading of
// folders, SelectPath and SelectChildFolder, the current folder that a
// selection makes, renaming a folder in place, keys, commands, the clipboard,
// the context menu (by right click and by keyboard) and the buffered painting.
#include <gtest/gtest.h>
#include <windows.h>

#include "dir_tree_ctrl.h"
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app_settings.h"
#include "dialog.h"
#include "dir_tree_paths.h"
#include "folder_entries.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"
#include "temp_folder.h"

namespace {

using namespace norvalex;

// Keeps only the low byte of each wide character; used only to label failures.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Records what the tree asks of its pane.
struct FakeHost : DirTreeHost {
    // One OnCurrentFolderChanged call. lockedThen is copied from locked at that moment, so a test
    // can tell whether the tree locked refreshing before it announced the new folder.
    struct FolderChange {
        std::wstring folder;
        bool rescan;
        bool lockedThen;
    };
    std::vector<FolderChange> folderChanges;
    std::vector<bool> locks;              // every SetRefreshLocked, in order
    std::vector<bool> refreshesUnlocked;  // every RefreshFileLists: was it unlocked then
    // Every OnLabelEditing argument in order; an edit that opens and ends leaves true then false.
    std::vector<bool> labelEditing;
    int batchRenames = 0;
    int undos = 0;
    // The last value SetRefreshLocked received; OnCurrentFolderChanged and RefreshFileLists sample
    // it.
    bool locked = false;
    // What HoldsCurrentFolder answers. A test sets it to stand for a run that holds the current
    // folder.
    bool running = false;

    void OnCurrentFolderChanged(const std::wstring& folder, bool rescan) override {
        folderChanges.push_back({folder, rescan, locked});
    }
    bool HoldsCurrentFolder() const override { return running; }
    void SetRefreshLocked(bool lock) override {
        locks.push_back(lock);
        locked = lock;
    }
    // Only rescanning refreshes are recorded; a refresh without rescan leaves no trace.
    void RefreshFileLists(bool rescan) override {
        if (rescan) {
            refreshesUnlocked.push_back(!locked);
        }
    }
    void OnLabelEditing(bool editing) override { labelEditing.push_back(editing); }
    void StartBatchRename() override { ++batchRenames; }
    void UndoLastBatch() override { ++undos; }
};

// False both for a missing path and for a file.
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Each test gets a fresh folder tree and a new file pane created in the shared frame. Its tree
// control is subclassed as CDirTreeCtrl and wired to a fresh FakeHost. theSettings is global, so
// LastPath and ready are reset here. A test sets ready itself before selections may reach the
// host.
class DirTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree and list view classes are registered before the dialog template creates its
        // controls.
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
        // The folders exist before InitControl reads the drives, so the probe of the temp folder's
        // drive sees them.
        MakeFolders();
        // An empty LastPath lets InitControl choose the default start folder. With ready false,
        // the selections a test makes while setting up change no current folder.
        theSettings.LastPath.clear();
        theSettings.ready = false;
        ASSERT_NE(frame_, nullptr);
        ASSERT_TRUE(pane_.Create(frame_));
        pane_.MoveWindow(0, 0, 880, 560);
        pane_.ShowWindow(SW_SHOW);
        // Attaches to the tree control that the dialog template created under IDC_DIR_TREE.
        ASSERT_TRUE(tree_.SubclassDlgItem(IDC_DIR_TREE, pane_));
        // The host is set before InitControl fills the roots.
        tree_.SetHost(&host_);
        tree_.InitControl();
    }

    // One top-level window for all tests: Wine takes a while to show and hide one.
    static void SetUpTestSuite() {
        // A visible plain STATIC window as parent, so the pane shown inside it can be hit-tested
        // and painted.
        frame_ = CreateWindowExW(0, L"STATIC", L"dirtree test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() { DestroyWindow(frame_); }

    // Destroying the pane destroys the tree control with it. The folder is removed afterwards,
    // once no tree item refers to it.
    void TearDown() override {
        pane_.DestroyWindow();
        theSettings.ready = false;
        folder_.Remove();
    }

    // root\photos\2004\{jan,feb}, root\photos\2005, root\docs\a\b\c,
    // root\docs\notes.txt, root\empty.
    void MakeFolders() {
        // The path ends in a backslash: root_ + L"photos\\" is a full folder path, and
        // root_.substr(0, 3) is its drive root, such as "C:\\".
        root_ = folder_.Path();
        for (const wchar_t* folder :
             {L"photos", L"photos\\2004", L"photos\\2004\\jan", L"photos\\2004\\feb",
              L"photos\\2005", L"docs", L"docs\\a", L"docs\\a\\b", L"docs\\a\\b\\c", L"empty"}) {
            // Parents are listed before their children, so each AddFolder finds its parent already
            // made.
            ASSERT_NO_FATAL_FAILURE(folder_.AddFolder(folder)) << Narrow(folder);
        }
        // The only file, so tests can check that files are neither listed as folders nor
        // selectable by SelectPath.
        folder_.AddFile(L"docs\\notes.txt", 0, "");
    }

    // Reads only the children already inserted and expands nothing. The labels are sorted, so
    // comparisons do not depend on the tree's own order.
    std::vector<std::wstring> ChildLabels(HTREEITEM item) const {
        std::vector<std::wstring> labels;
        for (HTREEITEM c = tree_.GetChildItem(item); c != nullptr;
             c = tree_.GetNextSiblingItem(c)) {
            labels.push_back(tree_.GetItemText(c));
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }

    // Null when the item has no children inserted yet.
    HTREEITEM Child(HTREEITEM item, const std::wstring& label) const {
        return tree_.FindChildByName(tree_.GetChildItem(item), label);
    }

    bool IsExpanded(HTREEITEM item) const {
        return (TreeView_GetItemState(tree_, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }

    // Null while no label edit is open.
    HWND EditControl() const { return TreeView_GetEditControl(tree_); }

    // Opens the in-place edit on `item`, types `text` and ends the edit as Enter would.
    void RenameInPlace(HTREEITEM item, const std::wstring& text) {
        HWND edit = tree_.EditLabel(item);
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, text.c_str());
        // FALSE keeps the typed text, so the tree receives the end of the edit with it, as after
        // Enter; TRUE would cancel.
        TreeView_EndEditLabelNow(tree_, FALSE);
    }

    // Members are destroyed in reverse order: the pane, then the tree, then the host it points to,
    // and the folder last.
    test::TempFolder folder_;
    std::wstring root_;  // the folder's path
    // Shared by every test of the suite, created in SetUpTestSuite.
    static inline HWND frame_ = nullptr;
    FakeHost host_;
    CDirTreeCtrl tree_;
    // Built from the file pane template; Create in SetUp makes the window.
    CDialog pane_{IDD_FILE_PANE};
};

TEST_F(DirTree, RootsAreTheLogicalDrivesInTheSystemsOrder) {
    // Each drive string is "X:\\" plus a null, and a final null ends the list. So 26 drives need
    // 26 × 4 + 1 = 105 characters, the most there can be.
    wchar_t drives[105] = {};
    const DWORD length = GetLogicalDriveStringsW(105, drives);
    std::vector<std::wstring> expected;
    // Steps by wcslen + 1 from string to string; it stops at the empty string or at the returned
    // length.
    for (const wchar_t* d = drives; d < drives + length && *d != 0; d += wcslen(d) + 1) {
        expected.push_back(d);
    }
    ASSERT_FALSE(expected.empty());
    std::vector<std::wstring> roots;
    for (HTREEITEM r = tree_.GetRootItem(); r != nullptr; r = tree_.GetNextSiblingItem(r)) {
        // The item path is the drive string itself, while the text is a display name that only has
        // to be non-empty.
        roots.push_back(tree_.GetItemPath(r));
        EXPECT_FALSE(tree_.GetItemText(r).empty()) << "display name of " << Narrow(roots.back());
        EXPECT_EQ(tree_.GetParentItem(r), nullptr);
    }
    EXPECT_EQ(roots, expected);
    EXPECT_NE(TreeView_GetImageList(tree_, TVSIL_NORMAL), nullptr);
}

TEST_F(DirTree, ADriveWithFoldersHasOneProbedChildBeforeItIsExpanded) {
    // The temp folder's drive, such as "C:\\"; the probe of one folder under it is what the test
    // counts.
    HTREEITEM drive = tree_.FindChildByName(tree_.GetRootItem(), root_.substr(0, 3));
    ASSERT_NE(drive, nullptr);
    // Only the first folder is read, enough for the expand button.
    EXPECT_EQ(ChildLabels(drive).size(), 1u);
    EXPECT_FALSE(IsExpanded(drive));
}

// The two variables are saved first, then each case sets or deletes them (nullptr deletes) and
// reruns InitControl. An empty variable counts as unset. firstDrive is read from the tree's first
// root, so the expected fallback matches the machine.
TEST_F(DirTree, DefaultStartFolderComesFromTheEnvironmentWhenNoneIsSet) {
    wchar_t savedSystem[MAX_PATH] = {};
    wchar_t savedHome[MAX_PATH] = {};
    const bool hadSystem = GetEnvironmentVariableW(L"SYSTEMDRIVE", savedSystem, MAX_PATH) > 0;
    const bool hadHome = GetEnvironmentVariableW(L"HOMEDRIVE", savedHome, MAX_PATH) > 0;
    const std::wstring firstDrive = tree_.GetItemPath(tree_.GetRootItem());

    struct Case {
        std::wstring lastPath;
        const wchar_t* systemDrive;  // nullptr: not set
        const wchar_t* homeDrive;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        {L"", L"C:", L"D:", L"C:\\"},
        {L"\\", L"Q:", nullptr, L"Q:\\"},
        {L"", nullptr, L"D:", L"D:\\"},
        {L"", L"", L"D:", L"D:\\"},
        {L"", nullptr, nullptr, firstDrive},
        {L"", L"", L"", firstDrive},
        {L"Z:\\kept\\", L"C:", L"D:", L"Z:\\kept\\"},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"SYSTEMDRIVE", c.systemDrive);
        SetEnvironmentVariableW(L"HOMEDRIVE", c.homeDrive);
        theSettings.LastPath = c.lastPath;
        tree_.InitControl();
        EXPECT_EQ(theSettings.LastPath, c.expected)
            << (c.systemDrive ? Narrow(c.systemDrive) : "unset") << "|"
            << (c.homeDrive ? Narrow(c.homeDrive) : "unset");
    }
    // A variable that was not set before is deleted again rather than left empty.
    SetEnvironmentVariableW(L"SYSTEMDRIVE", hadSystem ? savedSystem : nullptr);
    SetEnvironmentVariableW(L"HOMEDRIVE", hadHome ? savedHome : nullptr);
}

TEST_F(DirTree, SelectPathExpandsAlongADeepPathAndSelectsItsLastFolder) {
    const std::wstring deep = root_ + L"docs\\a\\b\\c\\";
    // The default InitControl chose in SetUp, because LastPath was cleared first.
    const std::wstring startFolder = theSettings.LastPath;
    HTREEITEM item = tree_.SelectPath(deep);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tree_.GetSelectedItem(), item);
    EXPECT_TRUE(EqualIgnoringCase(tree_.GetItemPath(item), deep))
        << Narrow(tree_.GetItemPath(item));
    EXPECT_EQ(tree_.GetItemText(item), L"c");
    // The folders on the way are expanded; the last one only shows whether it has sub-folders.
    EXPECT_TRUE(IsExpanded(tree_.GetParentItem(item)));
    EXPECT_FALSE(IsExpanded(item));
    // The parent of c's parent is a: its one child b was read when SelectPath passed through it.
    EXPECT_EQ(ChildLabels(tree_.GetParentItem(tree_.GetParentItem(item))),
              std::vector<std::wstring>{L"b"});
    // Before start-up has finished, selecting changes nothing else.
    EXPECT_TRUE(host_.folderChanges.empty());
    EXPECT_EQ(theSettings.LastPath, startFolder);
}

TEST_F(DirTree, SelectPathIgnoresLetterCaseAndAMissingTrailingBackslash) {
    // CharUpperBuffW upper-cases the whole path, the temp folder part included, and no trailing
    // backslash is given.
    std::wstring shouted = root_ + L"PHOTOS\\2004";
    CharUpperBuffW(shouted.data(), static_cast<DWORD>(shouted.size()));
    HTREEITEM item = tree_.SelectPath(shouted);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tree_.GetItemText(item), L"2004");
}

TEST_F(DirTree, SelectPathOfADriveSelectsTheDrive) {
    HTREEITEM drive = tree_.SelectPath(root_.substr(0, 3));
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(tree_.GetParentItem(drive), nullptr);
    EXPECT_EQ(tree_.GetSelectedItem(), drive);
    // Unlike a folder at the end of a path (see the deep path test), a selected drive is also
    // expanded.
    EXPECT_TRUE(IsExpanded(drive));
}

TEST_F(DirTree, SelectPathReturnsNoneForWhatIsNotAnExistingFolder) {
    // A missing folder, a file, a missing folder below an existing one, and the empty string.
    for (const std::wstring& path : {root_ + L"gone\\", root_ + L"docs\\notes.txt",
                                     root_ + L"photos\\2004\\mar\\", std::wstring()}) {
        EXPECT_EQ(tree_.SelectPath(path), nullptr) << Narrow(path);
    }
    // A stored folder that has since gone selects nothing.
    EXPECT_EQ(tree_.GetSelectedItem(), nullptr);
}

TEST_F(DirTree, CollapsingANodeSelectsIt) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    // Expands photos so that it has an open button for the click below to close.
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
    // A folder elsewhere is selected: the collapse itself must select photos.
    HTREEITEM docs = Child(tree_.GetParentItem(photos), L"docs");
    ASSERT_NE(docs, nullptr);
    tree_.SelectItem(docs);
    // Set only now, so that the selections above announce nothing and only the collapse can.
    theSettings.ready = true;

    // A click on photos' expand button, found by hit-testing along its row.
    RECT row{};
    ASSERT_TRUE(tree_.GetItemRect(photos, &row, false));
    TVHITTESTINFO hit{};
    hit.pt.y = (row.top + row.bottom) / 2;
    // Moves along the middle of the row one pixel at a time until the hit test reports photos'
    // button. If it runs out, x equals row.right and the assertion below fails.
    for (hit.pt.x = row.left; hit.pt.x < row.right; ++hit.pt.x) {
        if (tree_.HitTest(&hit) == photos && (hit.flags & TVHT_ONITEMBUTTON)) {
            break;
        }
    }
    ASSERT_LT(hit.pt.x, row.right) << "no expand button";
    // The release is queued before the press is sent: the tree's press handler waits for it in its
    // own loop, and without it the send would not return.
    PostMessageW(tree_, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
    SendMessageW(tree_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
    MSG message;
    // Dispatches whatever the click left queued, the collapse's notifications among them.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }

    EXPECT_FALSE(IsExpanded(photos));
    EXPECT_EQ(tree_.GetSelectedItem(), photos);
    ASSERT_FALSE(host_.folderChanges.empty());
    EXPECT_TRUE(EqualIgnoringCase(host_.folderChanges.back().folder, root_ + L"photos\\"));
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\"));
}

TEST_F(DirTree, ExpandingReadsAllFoldersAndProbesEachForASubFolder) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    // Until photos itself is expanded, only its first folder is known.
    EXPECT_EQ(ChildLabels(photos).size(), 1u);
    // VK_RIGHT on a collapsed item with a button expands it.
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // the user expands photos
    ASSERT_TRUE(IsExpanded(photos));
    EXPECT_EQ(ChildLabels(photos), (std::vector<std::wstring>{L"2004", L"2005"}));
    // 2004 has two sub-folders, but only one is read to give it its button;
    // 2005 has none and gets no button.
    EXPECT_EQ(ChildLabels(Child(photos, L"2004")).size(), 1u);
    // 2005 has no sub-folder, so nothing was probed under it.
    EXPECT_TRUE(ChildLabels(Child(photos, L"2005")).empty());
    // Files are not folders.
    HTREEITEM docs = tree_.SelectPath(root_ + L"docs\\");
    // docs holds folder a and the file notes.txt, so one child is expected.
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(ChildLabels(docs), std::vector<std::wstring>{L"a"});
}

TEST_F(DirTree, EveryExpansionReadsTheFoldersAfresh) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
    // Made after photos was first expanded; only a fresh read on the next expansion can show it.
    ASSERT_TRUE(CreateDirectoryW((root_ + L"photos\\2006").c_str(), nullptr));
    SendMessageW(tree_, WM_KEYDOWN, VK_LEFT, 0);  // collapse
    ASSERT_FALSE(IsExpanded(photos));
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // and expand again
    EXPECT_EQ(ChildLabels(photos), (std::vector<std::wstring>{L"2004", L"2005", L"2006"}));
}

TEST_F(DirTree, SelectingAFolderMakesItCurrentOnceStartUpHasFinished) {
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    theSettings.ready = true;
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // expand photos
    // Expanding keeps photos selected, which is why the host still has seen nothing.
    HTREEITEM photos = tree_.GetSelectedItem();
    ASSERT_NE(Child(photos, L"2005"), nullptr);
    ASSERT_TRUE(host_.folderChanges.empty());
    tree_.SelectItem(Child(photos, L"2005"));
    ASSERT_EQ(host_.folderChanges.size(), 1u);
    EXPECT_TRUE(EqualIgnoringCase(host_.folderChanges[0].folder, root_ + L"photos\\2005\\"));
    // The folder carries a trailing backslash and asks for a rescan, and LastPath is set to the
    // same string.
    EXPECT_TRUE(host_.folderChanges[0].rescan);
    EXPECT_EQ(theSettings.LastPath, host_.folderChanges[0].folder);
}

// While a run holds the current folder, neither a selection nor a label
// edit changes it; once the run is over, both work again.
TEST_F(DirTree, AHeldFolderStaysSelectedAndKeepsItsName) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    theSettings.ready = true;
    theSettings.LastPath = tree_.GetItemPath(photos);
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // expand photos
    HTREEITEM year = Child(photos, L"2005");
    ASSERT_NE(year, nullptr);
    host_.running = true;
    // While running is set the selection is refused, and EditLabel below opens no edit and tells
    // the host nothing.
    tree_.SelectItem(year);
    EXPECT_EQ(tree_.GetSelectedItem(), photos);
    EXPECT_EQ(tree_.EditLabel(photos), nullptr);
    EXPECT_EQ(EditControl(), nullptr);
    EXPECT_TRUE(host_.folderChanges.empty());
    EXPECT_TRUE(host_.labelEditing.empty());
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\"));
    host_.running = false;
    tree_.SelectItem(year);
    EXPECT_EQ(tree_.GetSelectedItem(), year);
    ASSERT_EQ(host_.folderChanges.size(), 1u);
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\2005\\"));
}

TEST_F(DirTree, SelectChildFolderFindsTheSubFolderInAnyLetterCase) {
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    theSettings.ready = true;
    // Searches the selected item's children in any letter case. A find selects the child, so the
    // next call searches under it: "JAN" is found under 2004 with its own spelling kept.
    HTREEITEM found = tree_.SelectChildFolder(L"2004");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(tree_.GetSelectedItem(), found);
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\2004\\"));
    HTREEITEM jan = tree_.SelectChildFolder(L"JAN");
    ASSERT_NE(jan, nullptr);
    EXPECT_EQ(tree_.GetItemText(jan), L"jan");
    // A failed lookup leaves the selection where it was.
    EXPECT_EQ(tree_.SelectChildFolder(L"mar"), nullptr);
    EXPECT_EQ(tree_.GetSelectedItem(), jan);
}

TEST_F(DirTree, SelectChildFolderFindsANewFolderAndKeepsOpenBranches) {
    HTREEITEM year = tree_.SelectPath(root_ + L"photos\\2004\\");
    ASSERT_NE(year, nullptr);
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // the user opens 2004
    ASSERT_TRUE(IsExpanded(year));
    HTREEITEM photos = tree_.GetParentItem(year);
    tree_.SelectItem(photos);
    theSettings.ready = true;
    // Both are made on disk after the tree was read, so SelectChildFolder must read photos'
    // folders again to find 2006.
    ASSERT_TRUE(CreateDirectoryW((root_ + L"photos\\2006").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((root_ + L"photos\\2005\\spring").c_str(), nullptr));

    HTREEITEM added = tree_.SelectChildFolder(L"2006");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(tree_.GetSelectedItem(), added);
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\2006\\"));
    // The same items, still open with what they showed; 2005 now has a button.
    EXPECT_EQ(Child(photos, L"2004"), year);
    EXPECT_TRUE(IsExpanded(year));
    EXPECT_EQ(ChildLabels(year), (std::vector<std::wstring>{L"feb", L"jan"}));
    EXPECT_EQ(ChildLabels(photos), (std::vector<std::wstring>{L"2004", L"2005", L"2006"}));
    EXPECT_EQ(ChildLabels(Child(photos, L"2005")), std::vector<std::wstring>{L"spring"});
    // A folder that went from the disk goes from the tree.
    tree_.SelectItem(photos);
    // A lookup that fails still rereads, so the removed folder leaves the tree.
    ASSERT_TRUE(RemoveDirectoryW((root_ + L"photos\\2006").c_str()));
    EXPECT_EQ(tree_.SelectChildFolder(L"2006"), nullptr);
    EXPECT_EQ(ChildLabels(photos), (std::vector<std::wstring>{L"2004", L"2005"}));
    EXPECT_TRUE(IsExpanded(year));
}

TEST_F(DirTree, NumpadStarOpensTheBranchWithoutSelectingOrRescanning) {
    HTREEITEM docs = tree_.SelectPath(root_ + L"docs\\");
    ASSERT_NE(docs, nullptr);
    theSettings.ready = true;
    const std::wstring current = theSettings.LastPath;
    // A result of 1 means the tree handled the key.
    EXPECT_EQ(SendMessageW(tree_, WM_KEYDOWN, VK_MULTIPLY, 0), 1);

    EXPECT_EQ(tree_.GetSelectedItem(), docs);
    EXPECT_TRUE(host_.folderChanges.empty());
    EXPECT_TRUE(host_.refreshesUnlocked.empty());
    EXPECT_EQ(theSettings.LastPath, current);
    // Every folder below docs is open and shows its own sub-folders.
    HTREEITEM a = Child(docs, L"a");
    ASSERT_NE(a, nullptr);
    HTREEITEM b = Child(a, L"b");
    ASSERT_NE(b, nullptr);
    for (HTREEITEM open : {docs, a, b}) {
        EXPECT_TRUE(IsExpanded(open)) << Narrow(tree_.GetItemText(open));
    }
    EXPECT_EQ(ChildLabels(b), std::vector<std::wstring>{L"c"});
    EXPECT_TRUE(ChildLabels(Child(b, L"c")).empty());
    // Folders outside the branch stay as they were.
    EXPECT_FALSE(IsExpanded(Child(tree_.GetParentItem(docs), L"photos")));
}

// With nothing selected there is no folder to search under.
TEST_F(DirTree, SelectChildFolderWithoutSelectionFindsNothing) {
    TreeView_SelectItem(tree_, nullptr);
    ASSERT_EQ(tree_.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree_.SelectChildFolder(L"photos"), nullptr);
}

TEST_F(DirTree, RenamingAFolderInPlaceMovesItAndMakesItCurrent) {
    HTREEITEM item = tree_.SelectPath(root_ + L"photos\\2004\\");
    ASSERT_NE(item, nullptr);
    theSettings.ready = true;
    theSettings.LastPath = tree_.GetItemPath(item);
    // The folder moves on disk, the item keeps its handle with the new text, and LastPath follows.
    // The host is told once without a rescan.
    RenameInPlace(item, L"summer");
    EXPECT_TRUE(IsFolder(root_ + L"photos\\summer\\jan"));
    EXPECT_FALSE(IsFolder(root_ + L"photos\\2004"));
    EXPECT_EQ(tree_.GetItemText(item), L"summer");
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\summer\\"))
        << Narrow(theSettings.LastPath);
    ASSERT_EQ(host_.folderChanges.size(), 1u);
    EXPECT_EQ(host_.folderChanges[0].folder, theSettings.LastPath);
    EXPECT_FALSE(host_.folderChanges[0].rescan);
    EXPECT_EQ(host_.labelEditing, (std::vector<bool>{true, false}));
    // The children are reached under the new name.
    EXPECT_TRUE(IsFolder(tree_.GetItemPath(tree_.GetChildItem(item))));
}

TEST_F(DirTree, ARefusedFolderNameLeavesDiskLabelAndCurrentFolderAlone) {
    HTREEITEM item = tree_.SelectPath(root_ + L"photos\\2004\\");
    ASSERT_NE(item, nullptr);
    theSettings.ready = true;
    theSettings.LastPath = tree_.GetItemPath(item);
    const std::wstring before = theSettings.LastPath;
    // The folder's and photos' contents are taken before the attempts, to prove that no refused
    // name moved, made or removed anything.
    const std::vector<std::wstring> siblings = folder_.Names();
    const std::vector<std::wstring> inPhotos = test::ListNames(root_ + L"photos\\");
    // A sibling's name, paths that would move it up or down, invalid names,
    // names the system would store without their trailing dot or space, and
    // no change at all.
    const std::vector<std::wstring> names = {L"2005",    L"..\\2004b", L"2005\\x", L"a:b?",
                                             L"summer ", L"summer.",   L"CON",     L"2004"};
    std::vector<bool> editing;
    for (const std::wstring& name : names) {
        // Each attempt opens and ends an edit, so labelEditing gains true then false even when the
        // name is refused or unchanged.
        RenameInPlace(item, name);
        EXPECT_EQ(tree_.GetItemText(item), L"2004") << Narrow(name);
        EXPECT_TRUE(IsFolder(root_ + L"photos\\2004\\jan")) << Narrow(name);
        EXPECT_EQ(theSettings.LastPath, before) << Narrow(name);
        EXPECT_TRUE(IsFolder(theSettings.LastPath)) << Narrow(name);
        editing.insert(editing.end(), {true, false});
    }
    EXPECT_EQ(folder_.Names(), siblings);
    EXPECT_EQ(test::ListNames(root_ + L"photos\\"), inPhotos);
    // "2005\\x" must not have moved 2004 into 2005.
    EXPECT_EQ(test::ListNames(root_ + L"photos\\2005\\"), std::vector<std::wstring>{});
    EXPECT_TRUE(host_.folderChanges.empty());
    EXPECT_EQ(host_.labelEditing, editing);
}

TEST_F(DirTree, ADrivesLabelCannotBeEdited) {
    // A drive root refuses the edit before any edit control exists, and the host is not told.
    EXPECT_EQ(tree_.EditLabel(tree_.GetRootItem()), nullptr);
    EXPECT_EQ(EditControl(), nullptr);
    EXPECT_TRUE(host_.labelEditing.empty());
}

TEST_F(DirTree, KeysRenameStartTheBatchAndUndo) {
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    // F2 opens the edit; TRUE below cancels it, so nothing is renamed.
    SendMessageW(tree_, WM_KEYDOWN, VK_F2, 0);
    EXPECT_NE(EditControl(), nullptr);
    TreeView_EndEditLabelNow(tree_, TRUE);
    // Enter is handled (result 1) and hands the batch to the host.
    EXPECT_EQ(SendMessageW(tree_, WM_KEYDOWN, VK_RETURN, 0), 1);
    EXPECT_EQ(host_.batchRenames, 1);

    // A sent WM_KEYDOWN carries no modifier state, so Ctrl is marked down in this thread's key
    // state, where GetKeyState reads it. 0x80 is the high bit that marks a key as down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(tree_, WM_KEYDOWN, 'Z', 0);
    EXPECT_EQ(host_.undos, 1);
    // Ctrl+C puts the selected label on the clipboard, read back below.
    SendMessageW(tree_, WM_KEYDOWN, 'C', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    // Without Ctrl these are ordinary keys of the tree.
    SendMessageW(tree_, WM_KEYDOWN, 'Z', 0);
    EXPECT_EQ(host_.undos, 1);

    // Read after the keys; a failed open stops the test before GetClipboardData.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::wstring copied = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied, L"photos");  // the label, not the path
}

TEST_F(DirTree, ContextMenuHoldsItsThreeCommandsInTheCurrentLanguage) {
    HMENU menu = tree_.ContextMenu();
    ASSERT_NE(menu, nullptr);
    // Four items: the separator at position 1 is expected with identifier 0, and its text is not
    // checked.
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    const UINT ids[] = {ID_OPEN_IN_EXPLORER, 0, ID_EDIT_COPY, ID_EDIT_RENAME};
    const UINT texts[] = {IDS_OPEN_IN_EXPLORER, 0, IDS_MENU_COPY, IDS_MENU_RENAME};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GetMenuItemID(menu, i), ids[i] == 0 ? 0u : ids[i]);
        if (texts[i] != 0) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
            EXPECT_EQ(text, LoadText(texts[i]));
        }
    }
    wchar_t text[64] = {};
    // The same item read by command shows the English text with its accelerator mark, as the
    // current language gives it.
    GetMenuStringW(menu, ID_OPEN_IN_EXPLORER, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Open in Explorer");
}

// Closes every context menu shortly after it opens, counting them and noting
// what the host saw while the first one was open.
struct MenuWatch {
    static inline FakeHost* host = nullptr;
    static inline int menusShown = 0;
    static inline bool lockedDuringMenu = false;
    static inline std::size_t changesDuringMenu = 0;
    static inline std::size_t refreshesDuringMenu = 0;
    static inline std::vector<bool> grayed;  // Open, Copy, Rename, in the first menu
    static inline HMENU menu = nullptr;

    MenuWatch(FakeHost* watched, HMENU watchedMenu) {
        host = watched;
        menu = watchedMenu;
        menusShown = 0;
        grayed.clear();
        // Ticks every 150 ms; a tick when no menu is open does nothing.
        timer_ = SetTimer(nullptr, 0, 150, &Tick);
    }
    ~MenuWatch() { KillTimer(nullptr, timer_); }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (!GetGUIThreadInfo(GetCurrentThreadId(), &info) || !(info.flags & GUI_INMENUMODE)) {
            return;
        }
        // Only the first menu is sampled; later ones are counted and closed, so a second menu
        // shows up as a count of 2.
        if (++menusShown == 1) {
            lockedDuringMenu = host->locked;
            changesDuringMenu = host->folderChanges.size();
            refreshesDuringMenu = host->refreshesUnlocked.size();
            for (UINT command : {ID_OPEN_IN_EXPLORER, ID_EDIT_COPY, ID_EDIT_RENAME}) {
                grayed.push_back((GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0);
            }
        }
        // Closing the menu ends its loop, and the call that raised it returns.
        EndMenu();
    }

    // Lets a menu that some message raises later open (and be closed).
    static void Pump(DWORD milliseconds) {
        const DWORD end = GetTickCount() + milliseconds;
        MSG message;
        // Dispatches in short rounds until the deadline, so a menu raised by a posted message
        // opens, and the timer closes it, within the wait.
        while (GetTickCount() < end) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
    }

private:
    UINT_PTR timer_;
};

POINT LabelCentreOnScreen(HWND tree, HTREEITEM item) {
    RECT label{};
    // TRUE gives the rectangle of the text alone. Its centre goes to screen coordinates because
    // the test places the cursor there before sending an NM_RCLICK that carries no position.
    TreeView_GetItemRect(tree, item, &label, TRUE);
    POINT at{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    ClientToScreen(tree, &at);
    return at;
}

TEST_F(DirTree, RightClickOnAnotherFolderSelectsItAndRescansOnceWhenTheMenuCloses) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
    HTREEITEM target = Child(photos, L"2005");
    ASSERT_NE(target, nullptr);
    theSettings.ready = true;
    const POINT at = LabelCentreOnScreen(tree_, target);
    ASSERT_TRUE(SetCursorPos(at.x, at.y));

    MenuWatch watch(&host_, tree_.ContextMenu());
    // Sent to the pane, as the control would notify its parent.
    NMHDR click{tree_, IDC_DIR_TREE, NM_RCLICK};
    // Handled, so that the tree does not raise a second menu of its own.
    EXPECT_EQ(SendMessageW(pane_, WM_NOTIFY, IDC_DIR_TREE, reinterpret_cast<LPARAM>(&click)), 1);

    EXPECT_EQ(MenuWatch::menusShown, 1);
    EXPECT_EQ(tree_.GetSelectedItem(), target);
    // While the menu is open, refreshing is locked and the folder has changed once under that
    // lock, but nothing is rescanned. After the menu closes the lock is lifted and one unlocked
    // rescan follows.
    EXPECT_TRUE(MenuWatch::lockedDuringMenu);
    EXPECT_EQ(MenuWatch::changesDuringMenu, 1u);
    EXPECT_EQ(MenuWatch::refreshesDuringMenu, 0u);
    EXPECT_EQ(MenuWatch::grayed, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(host_.folderChanges.size(), 1u);
    EXPECT_TRUE(host_.folderChanges[0].lockedThen);
    EXPECT_TRUE(EqualIgnoringCase(theSettings.LastPath, root_ + L"photos\\2005\\"));
    EXPECT_EQ(host_.locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(host_.refreshesUnlocked, std::vector<bool>{true});
}

TEST_F(DirTree, RightClickOnTheSelectedFolderOnlyShowsTheMenu) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    theSettings.ready = true;
    const POINT at = LabelCentreOnScreen(tree_, photos);
    ASSERT_TRUE(SetCursorPos(at.x, at.y));

    MenuWatch watch(&host_, tree_.ContextMenu());
    NMHDR click{tree_, IDC_DIR_TREE, NM_RCLICK};
    SendMessageW(pane_, WM_NOTIFY, IDC_DIR_TREE, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(MenuWatch::menusShown, 1);
    EXPECT_EQ(tree_.GetSelectedItem(), photos);
    // Right-clicking the folder already selected neither locks nor refreshes.
    EXPECT_TRUE(host_.locks.empty());
    EXPECT_TRUE(host_.refreshesUnlocked.empty());
}

TEST_F(DirTree, ARealRightClickOpensOneMenu) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    const POINT at = LabelCentreOnScreen(tree_, photos);
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    POINT client = at;
    ScreenToClient(tree_, &client);

    MenuWatch watch(&host_, tree_.ContextMenu());
    // The tree waits for the button's release to tell a click from a drag.
    PostMessageW(tree_, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    SendMessageW(tree_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
    MenuWatch::Pump(600);
    EXPECT_EQ(MenuWatch::menusShown, 1);
}

TEST_F(DirTree, KeyboardContextMenuGraysTheCommandsWithoutASelection) {
    TreeView_SelectItem(tree_, nullptr);
    ASSERT_EQ(tree_.GetSelectedItem(), nullptr);
    {
        MenuWatch watch(&host_, tree_.ContextMenu());
        // An lParam of -1 marks a menu asked for from the keyboard, with no mouse position.
        SendMessageW(tree_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HWND(tree_)), -1);
        EXPECT_EQ(MenuWatch::menusShown, 1);
        // With no selection all three commands are grayed. The inner block ends this watch and its
        // timer before the second one starts.
        EXPECT_EQ(MenuWatch::grayed, (std::vector<bool>{true, true, true}));
    }
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    MenuWatch watch(&host_, tree_.ContextMenu());
    SendMessageW(tree_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(HWND(tree_)), -1);
    EXPECT_EQ(MenuWatch::menusShown, 1);
    EXPECT_EQ(MenuWatch::grayed, (std::vector<bool>{false, false, false}));
}

TEST_F(DirTree, LoadTextsRetextsTheMenu) {
    HMENU menu = tree_.ContextMenu();
    // Spoils one text, so only a real reload can restore it.
    ModifyMenuW(menu, ID_EDIT_COPY, MF_BYCOMMAND | MF_STRING, ID_EDIT_COPY, L"stale");
    tree_.LoadTexts();
    wchar_t text[64] = {};
    GetMenuStringW(menu, ID_EDIT_COPY, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(text, LoadText(IDS_MENU_COPY));
}

TEST_F(DirTree, CommandsAreTakenWithCodeZeroOrOneOnly) {
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    // The high word is the notification code: 0 from a menu, 1 from an accelerator. Code 2 is
    // ignored.
    SendMessageW(tree_, WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, 2), 0);
    EXPECT_EQ(host_.undos, 0);
    SendMessageW(tree_, WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, 0), 0);
    SendMessageW(tree_, WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, 1), 0);
    EXPECT_EQ(host_.undos, 2);
    // Rename from the menu opens the label edit, cancelled at once.
    SendMessageW(tree_, WM_COMMAND, MAKEWPARAM(ID_EDIT_RENAME, 0), 0);
    EXPECT_NE(EditControl(), nullptr);
    TreeView_EndEditLabelNow(tree_, TRUE);
}

TEST_F(DirTree, CopyReportsAClipboardThatCannotBeOpened) {
    ASSERT_NE(tree_.SelectPath(root_ + L"photos\\"), nullptr);
    std::vector<std::wstring> messages;
    SetMessageBoxHook([&](HWND, const std::wstring& text, UINT type) {
        messages.push_back(text);
        // Masking with 0xF keeps the button type, so only a plain OK box is accepted.
        EXPECT_EQ(type & 0xF, static_cast<UINT>(MB_OK));
        return IDOK;
    });
    // Another thread holds the clipboard open while the tree tries to copy.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The thread keeps the clipboard open until release is set, so the tree's OpenClipboard fails.
    // Each wait is bounded at 10 s, so a hang cannot stall the test.
    std::thread holder([&] {
        OpenClipboard(nullptr);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        CloseClipboard();
    });
    WaitForSingleObject(opened, 10000);
    tree_.CopyLabelToClipboard();
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"Can not open clip board!!"});
}

TEST_F(DirTree, BackgroundIsNotErasedButPaintedWithTheItems) {
    HTREEITEM photos = tree_.SelectPath(root_ + L"photos\\");
    ASSERT_NE(photos, nullptr);
    RECT client{};
    GetClientRect(tree_, &client);
    // Three pixels inside the bottom-right corner, a spot the few items at the top do not reach.
    const POINT empty{client.right - 3, client.bottom - 3};
    RECT label{};
    ASSERT_TRUE(tree_.GetItemRect(photos, &label, true));

    HDC dc = GetDC(tree_);
    const COLORREF red = RGB(255, 0, 0);
    HBRUSH brush = CreateSolidBrush(red);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // Erasing leaves the screen alone: painting fills the background itself.
    EXPECT_EQ(SendMessageW(tree_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    EXPECT_EQ(GetPixel(dc, empty.x, empty.y), red);

    // A full repaint must cover the red with the window colour, since no erase happened before it.
    InvalidateRect(tree_, nullptr, TRUE);
    UpdateWindow(tree_);
    EXPECT_EQ(GetPixel(dc, empty.x, empty.y), GetSysColor(COLOR_WINDOW));
    // The selected label is drawn: it holds more than the background.
    bool drawn = false;
    for (int x = label.left; x < label.right && !drawn; ++x) {
        // Samples the middle row of the label. Any pixel that is neither background nor red shows
        // that text or highlight was drawn.
        const COLORREF pixel = GetPixel(dc, x, (label.top + label.bottom) / 2);
        drawn = pixel != GetSysColor(COLOR_WINDOW) && pixel != red;
    }
    EXPECT_TRUE(drawn);
    ReleaseDC(tree_, dc);
}

}  // namespace
