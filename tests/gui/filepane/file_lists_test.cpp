// The two file lists filled from a folder of real files: names, types and
// icons, the preview row for row, the delayed preview rebuild, rows owning
// their entries, the drawn selection, sorting by header clicks, and the
// column layout in the settings.
#include "list_fixture.h"
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <algorithm>

#include "language.h"
#include "preview_name.h"
#include "resource.h"

namespace filepane_test {
namespace {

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

// A quarter of the way from `background` to `colour`, per channel.
COLORREF QuarterTowards(COLORREF background, COLORREF colour) {
    auto blend = [](BYTE b, BYTE o) { return static_cast<BYTE>((3 * b + o + 2) / 4); };
    return RGB(blend(GetRValue(background), GetRValue(colour)),
               blend(GetGValue(background), GetGValue(colour)),
               blend(GetBValue(background), GetBValue(colour)));
}

// Entries that count their own destruction, to see that rows own them.
struct CountedItem : norvalex::CFileItem {
    explicit CountedItem(int* destroyed) : CFileItem(u"counted", 0, 0), destroyed(destroyed) {}
    ~CountedItem() override { ++*destroyed; }
    int* destroyed;
};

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

TEST_F(FileLists, RowsOwnTheirEntries) {
    int destroyed = 0;
    Pane().previewList.Clear();
    for (int i = 0; i < 3; ++i)
        Pane().previewList.Append(std::make_unique<CountedItem>(&destroyed));
    Pump(0);  // the list view learns the count once the appends are over
    EXPECT_EQ(ListView_GetItemCount(Preview()), 3);
    Pane().previewList.Clear();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(ListView_GetItemCount(Preview()), 0);
    // A rebuild that lays out other rows replaces the old ones' entries.
    Pane().previewList.Append(std::make_unique<CountedItem>(&destroyed));
    Pane().RefreshFileLists(false);
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(ListView_GetItemCount(Preview()), 7);
}

TEST_F(FileLists, SelectedRowsAreDrawnAsOneFramedLightBlock) {
    ASSERT_TRUE(GetWindowLongPtrW(Current(), GWL_STYLE) & LVS_OWNERDRAWFIXED);
    SelectRows(Current(), {2, 3});
    RedrawWindow(Current(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const COLORREF outline = Pane().currentList.SelectionOutline();
    EXPECT_EQ(outline, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF background = ListView_GetBkColor(Current());
    const COLORREF fill = QuarterTowards(background, outline);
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

// How many pixels of `rect` in `dc` have `colour`.
int PixelsOf(HDC dc, const RECT& rect, COLORREF colour) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) count += GetPixel(dc, x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST_F(FileLists, PreviewRowsAreMarkedAfreshOnEveryRebuildAndDrawnInTheirColour) {
    using enum norvalex::NameConflict;
    using Marks = std::vector<norvalex::NameConflict>;
    auto marks = [] {
        Marks found;
        for (int row = 0; row < Pane().previewList.RowCount(); ++row) {
            found.push_back(Pane().previewList.Entry(row).conflict);
        }
        return found;
    };
    ASSERT_EQ(ColumnTexts(Current(), 0), (Names{L"photos.2004", L"sub", L"a.txt", L"archive.tar.GZ",
                                                L"b.TXT", L"README", L"x.2"}));
    EXPECT_EQ(marks(), Marks(7, None));
    theSettings.rules.ReplaceEnable = true;

    // Every row renamed: b.TXT gets the name a.txt keeps, in another case.
    theSettings.rules.ReplaceFind = u"b.TXT";
    theSettings.rules.ReplaceReplace = u"A.TXT";
    Pane().RefreshFileLists(false);
    Pump(0);
    EXPECT_EQ(marks(), (Marks{None, None, SameNewName, None, SameNewName, None, None}));

    // The rows are drawn in the mark's colour: a tint behind an unselected
    // row, the usual selection fill behind a selected one, the text in the
    // mark's colour on both.
    ListView_SetItemState(Preview(), 4, LVIS_SELECTED, LVIS_SELECTED);
    RedrawWindow(Preview(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const COLORREF background = ListView_GetBkColor(Preview());
    const COLORREF colour = norvalex::ConflictColour(SameNewName);
    RECT marked{}, plain{}, selected{}, markedName{}, selectedName{};
    ListView_GetItemRect(Preview(), 2, &marked, LVIR_BOUNDS);
    ListView_GetItemRect(Preview(), 3, &plain, LVIR_BOUNDS);
    ListView_GetItemRect(Preview(), 4, &selected, LVIR_BOUNDS);
    ListView_GetSubItemRect(Preview(), 2, 0, LVIR_LABEL, &markedName);
    ListView_GetSubItemRect(Preview(), 4, 0, LVIR_LABEL, &selectedName);
    HDC dc = GetDC(Preview());
    const int blankX = marked.right - 3;
    EXPECT_EQ(GetPixel(dc, blankX, (marked.top + marked.bottom) / 2),
              QuarterTowards(background, colour));
    EXPECT_EQ(GetPixel(dc, blankX, (plain.top + plain.bottom) / 2), background);
    EXPECT_EQ(GetPixel(dc, blankX, (selected.top + selected.bottom) / 2),
              QuarterTowards(background, Pane().previewList.SelectionOutline()));
    EXPECT_GT(PixelsOf(dc, markedName, colour), 0);
    EXPECT_GT(PixelsOf(dc, selectedName, colour), 0);
    ListView_GetSubItemRect(Preview(), 3, 0, LVIR_LABEL, &plain);
    EXPECT_EQ(PixelsOf(dc, plain, colour), 0);
    ReleaseDC(Preview(), dc);
    ListView_SetItemState(Preview(), 4, 0, LVIS_SELECTED);

    // Only README is renamed, to the name of x.2, which keeps it.
    theSettings.rules.ReplaceFind = u"README";
    theSettings.rules.ReplaceReplace = u"X.2";
    window->host.applyCount = 0;
    SelectRows(Current(), {5});
    ASSERT_TRUE(PumpUntil([] { return window->host.applyCount > 0; }));
    EXPECT_EQ(marks(), (Marks{None, None, None, None, None, ExistingName, None}));

    // Every row renamed again; one new name is not a valid name.
    theSettings.rules.ReplaceFind = u".tar.GZ";
    theSettings.rules.ReplaceReplace = u"\\..\\x";
    SelectRows(Current(), {});
    Pane().RefreshFileLists(false);
    Pane().StopPreviewTimer();
    EXPECT_EQ(marks(), (Marks{None, None, None, InvalidName, None, None, None}));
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
