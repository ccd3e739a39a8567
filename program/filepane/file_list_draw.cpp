// How the file lists paint: rows drawn off-screen and copied in one block, a
// selection shown as a framed light fill (consecutive selected rows form one
// block), a marked preview row in the colour of its mark (its text, and a
// light tint of it behind an unselected row), and a background erase that
// leaves the rows to the row drawing.
#include "file_list_ctrl.h"

namespace norvalex {
namespace {

// A quarter of the way from the background towards the outline, per channel.
COLORREF Blend(COLORREF background, COLORREF outline) {
    auto channel = [](BYTE b, BYTE o) { return static_cast<BYTE>((3 * b + o + 2) / 4); };
    return RGB(channel(GetRValue(background), GetRValue(outline)),
               channel(GetGValue(background), GetGValue(outline)),
               channel(GetBValue(background), GetBValue(outline)));
}

void FillBand(HDC dc, const RECT& band, COLORREF colour) {
    if (band.left >= band.right || band.top >= band.bottom) return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &band, brush);
    ::DeleteObject(brush);
}

// The list's background colour; a list without one is drawn on the window colour.
COLORREF SolidBackground(COLORREF background) {
    return background == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : background;
}

}  // namespace

COLORREF ConflictColour(NameConflict conflict) {
    switch (conflict) {
        case NameConflict::InvalidName:
            return RGB(204, 0, 0);
        case NameConflict::SameNewName:
            return RGB(170, 85, 0);
        case NameConflict::ExistingName:
            return RGB(136, 0, 170);
        case NameConflict::RegexGaveUp:
            return RGB(0, 102, 204);
        case NameConflict::None:
            break;
    }
    return CLR_NONE;
}

COLORREF CFileListCtrl::SelectionFill() const {
    return Blend(SolidBackground(GetBkColor()), outlineColour);
}

void CFileListCtrl::DrawRowBackground(HDC dc, int row) const {
    RECT bounds{};
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    HBRUSH frame = ::CreateSolidBrush(outlineColour);
    ::FrameRect(dc, &bounds, frame);
    ::DeleteObject(frame);
    ::InflateRect(&bounds, -1, -1);
    if (row > 0 && GetItemState(row - 1, LVIS_SELECTED) != 0) bounds.top -= 1;
    if (row + 1 < GetItemCount() && GetItemState(row + 1, LVIS_SELECTED) != 0) bounds.bottom += 1;
    FillBand(dc, bounds, SelectionFill());
}

void CFileListCtrl::DrawRowImage(HDC dc, int row, CFileItem& item, bool selected) const {
    if (systemImages == nullptr) return;
    RECT icon{};
    GetItemRect(row, &icon, LVIR_ICON);
    ::ImageList_DrawEx(systemImages, item.iconIndex, dc, icon.left, icon.top, 0, 0, CLR_NONE,
                       selected ? outlineColour : CLR_NONE,
                       ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
}

void CFileListCtrl::DrawRowTexts(HDC dc, int row, CFileItem& item, bool waiting) const {
    if (waiting) return;
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    if (item.conflict != NameConflict::None) ::SetTextColor(dc, ConflictColour(item.conflict));
    for (std::size_t headerItem = 0; headerItem < shownColumns.size(); ++headerItem) {
        RECT label{};
        if (!GetSubItemRect(row, static_cast<int>(headerItem), LVIR_LABEL, &label)) continue;
        label.left += 4;
        std::wstring text = CellText(item, shownColumns[headerItem], CaptureTimes());
        ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &label,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
    }
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

void CFileListCtrl::DrawItem(const DRAWITEMSTRUCT& draw) {
    const int row = static_cast<int>(draw.itemID);
    if (row < 0 || row >= RowCount()) return;
    // As it stands: a row still being computed is drawn without its texts.
    CFileItem* item = rows[static_cast<std::size_t>(row)].get();
    const bool waiting = !Computed(row);
    // The row's own bounds as well: some list views hand over an item
    // rectangle that is shifted against them.
    RECT bounds{};
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    RECT area{};
    ::UnionRect(&area, &draw.rcItem, &bounds);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;

    // Drawn in the list's coordinates into a bitmap that covers only the row.
    HDC memory = ::CreateCompatibleDC(draw.hDC);
    HBITMAP bitmap = ::CreateCompatibleBitmap(draw.hDC, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
    FillBand(memory, area, ::GetBkColor(draw.hDC));

    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    if (selected) {
        DrawRowBackground(memory, row);
    } else if (item->conflict != NameConflict::None) {
        FillBand(memory, bounds,
                 Blend(SolidBackground(GetBkColor()), ConflictColour(item->conflict)));
    }
    DrawRowImage(memory, row, *item, selected);
    DrawRowTexts(memory, row, *item, waiting);

    ::BitBlt(draw.hDC, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

bool CFileListCtrl::OnEraseBackground(HDC dc) {
    const int rows = GetItemCount();
    if (rows == 0) return false;
    const int top = GetTopIndex();
    const int perPage = GetCountPerPage();
    const int visible = rows < perPage ? rows : perPage;
    const COLORREF background = GetBkColor();
    const bool solid = background != CLR_NONE;

    RECT client{};
    GetClientRect(&client);
    RECT rowsArea = client;
    RECT bounds{};
    GetItemRect(top, &bounds, LVIR_BOUNDS);
    rowsArea.top = bounds.top;
    if (solid) FillBand(dc, RECT{client.left, client.top, client.right, bounds.top}, background);
    if (top + perPage >= rows) {
        GetItemRect(top + visible - 1, &bounds, LVIR_BOUNDS);
        rowsArea.bottom = bounds.bottom;
        if (solid) {
            FillBand(dc, RECT{client.left, bounds.bottom, client.right, client.bottom}, background);
        }
    }
    if (bounds.right < client.right) {
        rowsArea.right = bounds.right;
        if (solid) {
            FillBand(dc, RECT{bounds.right, rowsArea.top, client.right, rowsArea.bottom},
                     background);
        }
    }
    if (solid) return true;

    // No colour of its own: the default erase paints around the rows, which
    // are then drawn over without being erased first.
    RECT update{};
    ::GetClipBox(dc, &update);
    const bool reachesOutside = update.left < rowsArea.left || update.top < rowsArea.top ||
                                update.right > rowsArea.right || update.bottom > rowsArea.bottom;
    if (!reachesOutside) return true;
    const int saved = ::SaveDC(dc);
    ::ExcludeClipRect(dc, rowsArea.left, rowsArea.top, rowsArea.right, rowsArea.bottom);
    CListCtrl::WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::RestoreDC(dc, saved);
    ::InvalidateRect(m_hWnd, &rowsArea, FALSE);
    return true;
}

}  // namespace norvalex
