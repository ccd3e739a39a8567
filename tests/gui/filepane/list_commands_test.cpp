// The commands of the two file lists: copy, select-all, the context menu,
// commands for the main window, interface texts, in-place rename, delete,
// scrolling in step, opening a sub-folder and the refresh lock.
#include <algorithm>

#include "file_bytes.h"
#include "folder_entries.h"
#include "list_fixture.h"
#include "resource.h"

namespace filepane_test {
namespace {

// Returns a marker string when the clipboard can't be opened, so a comparison fails visibly, and
// an empty string when the clipboard holds no Unicode text.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<no clipboard>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Copies size()+1 wide characters so the terminating null goes along and the reader's string
// conversion stops at the end; the handle is not freed here because SetClipboardData hands it to
// the system.
void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// Answers the shell's delete confirmation with Yes, and notes whether the
// pane's refreshes were locked while it was open.
struct DeleteConfirmation {
    // Timer callback, run while the shell's modal loop dispatches messages: it looks among this
    // thread's windows for a visible system dialog with a Yes button, counts it, records the
    // pane's lock state at that moment, and posts Yes to close it.
    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM) -> BOOL {
                wchar_t className[16] = {};
                GetClassNameW(hwnd, className, 16);
                if (IsWindowVisible(hwnd) && std::wstring(className) == L"#32770" &&
                    GetDlgItem(hwnd, IDYES) != nullptr) {
                    ++answered;
                    // Starts true and is only ANDed, so a single unlocked sighting leaves it false
                    // for the rest of the process.
                    lockedMeanwhile = lockedMeanwhile && pane->refreshLocked;
                    PostMessageW(hwnd, WM_COMMAND, IDYES, 0);
                }
                return TRUE;
            },
            0);
    }
    // Static because the timer procedure can't capture; the values last across tests, and `pane`
    // must be set before the timer starts because the callback dereferences it.
    static inline int answered = 0;
    static inline bool lockedMeanwhile = true;
    static inline norvalex::CFileWnd* pane = nullptr;
};

// The files Wine's recycle bin holds under `name` (it adds a suffix when the
// name is taken), removed again.
int TakeFromTrash(const std::wstring& name) {
    wchar_t trash[MAX_PATH] = {};
    // -1 means no recycle-bin folder is configured, which is different from 0, meaning nothing was
    // found there.
    if (!GetEnvironmentVariableW(L"NORVALEX_TEST_TRASH", trash, MAX_PATH)) return -1;
    int found = 0;
    WIN32_FIND_DATAW entry;
    const std::wstring folder = std::wstring(trash) + L"\\";
    // The trailing wildcard also matches copies the bin stored with a suffix.
    HANDLE search = FindFirstFileW((folder + name + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        ++found;
        // Each match is deleted so a later run doesn't count it again.
        DeleteFileW((folder + entry.cFileName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

TEST_F(FileLists, CopyPutsTheSelectedNamesOnTheClipboard) {
    SetClipboardText(L"before");
    // With nothing selected, Control+C leaves the clipboard as it was.
    PressKey(Current(), 'C', true);
    EXPECT_EQ(ClipboardText(), L"before");  // nothing selected, nothing copied

    // With the fixture's sort, row 2 is a.txt and row 5 is README; the names are joined by CRLF in
    // row order.
    SelectRows(Current(), {2, 5});
    PressKey(Current(), 'C', false);
    EXPECT_EQ(ClipboardText(), L"before");  // C without Control is no command
    PressKey(Current(), 'C', true);
    EXPECT_EQ(ClipboardText(), L"a.txt\r\nREADME");

    // Upper case mode changes the preview names, so the expected text is read from the preview
    // itself; RefreshFileLists(false) rebuilds the preview without a rescan.
    theSettings.rules.CaseMode = norvalex::CaseModes::Upper;
    Pane().RefreshFileLists(false);
    SelectRows(Preview(), {0, 3});
    // A WM_COMMAND carrying ID_EDIT_COPY copies just as the accelerator does.
    SendMessageW(Preview(), WM_COMMAND, ID_EDIT_COPY, 0);
    const Names preview = ColumnTexts(Preview(), 0);
    EXPECT_EQ(ClipboardText(), preview[0] + L"\r\n" + preview[3]);
}

TEST_F(FileLists, ControlASelectsEveryRow) {
    // Seven rows: the two folders and five files from SetUp, in either list.
    PressKey(Current(), 'A', true);
    EXPECT_EQ(SelectedRows(Current()).size(), 7u);
    PressKey(Preview(), 'A', true);
    EXPECT_EQ(SelectedRows(Preview()).size(), 7u);
}

TEST_F(FileLists, ContextMenusListTheirCommandsWithCurrentStates) {
    auto commands = [](HMENU menu) {
        std::vector<UINT> ids;
        // Separators have ID 0, which is why zeros appear in the expected lists.
        for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
        return ids;
    };
    const HMENU current = Pane().currentList.ContextMenu();
    const HMENU preview = Pane().previewList.ContextMenu();
    // The current list's menu has one group of two commands, plus its separator, that the
    // preview's menu lacks.
    EXPECT_EQ(commands(current), (std::vector<UINT>{32768, 32769, 32770, 32771, 0, 57634, 0, 57632,
                                                    57641, 0, 57642, 0, 425}));
    EXPECT_EQ(commands(preview),
              (std::vector<UINT>{32768, 32769, 32770, 32771, 0, 57634, 0, 57642, 0, 425}));
    wchar_t text[64] = {};
    GetMenuStringW(current, ID_EDIT_RENAME, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Rename\tF2");

    auto state = [&](UINT command) { return GetMenuState(current, command, MF_BYCOMMAND); };
    // A check mark shows that a kind of entry is included: hidden entries are now excluded, so
    // unchecked, while folders stay checked under the default filter; UpdateMenu must run for the
    // states to change.
    theSettings.filter.SetExcluded(norvalex::ATTR_HIDDEN, true);
    theSettings.ExtAutoScroll = false;
    Pane().currentList.UpdateMenu();
    EXPECT_TRUE(state(ID_FILTER_FOLDERS) & MF_CHECKED);
    EXPECT_FALSE(state(ID_FILTER_HIDDEN) & MF_CHECKED);
    EXPECT_FALSE(state(ID_AUTO_SCROLL) & MF_CHECKED);
    // Copy, delete and rename are grayed while nothing is selected and enabled once a row is.
    for (UINT command : {ID_EDIT_COPY, ID_EDIT_DELETE, ID_EDIT_RENAME}) {
        EXPECT_TRUE(state(command) & MF_GRAYED) << command;
    }
    SelectRows(Current(), {1});
    Pane().currentList.UpdateMenu();
    for (UINT command : {ID_EDIT_COPY, ID_EDIT_DELETE, ID_EDIT_RENAME}) {
        EXPECT_FALSE(state(command) & MF_GRAYED) << command;
    }

    // Opened from the keyboard: at the selected row's centre, else at the
    // list's top-left corner.
    RECT window{};
    GetWindowRect(Current(), &window);
    RECT row{};
    ListView_GetItemRect(Current(), 1, &row, LVIR_BOUNDS);
    POINT centre{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(Current(), &centre);
    // (-1, -1) is the position a context menu opened from the keyboard receives.
    POINT at = Pane().currentList.ContextMenuPoint(POINT{-1, -1});
    EXPECT_EQ(at.x, centre.x);
    EXPECT_EQ(at.y, centre.y);
    SelectRows(Current(), {});
    at = Pane().currentList.ContextMenuPoint(POINT{-1, -1});
    EXPECT_EQ(at.x, window.left);
    EXPECT_EQ(at.y, window.top);
    // A real mouse position is returned unchanged.
    at = Pane().currentList.ContextMenuPoint(POINT{40, 50});
    EXPECT_EQ(at.x, 40);
}

TEST_F(FileLists, AChosenContextMenuCommandIsCarriedOut) {
    // Picks the first item (the Folders filter) as soon as the menu is open.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (HWND menu = FindWindowW(L"#32768", nullptr)) {
            KillTimer(nullptr, id);
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menu, WM_CHAR, L'\r', 0);
        }
    });
    SendMessageW(Preview(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Preview()),
                 MAKELPARAM(-1, -1));
    // Also stops the timer in case the menu was never found.
    KillTimer(nullptr, timer);
    Pump(0);  // the menu posts the chosen command to the list
    // The filter command is forwarded to the main window, not handled in the list.
    EXPECT_EQ(window->commands, (std::vector<WPARAM>{ID_FILTER_FOLDERS}));
}

TEST_F(FileLists, FilterAndUndoCommandsGoToTheMainWindowAutoScrollToggles) {
    SendMessageW(Current(), WM_COMMAND, ID_FILTER_HIDDEN, 0);
    // A high word of 1 marks an accelerator and 0 a menu; both count as commands.
    SendMessageW(Preview(), WM_COMMAND, MAKEWPARAM(ID_FILTER_SYSTEM, 1), 0);
    PressKey(Current(), 'Z', true);
    EXPECT_EQ(
        window->commands,
        (std::vector<WPARAM>{ID_FILTER_HIDDEN, MAKEWPARAM(ID_FILTER_SYSTEM, 1), ID_EDIT_UNDO}));
    // Notification codes other than menu and accelerator are not commands.
    SendMessageW(Current(), WM_COMMAND, MAKEWPARAM(ID_FILTER_HIDDEN, 2), 0);
    // Code 2 was dropped, so the count stays at the earlier three.
    EXPECT_EQ(window->commands.size(), 3u);

    // Auto-scroll is handled by the pane itself: each send toggles the setting, which SetUp left
    // true, whichever list receives it.
    SendMessageW(Preview(), WM_COMMAND, ID_AUTO_SCROLL, 0);
    EXPECT_FALSE(theSettings.ExtAutoScroll);
    SendMessageW(Current(), WM_COMMAND, ID_AUTO_SCROLL, 0);
    EXPECT_TRUE(theSettings.ExtAutoScroll);
}

TEST_F(FileLists, TheTreesEnterAndUndoReachTheMainWindowThroughThePane) {
    // Enter in the tree shows up as one batch rename on the host, and Control+Z arrives as an undo
    // command.
    PressKey(Pane().tree, VK_RETURN, false);
    EXPECT_EQ(window->host.batchRenames, 1);
    PressKey(Pane().tree, 'Z', true);
    EXPECT_EQ(window->commands, (std::vector<WPARAM>{ID_EDIT_UNDO}));
}

// Overwrites one header text, one menu string and one label, then checks that LoadTexts restores
// each of them from the resources.
TEST_F(FileLists, LoadTextsPutsBackTheInterfaceTexts) {
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = const_cast<wchar_t*>(L"x");
    Header_SetItem(ListView_GetHeader(Current()), 1, &item);
    ModifyMenuW(Pane().previewList.ContextMenu(), ID_EDIT_COPY, MF_BYCOMMAND | MF_STRING,
                ID_EDIT_COPY, L"x");
    SetDlgItemTextW(Pane(), IDC_LABEL_PREVIEW, L"x");
    Pane().LoadTexts();
    wchar_t text[64] = {};
    item.pszText = text;
    item.cchTextMax = 64;
    Header_GetItem(ListView_GetHeader(Current()), 1, &item);
    EXPECT_STREQ(text, L"Type");
    GetMenuStringW(Pane().previewList.ContextMenu(), ID_EDIT_COPY, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Copy\tCtrl+C");
    GetDlgItemTextW(Pane(), IDC_LABEL_PREVIEW, text, 64);
    EXPECT_STREQ(text, L"Preview Filenames");
}

TEST_F(FileLists, InPlaceRenameMovesTheFileAndRescans) {
    const int row = RowOf(Current(), L"a.txt");
    SelectRows(Current(), {row});
    PressKey(Current(), VK_F2, false);
    HWND edit = ListView_GetEditControl(Current());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Pane().currentList.EditItem(), row);
    // Enter renames stay off at the host while the edit box is open and are on again once it
    // closes.
    EXPECT_FALSE(window->host.enterRenames);
    SetWindowTextW(edit, L"c.txt");
    // lParam 1 is a repeat count of one, as a real key press carries.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    Pump(0);
    EXPECT_EQ(ListView_GetEditControl(Current()), nullptr);
    EXPECT_TRUE(window->host.enterRenames);
    EXPECT_EQ(Pane().currentList.EditItem(), -1);
    // The file was moved on disk and both lists were rescanned, so the preview shows the new name
    // too.
    EXPECT_TRUE(folder.Exists(L"c.txt"));
    EXPECT_FALSE(folder.Exists(L"a.txt"));
    EXPECT_NE(RowOf(Current(), L"c.txt"), -1);
    EXPECT_EQ(RowOf(Current(), L"a.txt"), -1);
    EXPECT_NE(RowOf(Preview(), L"c.txt"), -1);
}

TEST_F(FileLists, InPlaceRenameToATakenOrUnchangedNameRenamesNothing) {
    struct Case {
        const wchar_t* typed;
        bool cancel;
    };
    // b.TXT is taken by another file, README is the unchanged name, and "new" is typed and then
    // cancelled with Escape.
    for (const Case& c : {Case{L"b.TXT", false}, Case{L"README", false}, Case{L"new", true}}) {
        // Reset for each case, because the count accumulates.
        window->host.applyCount = 0;
        SelectRows(Current(), {RowOf(Current(), L"README")});
        Pane().currentList.EditSelectedName();
        HWND edit = ListView_GetEditControl(Current());
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, c.typed);
        SendMessageW(edit, WM_KEYDOWN, c.cancel ? VK_ESCAPE : VK_RETURN, 1);
        Pump(0);
        EXPECT_TRUE(folder.Exists(L"README")) << c.typed;
        EXPECT_TRUE(folder.Exists(L"b.TXT")) << c.typed;
        EXPECT_FALSE(folder.Exists(L"new")) << c.typed;
        EXPECT_NE(RowOf(Current(), L"README"), -1) << c.typed;
        EXPECT_TRUE(window->host.enterRenames);
        // The unchanged and the cancelled edit do not rescan; the failed move does.
        EXPECT_EQ(window->host.applyCount, std::wstring(c.typed) == L"b.TXT" ? 1 : 0) << c.typed;
    }
}

TEST_F(FileLists, InPlaceRenameRefusesNamesThatWouldLeaveTheFolderOrChange) {
    using norvalex::test::ListNames;
    using norvalex::test::ReadBytes;
    const std::wstring parent =
        folder.Path().substr(0, folder.Path().rfind(L'\\', folder.Path().size() - 2) + 1);
    const Names inFolder = folder.Names();
    const Names inSub = ListNames(folder.Path(L"sub\\"));
    const Names inParent = ListNames(parent);
    // One name climbs to the parent, one enters sub, two end in a dot or a space, which Windows
    // drops from a stored name, and one is a reserved device name.
    for (const wchar_t* typed : {L"..\\a.txt", L"sub\\a.txt", L"b.", L"summer ", L"CON.txt"}) {
        window->host.applyCount = 0;
        SelectRows(Current(), {RowOf(Current(), L"a.txt")});
        PressKey(Current(), VK_F2, false);
        HWND edit = ListView_GetEditControl(Current());
        ASSERT_NE(edit, nullptr) << typed;
        SetWindowTextW(edit, typed);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        Pump(0);
        EXPECT_EQ(ListView_GetEditControl(Current()), nullptr) << typed;
        EXPECT_TRUE(window->host.enterRenames) << typed;
        // Nothing moved anywhere, and the old name shows again without a rescan.
        EXPECT_EQ(folder.Names(), inFolder) << typed;
        EXPECT_EQ(ListNames(folder.Path(L"sub\\")), inSub) << typed;
        EXPECT_EQ(ListNames(parent), inParent) << typed;
        // a.txt keeps its content, so it was neither overwritten nor replaced.
        EXPECT_EQ(ReadBytes(folder.Path(L"a.txt")), "x") << typed;
        EXPECT_NE(RowOf(Current(), L"a.txt"), -1) << typed;
        EXPECT_EQ(window->host.applyCount, 0) << typed;
    }
}

TEST_F(FileLists, DeleteSendsToTheRecycleBinOrWithShiftDeletesForGood) {
    // The process id keeps parallel runs from sharing a name in the recycle bin.
    const std::wstring recycled =
        L"nvx-recycled-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    folder.AddFile(recycled);
    folder.AddFile(L"gone.txt");
    Rescan();
    DeleteConfirmation::pane = &Pane();
    // Every 200 ms it answers whatever confirmation the delete has opened.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, &DeleteConfirmation::Answer);

    // Nothing selected: no question, nothing deleted.
    PressKey(Current(), VK_DELETE, false);
    EXPECT_EQ(DeleteConfirmation::answered, 0);

    SelectRows(Current(), {RowOf(Current(), recycled)});
    PressKey(Current(), VK_DELETE, false);
    EXPECT_EQ(DeleteConfirmation::answered, 1);
    EXPECT_FALSE(folder.Exists(recycled));
    EXPECT_EQ(RowOf(Current(), recycled), -1);  // rescanned afterwards
    EXPECT_EQ(TakeFromTrash(recycled), 1);

    SelectRows(Current(), {RowOf(Current(), L"gone.txt"), RowOf(Current(), L"x.2")});
    // Shift+Delete removes two rows for good after one confirmation, which brings the total to 2.
    PressKey(Current(), VK_DELETE, false, true);
    KillTimer(nullptr, timer);
    EXPECT_EQ(DeleteConfirmation::answered, 2);
    EXPECT_FALSE(folder.Exists(L"gone.txt"));
    EXPECT_FALSE(folder.Exists(L"x.2"));
    EXPECT_EQ(TakeFromTrash(L"gone.txt"), 0);
    // Seven rows plus two added makes 9; the first delete leaves 8 and this one leaves 6.
    EXPECT_EQ(ListView_GetItemCount(Current()), 6);
    EXPECT_EQ(ListView_GetItemCount(Preview()), 6);
    // The pane was locked during each confirmation and is unlocked once the delete is done.
    EXPECT_TRUE(DeleteConfirmation::lockedMeanwhile);
    EXPECT_FALSE(Pane().refreshLocked);
}

TEST_F(FileLists, ScrollingEitherListScrollsTheOther) {
    TempFolder many;
    // Eighty rows ensure both lists can scroll.
    for (int i = 0; i < 80; ++i) many.AddFile(L"file" + std::to_wstring(100 + i) + L".dat");
    theSettings.LastPath = many.Path();
    Rescan();
    ASSERT_EQ(ListView_GetItemCount(Preview()), 80);

    // Six line-downs put row 6 at the top of both lists.
    for (int i = 0; i < 6; ++i) SendMessageW(Current(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ListView_GetTopIndex(Current()), 6);
    EXPECT_EQ(ListView_GetTopIndex(Preview()), 6);
    // One wheel notch down, sent to the preview, moves the current list to the same top row.
    SendMessageW(Preview(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(ListView_GetTopIndex(Preview()), 6);
    EXPECT_EQ(ListView_GetTopIndex(Current()), ListView_GetTopIndex(Preview()));

    // With auto-scroll off, paging the current list leaves the preview where it was.
    theSettings.ExtAutoScroll = false;
    const int top = ListView_GetTopIndex(Preview());
    SendMessageW(Current(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(ListView_GetTopIndex(Current()), top);
    EXPECT_EQ(ListView_GetTopIndex(Preview()), top);

    // A preview rebuild without rescan lines the preview up again.
    theSettings.ExtAutoScroll = true;
    Pane().RefreshFileLists(false);
    EXPECT_EQ(ListView_GetTopIndex(Preview()), ListView_GetTopIndex(Current()));
    Pane().currentList.Clear();
    Pane().previewList.Clear();
}

TEST_F(FileLists, DoubleClickOnAFolderRowOpensThatFolder) {
    // Selecting in the tree fills the lists asynchronously, so the test waits up to 2000 ms for
    // the seven rows.
    ASSERT_NE(Pane().tree.SelectPath(folder.Path()), nullptr);
    PumpUntil([] { return ListView_GetItemCount(Current()) == 7; }, 2000);
    // Down, up, double-click, up: the order a real double-click produces, 5 pixels inside the
    // row's label.
    auto doubleClick = [](int row) {
        RECT bounds{};
        ListView_GetItemRect(Current(), row, &bounds, LVIR_LABEL);
        const LPARAM at = MAKELPARAM(bounds.left + 5, (bounds.top + bounds.bottom) / 2);
        SendMessageW(Current(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(Current(), WM_LBUTTONUP, 0, at);
        SendMessageW(Current(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(Current(), WM_LBUTTONUP, 0, at);
    };
    // A double-click on a file row doesn't change the folder.
    doubleClick(RowOf(Current(), L"b.TXT"));
    Pump(0);
    EXPECT_EQ(theSettings.LastPath, folder.Path());

    // A folder row opens the folder: LastPath and the caption change, and both lists show its
    // single file.
    doubleClick(RowOf(Current(), L"sub"));
    Pump(0);
    EXPECT_EQ(theSettings.LastPath, folder.Path() + L"sub\\");
    EXPECT_EQ(window->host.caption, folder.Path() + L"sub\\");
    EXPECT_EQ(ColumnTexts(Current(), 0), Names{L"inside.txt"});
    EXPECT_EQ(ColumnTexts(Preview(), 0), Names{L"inside.txt"});
}

TEST_F(FileLists, ALockedRefreshDoesNothingAndQueuesNothing) {
    // While locked, neither a rescan nor a selection change does anything; after unlocking,
    // nothing fires by itself, so nothing was queued, and only an explicit refresh finds late.txt.
    Pane().refreshLocked = true;
    folder.AddFile(L"late.txt");
    Pane().RefreshFileLists(true);
    SelectRows(Current(), {0});
    Pump(700);
    EXPECT_EQ(window->host.applyCount, 0);
    EXPECT_EQ(RowOf(Current(), L"late.txt"), -1);
    Pane().refreshLocked = false;
    Pump(100);
    EXPECT_EQ(window->host.applyCount, 0);
    Pane().RefreshFileLists(true);
    EXPECT_NE(RowOf(Current(), L"late.txt"), -1);
}

}  // namespace
}  // namespace filepane_test
