// The two file lists inside the real pane, on a folder of real files: the
// scan and the preview, types and icons, sorting by header clicks, the
// delayed preview rebuild, copy, select-all, the context menu, in-place
// rename, delete, scrolling in step, opening a sub-folder, the refresh lock
// and the column layout in the settings.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_settings.h"
#include "language.h"
#include "pane_fixture.h"
#include "preview_name.h"
#include "resource.h"
#include "temp_folder.h"

namespace filepane_test {
namespace {

using norvalex::theSettings;
using norvalex::test::TempFolder;
using Names = std::vector<std::wstring>;

// Presses `key` in `window` with Control (and Shift) held as the thread's key state.
void PressKey(HWND window, WPARAM key, bool control, bool shift = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageW(window, WM_KEYDOWN, key, 1);
    state[VK_CONTROL] = 0;
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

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

void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

int HeaderFormat(HWND list, int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    return item.fmt;
}

int HeaderImage(HWND list, int column) {
    HDITEMW item{};
    item.mask = HDI_IMAGE;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    return item.iImage;
}

// Answers the shell's delete confirmation with Yes, and notes whether the
// pane's refreshes were locked while it was open.
struct DeleteConfirmation {
    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM) -> BOOL {
                wchar_t className[16] = {};
                GetClassNameW(hwnd, className, 16);
                if (IsWindowVisible(hwnd) && std::wstring(className) == L"#32770" &&
                    GetDlgItem(hwnd, IDYES) != nullptr) {
                    ++answered;
                    lockedMeanwhile = lockedMeanwhile && pane->refreshLocked;
                    PostMessageW(hwnd, WM_COMMAND, IDYES, 0);
                }
                return TRUE;
            },
            0);
    }
    static inline int answered = 0;
    static inline bool lockedMeanwhile = true;
    static inline norvalex::CFileWnd* pane = nullptr;
};

// The files Wine's recycle bin holds under `name` (it adds a suffix when the
// name is taken), removed again.
int TakeFromTrash(const std::wstring& name) {
    wchar_t trash[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"NORVALEX_TEST_TRASH", trash, MAX_PATH)) return -1;
    int found = 0;
    WIN32_FIND_DATAW entry;
    const std::wstring folder = std::wstring(trash) + L"\\";
    HANDLE search = FindFirstFileW((folder + name + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        ++found;
        DeleteFileW((folder + entry.cFileName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

class FileLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        theSettings.ExtColumnWidth = {180, 60};
        theSettings.ExtColumnOrder = {0, 1};
        theSettings.PreColumnWidth.clear();
        theSettings.PreColumnOrder.clear();
        theSettings.ExtSortColumn = 0;
        theSettings.ExtSortAsc = true;
        theSettings.LeftSpiltterPos = 30;
        theSettings.RightSpiltterPos = 65;
        norvalex::FolderTypeText() = norvalex::LoadText(IDS_FOLDER_TYPE);
        window = std::make_unique<PaneWindow>();
        window->pane->MoveWindow(0, 0, 1000, 300);
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        theSettings.rules = norvalex::RuleSet{};
        theSettings.filter = norvalex::ScanFilter{};
        theSettings.SmartSort = true;
        theSettings.ExtAutoScroll = true;
        theSettings.ready = true;
        theSettings.LastPath = folder.Path();
        Pane().refreshLocked = false;
        folder.AddFolder(L"photos.2004");
        folder.AddFolder(L"sub");
        folder.AddFile(L"sub\\inside.txt");
        for (const wchar_t* name : {L"b.TXT", L"a.txt", L"archive.tar.GZ", L"README", L"x.2"}) {
            folder.AddFile(name);
        }
        Rescan();
    }

    void TearDown() override {
        Pane().StopPreviewTimer();
        SelectRows(Current(), {});
        Pane().currentList.Clear();
        Pane().previewList.Clear();
        window->commands.clear();
    }

    static norvalex::CFileWnd& Pane() { return *window->pane; }
    static HWND Current() { return Pane().currentList; }
    static HWND Preview() { return Pane().previewList; }

    // A rescan with the sort order of the settings (the start of the program).
    static void Rescan() {
        Pane().RefreshFileLists(true);
        Pump(0);
        Pane().StopPreviewTimer();
        window->host.applyCount = 0;
    }

    static int RowOf(HWND list, const std::wstring& name) {
        const Names names = ColumnTexts(list, 0);
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }

    // A click in the middle of a column's header item.
    static void ClickHeader(HWND list, int column) {
        HWND header = ListView_GetHeader(list);
        RECT item{};
        Header_GetItemRect(header, column, &item);
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
    }

    static std::unique_ptr<PaneWindow> window;
    TempFolder folder;
};

std::unique_ptr<PaneWindow> FileLists::window;

TEST_F(FileLists, ScanListsTheFolderWithTypesAndIconsInBothLists) {
    const Names names = ColumnTexts(Current(), 0);
    Names expected = {L"photos.2004", L"sub",    L"a.txt", L"archive.tar.GZ",
                      L"b.TXT",       L"README", L"x.2"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ColumnTexts(Preview(), 0), expected);
    const Names types = ColumnTexts(Current(), 1);
    EXPECT_EQ(types, (Names{L"Folder", L"Folder", L"txt", L"gz", L"txt", L"", L"2"}));
    EXPECT_EQ(ColumnTexts(Preview(), 1), types);
    // Both lists draw again once the refill is over.
    EXPECT_TRUE(IsWindowVisible(Current()));
    EXPECT_TRUE(IsWindowVisible(Preview()));

    // The rows draw from the shell's small system image list, which the
    // lists share with it.
    SHFILEINFOW info{};
    const auto system = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L".", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    EXPECT_EQ(ListView_GetImageList(Current(), LVSIL_SMALL), system);
    EXPECT_TRUE(GetWindowLongPtrW(Current(), GWL_STYLE) & LVS_SHAREIMAGELISTS);
    for (int row = 0; row < ListView_GetItemCount(Current()); ++row) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ListView_GetItem(Current(), &item);
        EXPECT_EQ(item.iImage, Pane().currentList.Entry(row).iconIndex) << row;
    }
    // The list keeps no text of its own: names come from the rows' entries.
    LVITEMW raw{};
    wchar_t buffer[8];
    raw.mask = LVIF_TEXT;
    raw.pszText = buffer;
    raw.cchTextMax = 8;
    EXPECT_TRUE(SendMessageW(Current(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&raw)));
    EXPECT_STREQ(buffer, L"photos.");  // cut to the buffer, never past it
}

TEST(FileListCells, TypeIsTheLowerCaseTextAfterTheLastDotOrFolder) {
    norvalex::FolderTypeText() = L"Folder";
    struct Case {
        const char16_t* name;
        std::uint16_t attributes;
        const wchar_t* type;
    };
    for (const Case& c :
         {Case{u"archive.tar.GZ", 0, L"gz"}, Case{u"README", 0, L""}, Case{u"ends.", 0, L""},
          Case{u"photos.2004", norvalex::ATTR_FOLDER, L"Folder"},
          Case{u"\u00C9T\u00C9.\u00C4B", 0, L"\u00E4b"}}) {
        norvalex::CFileItem item(c.name, c.attributes, 0);
        EXPECT_EQ(norvalex::CellText(item, 1), c.type);
        EXPECT_EQ(norvalex::CellText(item, 0), std::wstring(c.name, c.name + item.name.size()));
        if (!item.IsFolder()) {
            // The shown text is kept as the entry's type text; none without a dot.
            EXPECT_EQ(
                item.typeText.has_value(),
                std::wstring(c.name, c.name + item.name.size()).find(L'.') != std::wstring::npos);
        }
    }
}

TEST_F(FileLists, PreviewShowsTheRuleResultForTheSelectedRowsOnly) {
    theSettings.rules.CaseMode = norvalex::CaseModes::Upper;
    theSettings.rules.NumberEnable = true;
    Pane().RefreshFileLists(false);
    const Names current = ColumnTexts(Current(), 0);
    auto previewOf = [](const std::wstring& name, bool folder, norvalex::NumberingState& n) {
        const std::u16string result = norvalex::ComputePreviewName(
            std::u16string(name.begin(), name.end()), folder, theSettings.rules, n);
        return std::wstring(result.begin(), result.end());
    };
    norvalex::NumberingState numbering = norvalex::StartNumbering(theSettings.rules);
    Names all;
    for (std::size_t row = 0; row < current.size(); ++row) {
        all.push_back(previewOf(current[row], row < 2, numbering));
    }
    EXPECT_EQ(ColumnTexts(Preview(), 0), all);
    EXPECT_NE(all[2], current[2]);

    // Selecting rows rebuilds the preview after the timer: only they change,
    // and they are numbered among themselves.
    window->host.applyCount = 0;
    SelectRows(Current(), {2, 4});
    ASSERT_TRUE(PumpUntil([] { return window->host.applyCount > 0; }));
    numbering = norvalex::StartNumbering(theSettings.rules);
    Names some = current;
    some[2] = previewOf(current[2], false, numbering);
    some[4] = previewOf(current[4], false, numbering);
    EXPECT_EQ(ColumnTexts(Preview(), 0), some);
}

TEST_F(FileLists, ARescanRebuildsThePreviewOnlyOnce) {
    Pane().RefreshFileLists(true);
    Pump(700);
    EXPECT_EQ(window->host.applyCount, 1);
}

// Entries that count their own destruction, to see that rows own them.
struct CountedItem : norvalex::CFileItem {
    explicit CountedItem(int* destroyed) : CFileItem(u"counted", 0, 0), destroyed(destroyed) {}
    ~CountedItem() override { ++*destroyed; }
    int* destroyed;
};

TEST_F(FileLists, RowsOwnTheirEntries) {
    int destroyed = 0;
    Pane().previewList.Clear();
    for (int i = 0; i < 3; ++i)
        Pane().previewList.Append(std::make_unique<CountedItem>(&destroyed));
    EXPECT_EQ(ListView_GetItemCount(Preview()), 3);
    Pane().previewList.Clear();
    EXPECT_EQ(destroyed, 3);
    Pane().previewList.Append(std::make_unique<CountedItem>(&destroyed));
    ListView_DeleteItem(Preview(), 0);
    EXPECT_EQ(destroyed, 4);
}

TEST_F(FileLists, ABurstOfSelectionChangesRebuildsThePreviewOnce) {
    for (int row : {1, 2, 3}) {
        ListView_SetItemState(Current(), row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    EXPECT_EQ(window->host.applyCount, 0);
    ASSERT_TRUE(PumpUntil([] { return window->host.applyCount > 0; }));
    Pump(700);
    EXPECT_EQ(window->host.applyCount, 1);
}

TEST_F(FileLists, SelectedRowsAreDrawnAsOneFramedLightBlock) {
    ASSERT_TRUE(GetWindowLongPtrW(Current(), GWL_STYLE) & LVS_OWNERDRAWFIXED);
    SelectRows(Current(), {2, 3});
    RedrawWindow(Current(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const COLORREF outline = Pane().currentList.SelectionOutline();
    EXPECT_EQ(outline, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF background = ListView_GetBkColor(Current());
    auto blend = [](BYTE b, BYTE o) { return static_cast<BYTE>((3 * b + o + 2) / 4); };
    const COLORREF fill = RGB(blend(GetRValue(background), GetRValue(outline)),
                              blend(GetGValue(background), GetGValue(outline)),
                              blend(GetBValue(background), GetBValue(outline)));
    RECT row2{}, row3{}, row4{};
    ListView_GetItemRect(Current(), 2, &row2, LVIR_BOUNDS);
    ListView_GetItemRect(Current(), 3, &row3, LVIR_BOUNDS);
    ListView_GetItemRect(Current(), 4, &row4, LVIR_BOUNDS);
    HDC dc = GetDC(Current());
    const int blankX = row2.right - 3;  // right of the short type texts
    EXPECT_EQ(GetPixel(dc, blankX, (row2.top + row2.bottom) / 2), fill);
    EXPECT_EQ(GetPixel(dc, row2.left, (row2.top + row2.bottom) / 2), outline);
    EXPECT_EQ(GetPixel(dc, blankX, row2.top), outline);      // the block's top edge
    EXPECT_EQ(GetPixel(dc, blankX, row2.bottom - 1), fill);  // no line between the rows
    EXPECT_EQ(GetPixel(dc, blankX, row3.top), fill);
    EXPECT_EQ(GetPixel(dc, blankX, row3.bottom - 1), outline);  // the block's bottom edge
    EXPECT_EQ(GetPixel(dc, blankX, (row4.top + row4.bottom) / 2), background);
    ReleaseDC(Current(), dc);
}

TEST_F(FileLists, HeaderClicksSortReverseAndMarkTheColumn) {
    ClickHeader(Current(), 1);
    const Names byType = ColumnTexts(Current(), 0);
    EXPECT_EQ(ColumnTexts(Current(), 1),
              (Names{L"Folder", L"Folder", L"", L"2", L"gz", L"txt", L"txt"}));
    EXPECT_EQ(ColumnTexts(Preview(), 0), byType);  // the preview follows at once
    EXPECT_EQ(theSettings.ExtSortColumn, 1u);
    EXPECT_TRUE(theSettings.ExtSortAsc);
    EXPECT_TRUE(HeaderFormat(Current(), 1) & HDF_SORTUP);
    EXPECT_FALSE(HeaderFormat(Current(), 0) & (HDF_SORTUP | HDF_SORTDOWN));

    // A second click mirrors the rows exactly, ties included.
    ClickHeader(Current(), 1);
    Names reversed(byType.rbegin(), byType.rend());
    EXPECT_EQ(ColumnTexts(Current(), 0), reversed);
    EXPECT_EQ(ColumnTexts(Preview(), 0), reversed);
    EXPECT_FALSE(theSettings.ExtSortAsc);
    EXPECT_TRUE(HeaderFormat(Current(), 1) & HDF_SORTDOWN);

    ClickHeader(Current(), 0);
    EXPECT_EQ(ColumnTexts(Current(), 0), (Names{L"photos.2004", L"sub", L"a.txt", L"archive.tar.GZ",
                                                L"b.TXT", L"README", L"x.2"}));
    EXPECT_EQ(theSettings.ExtSortColumn, 0u);
    EXPECT_TRUE(theSettings.ExtSortAsc);
    EXPECT_TRUE(HeaderFormat(Current(), 0) & HDF_SORTUP);
    EXPECT_FALSE(HeaderFormat(Current(), 1) & (HDF_SORTUP | HDF_SORTDOWN));
    // The click rebuilt the preview itself; no second rebuild follows.
    window->host.applyCount = 0;
    Pump(700);
    EXPECT_EQ(window->host.applyCount, 0);
    // The preview list's header sorts nothing.
    ClickHeader(Preview(), 1);
    EXPECT_EQ(ColumnTexts(Preview(), 0), ColumnTexts(Current(), 0));
}

TEST_F(FileLists, CopyPutsTheSelectedNamesOnTheClipboard) {
    SetClipboardText(L"before");
    PressKey(Current(), 'C', true);
    EXPECT_EQ(ClipboardText(), L"before");  // nothing selected, nothing copied

    SelectRows(Current(), {2, 5});
    PressKey(Current(), 'C', false);
    EXPECT_EQ(ClipboardText(), L"before");  // C without Control is no command
    PressKey(Current(), 'C', true);
    EXPECT_EQ(ClipboardText(), L"a.txt\r\nREADME");

    theSettings.rules.CaseMode = norvalex::CaseModes::Upper;
    Pane().RefreshFileLists(false);
    SelectRows(Preview(), {0, 3});
    SendMessageW(Preview(), WM_COMMAND, ID_EDIT_COPY, 0);
    const Names preview = ColumnTexts(Preview(), 0);
    EXPECT_EQ(ClipboardText(), preview[0] + L"\r\n" + preview[3]);
}

TEST_F(FileLists, ControlASelectsEveryRow) {
    PressKey(Current(), 'A', true);
    EXPECT_EQ(SelectedRows(Current()).size(), 7u);
    PressKey(Preview(), 'A', true);
    EXPECT_EQ(SelectedRows(Preview()).size(), 7u);
}

TEST_F(FileLists, ContextMenusListTheirCommandsWithCurrentStates) {
    auto commands = [](HMENU menu) {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
        return ids;
    };
    const HMENU current = Pane().currentList.ContextMenu();
    const HMENU preview = Pane().previewList.ContextMenu();
    EXPECT_EQ(commands(current), (std::vector<UINT>{32768, 32769, 32770, 32771, 0, 57634, 0, 57632,
                                                    57641, 0, 57642, 0, 425}));
    EXPECT_EQ(commands(preview),
              (std::vector<UINT>{32768, 32769, 32770, 32771, 0, 57634, 0, 57642, 0, 425}));
    wchar_t text[64] = {};
    GetMenuStringW(current, ID_EDIT_RENAME, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Rename\tF2");

    auto state = [&](UINT command) { return GetMenuState(current, command, MF_BYCOMMAND); };
    theSettings.filter.SetExcluded(norvalex::ATTR_HIDDEN, true);
    theSettings.ExtAutoScroll = false;
    Pane().currentList.UpdateMenu();
    EXPECT_TRUE(state(ID_FILTER_FOLDERS) & MF_CHECKED);
    EXPECT_FALSE(state(ID_FILTER_HIDDEN) & MF_CHECKED);
    EXPECT_FALSE(state(ID_AUTO_SCROLL) & MF_CHECKED);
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
    POINT at = Pane().currentList.ContextMenuPoint(POINT{-1, -1});
    EXPECT_EQ(at.x, centre.x);
    EXPECT_EQ(at.y, centre.y);
    SelectRows(Current(), {});
    at = Pane().currentList.ContextMenuPoint(POINT{-1, -1});
    EXPECT_EQ(at.x, window.left);
    EXPECT_EQ(at.y, window.top);
    at = Pane().currentList.ContextMenuPoint(POINT{40, 50});
    EXPECT_EQ(at.x, 40);
}

TEST_F(FileLists, FilterAndUndoCommandsGoToTheMainWindowAutoScrollToggles) {
    SendMessageW(Current(), WM_COMMAND, ID_FILTER_HIDDEN, 0);
    SendMessageW(Preview(), WM_COMMAND, MAKEWPARAM(ID_FILTER_SYSTEM, 1), 0);
    PressKey(Current(), 'Z', true);
    EXPECT_EQ(
        window->commands,
        (std::vector<WPARAM>{ID_FILTER_HIDDEN, MAKEWPARAM(ID_FILTER_SYSTEM, 1), ID_EDIT_UNDO}));
    // Notification codes other than menu and accelerator are not commands.
    SendMessageW(Current(), WM_COMMAND, MAKEWPARAM(ID_FILTER_HIDDEN, 2), 0);
    EXPECT_EQ(window->commands.size(), 3u);

    SendMessageW(Preview(), WM_COMMAND, ID_AUTO_SCROLL, 0);
    EXPECT_FALSE(theSettings.ExtAutoScroll);
    SendMessageW(Current(), WM_COMMAND, ID_AUTO_SCROLL, 0);
    EXPECT_TRUE(theSettings.ExtAutoScroll);
}

TEST_F(FileLists, TheTreesEnterAndUndoReachTheMainWindowThroughThePane) {
    PressKey(Pane().tree, VK_RETURN, false);
    EXPECT_EQ(window->host.batchRenames, 1);
    PressKey(Pane().tree, 'Z', true);
    EXPECT_EQ(window->commands, (std::vector<WPARAM>{ID_EDIT_UNDO}));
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
    KillTimer(nullptr, timer);
    Pump(0);  // the menu posts the chosen command to the list
    EXPECT_EQ(window->commands, (std::vector<WPARAM>{ID_FILTER_FOLDERS}));
}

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
    EXPECT_FALSE(window->host.enterRenames);
    SetWindowTextW(edit, L"c.txt");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    Pump(0);
    EXPECT_EQ(ListView_GetEditControl(Current()), nullptr);
    EXPECT_TRUE(window->host.enterRenames);
    EXPECT_EQ(Pane().currentList.EditItem(), -1);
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
    for (const Case& c : {Case{L"b.TXT", false}, Case{L"README", false}, Case{L"new", true}}) {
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

TEST_F(FileLists, DeleteSendsToTheRecycleBinOrWithShiftDeletesForGood) {
    const std::wstring recycled =
        L"nvx-recycled-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    folder.AddFile(recycled);
    folder.AddFile(L"gone.txt");
    Rescan();
    DeleteConfirmation::pane = &Pane();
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
    PressKey(Current(), VK_DELETE, false, true);
    KillTimer(nullptr, timer);
    EXPECT_EQ(DeleteConfirmation::answered, 2);
    EXPECT_FALSE(folder.Exists(L"gone.txt"));
    EXPECT_FALSE(folder.Exists(L"x.2"));
    EXPECT_EQ(TakeFromTrash(L"gone.txt"), 0);
    EXPECT_EQ(ListView_GetItemCount(Current()), 6);
    EXPECT_EQ(ListView_GetItemCount(Preview()), 6);
    EXPECT_TRUE(DeleteConfirmation::lockedMeanwhile);
    EXPECT_FALSE(Pane().refreshLocked);
}

TEST_F(FileLists, ScrollingEitherListScrollsTheOther) {
    TempFolder many;
    for (int i = 0; i < 80; ++i) many.AddFile(L"file" + std::to_wstring(100 + i) + L".dat");
    theSettings.LastPath = many.Path();
    Rescan();
    ASSERT_EQ(ListView_GetItemCount(Preview()), 80);

    for (int i = 0; i < 6; ++i) SendMessageW(Current(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ListView_GetTopIndex(Current()), 6);
    EXPECT_EQ(ListView_GetTopIndex(Preview()), 6);
    SendMessageW(Preview(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(ListView_GetTopIndex(Preview()), 6);
    EXPECT_EQ(ListView_GetTopIndex(Current()), ListView_GetTopIndex(Preview()));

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
    ASSERT_NE(Pane().tree.SelectPath(folder.Path()), nullptr);
    PumpUntil([] { return ListView_GetItemCount(Current()) == 7; }, 2000);
    auto doubleClick = [](int row) {
        RECT bounds{};
        ListView_GetItemRect(Current(), row, &bounds, LVIR_LABEL);
        const LPARAM at = MAKELPARAM(bounds.left + 5, (bounds.top + bounds.bottom) / 2);
        SendMessageW(Current(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(Current(), WM_LBUTTONUP, 0, at);
        SendMessageW(Current(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(Current(), WM_LBUTTONUP, 0, at);
    };
    doubleClick(RowOf(Current(), L"b.TXT"));
    Pump(0);
    EXPECT_EQ(theSettings.LastPath, folder.Path());

    doubleClick(RowOf(Current(), L"sub"));
    Pump(0);
    EXPECT_EQ(theSettings.LastPath, folder.Path() + L"sub\\");
    EXPECT_EQ(window->host.caption, folder.Path() + L"sub\\");
    EXPECT_EQ(ColumnTexts(Current(), 0), Names{L"inside.txt"});
    EXPECT_EQ(ColumnTexts(Preview(), 0), Names{L"inside.txt"});
}

TEST_F(FileLists, ALockedRefreshDoesNothingAndQueuesNothing) {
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

// A pane on common controls before 6.0 draws its own sort arrows; it puts
// damaged column arrays right and leaves the user's layout in the settings.
TEST(FileListColumns, OldCommonControlsArrowsDamagedArraysAndSavedLayout) {
    theSettings.ExtColumnWidth = {50};
    theSettings.ExtColumnOrder = {0, 1};
    theSettings.PreColumnWidth = {90, 40};
    theSettings.PreColumnOrder = {1, 0};
    theSettings.ExtSortColumn = 1;
    theSettings.ExtSortAsc = false;
    int destroyed = 0;
    {
        PaneWindow window(MAKELONG(81, 5));
        norvalex::CFileWnd& pane = *window.pane;
        EXPECT_TRUE(pane.currentList.HasArrowImages());
        HWND current = pane.currentList;
        HWND preview = pane.previewList;
        EXPECT_EQ(ListView_GetColumnWidth(current, 0), 200);
        EXPECT_EQ(ListView_GetColumnWidth(current, 1), 70);
        EXPECT_EQ(ListView_GetColumnWidth(preview, 0), 90);
        int order[2] = {};
        ListView_GetColumnOrderArray(preview, 2, order);
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[1], 0);
        // The stored order is shown with the down arrow image right of "Type".
        EXPECT_EQ(pane.currentList.SortColumn(), 1);
        EXPECT_FALSE(pane.currentList.SortAscending());
        const int format = HeaderFormat(current, 1);
        EXPECT_TRUE(format & HDF_IMAGE);
        EXPECT_TRUE(format & HDF_BITMAP_ON_RIGHT);
        EXPECT_EQ(HeaderImage(current, 1), 1);
        EXPECT_FALSE(HeaderFormat(current, 0) & HDF_IMAGE);
        EXPECT_NE(Header_GetImageList(ListView_GetHeader(current)), nullptr);
        EXPECT_FALSE(HeaderFormat(preview, 0) & (HDF_IMAGE | HDF_SORTUP | HDF_SORTDOWN));

        pane.currentList.Append(std::make_unique<CountedItem>(&destroyed));
        ListView_SetColumnWidth(current, 0, 123);
        int swapped[2] = {1, 0};
        ListView_SetColumnOrderArray(current, 2, swapped);
    }
    EXPECT_EQ(destroyed, 1);  // the rows' entries went with the window
    EXPECT_EQ(theSettings.ExtColumnWidth, (std::vector<std::uint32_t>{123, 70}));
    EXPECT_EQ(theSettings.ExtColumnOrder, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(theSettings.PreColumnWidth, (std::vector<std::uint32_t>{90, 40}));
    EXPECT_EQ(theSettings.PreColumnOrder, (std::vector<std::uint32_t>{1, 0}));
}

}  // namespace
}  // namespace filepane_test
