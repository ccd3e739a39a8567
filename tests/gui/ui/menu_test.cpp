// Menu 136 from the real resources: every item at its position with its
// command id, its submenu or separator, and the English text.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resource.h"

namespace {

// The expected shape of one menu entry. Item, Separator and Popup below fill it for each kind.
struct MenuSpec {
    UINT id;  // 0 for popups and separators
    std::wstring text;
    bool separator = false;
    std::vector<MenuSpec> items;  // non-empty for a popup
};

MenuSpec Item(UINT id, std::wstring text) { return {id, std::move(text), false, {}}; }
MenuSpec Separator() { return {0, L"", true, {}}; }
MenuSpec Popup(std::wstring text, std::vector<MenuSpec> items) {
    return {0, std::move(text), false, std::move(items)};
}

// Checks the item count first, then each position in turn: the separator flag, whether a submenu
// exists, the label, and then either the command id of a plain item or a recursive check of the
// submenu. The path grows as "bar > &Settings > &Filters", so a failure names where it is. A
// failed count assertion returns from this call only, before any position is read.
void ExpectMenu(HMENU menu, const std::vector<MenuSpec>& expectedItems, const std::wstring& path) {
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expectedItems.size())) << path;
    for (UINT pos = 0; pos < expectedItems.size(); ++pos) {
        const MenuSpec& item = expectedItems[pos];
        SCOPED_TRACE(::testing::Message() << "menu " << path.c_str() << " position " << pos);
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        // MIIM_STRING, together with dwTypeData and cch, copies the label into the 128-character
        // buffer. The same call returns the type, the id and the submenu.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        ASSERT_TRUE(GetMenuItemInfoW(menu, pos, TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, item.separator);
        EXPECT_EQ(info.hSubMenu != nullptr, !item.items.empty());
        if (item.separator) {
            // A separator has no label or id to compare, so the remaining checks are skipped for
            // it.
            continue;
        }
        EXPECT_EQ(std::wstring(text), item.text);
        if (item.items.empty()) {
            EXPECT_EQ(info.wID, item.id);
        } else {
            ExpectMenu(info.hSubMenu, item.items, path + L" > " + item.text);
        }
    }
}

TEST(MainMenu, HasEveryItemWithItsCommandAndPosition) {
    // Menu 136 comes from this test program's own module. The menu is not attached to any window,
    // so it is destroyed at the end.
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(136));
    ASSERT_NE(menu, nullptr);
    // The Language popup is not in the resource: it is inserted at run time
    // between Settings and Edit.
    ExpectMenu(menu,
               {
                   Popup(L"&Settings",
                         {
                             Popup(L"&Filters",
                                   {
                                       Item(32768, L"&Folders"),
                                       Item(32769, L"&Hidden Files"),
                                       Item(32770, L"&Readonly Files"),
                                       Item(32771, L"&System Files"),
                                   }),
                             Popup(L"&Confirm",
                                   {
                                       Item(32774, L"On Start &Renaming"),
                                       Item(32775, L"On &Undo"),
                                   }),
                             Item(32776, L"Auto &Delete Thumbs.db"),
                             Item(32773, L"&Use Smart Sort"),
                             Item(32820, L"&Include Sub-folders"),
                             Item(32772, L"&Register Shortcuts"),
                         }),
                   Popup(L"&Edit", {Item(57643, L"&Undo\tCtrl+Z")}),
                   Popup(L"&Help",
                         {
                             Item(32778, L"&Documention\tF1"),
                             Separator(),
                             Item(32779, L"&Homepage"),
                             Item(32781, L"&Contact the Author"),
                             Separator(),
                             Item(16, L"&About Norvalex..."),
                         }),
               },
               L"bar");
    DestroyMenu(menu);
}

TEST(Resources, HoldIconSortArrowsAndCommonControlsManifest) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // Icon 128 must load at both 32 and 16 pixels. Each sort bitmap must be 14 by 14 with magenta
    // corners.
    EXPECT_NE(LoadImageW(self, MAKEINTRESOURCEW(128), IMAGE_ICON, 32, 32, 0), nullptr);
    EXPECT_NE(LoadImageW(self, MAKEINTRESOURCEW(128), IMAGE_ICON, 16, 16, 0), nullptr);
    for (UINT id : {137u, 138u}) {
        auto* bitmap = static_cast<HBITMAP>(
            LoadImageW(self, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr) << id;
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, 14) << id;
        EXPECT_EQ(info.bmHeight, 14) << id;
        // The corners are magenta, the colour the header's image list makes transparent.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 255)) << id;
        EXPECT_EQ(GetPixel(dc, 13, 13), RGB(255, 0, 255)) << id;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Resource type 24 is RT_MANIFEST, and id 1 is the manifest a process uses at start.
    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(self, manifest)));
    // The resource carries no terminating null, so its length comes from SizeofResource.
    const std::string body(text, SizeofResource(self, manifest));
    EXPECT_NE(body.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(body.find("version=\"6.0.0.0\""), std::string::npos);
    // Paths beyond MAX_PATH without the "\\?\\" form, where the system allows them.
    EXPECT_NE(body.find("<ws2:longPathAware>true</ws2:longPathAware>"), std::string::npos);
}

TEST(Resources, SortArrowsPointUpAndDown) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    // Row of the widest arrow part: near the bottom for "up", near the top for "down".
    auto inkInRow = [&](UINT id, int row) {
        auto* bitmap = static_cast<HBITMAP>(
            LoadImageW(self, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        int ink = 0;
        // 14 is the bitmap width checked in the test above, so the loop covers the whole row.
        for (int x = 0; x < 14; ++x) {
            ink += GetPixel(dc, x, row) != RGB(255, 0, 255) ? 1 : 0;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return ink;
    };
    EXPECT_GT(inkInRow(IDB_SORT_UP, 8), inkInRow(IDB_SORT_UP, 4));
    EXPECT_GT(inkInRow(IDB_SORT_DOWN, 5), inkInRow(IDB_SORT_DOWN, 9));
}

}  // namespace
