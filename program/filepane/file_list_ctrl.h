// CFileListCtrl: what the two file lists of the pane share. The list object
// holds the rows, one CFileItem each, in display order; the list view is an
// owner-data (virtual) one that knows only their number and selection and
// asks for a row's text and icon when it shows them. Two columns (name and type) whose widths and
// order live in the settings, rows drawn off-screen with a blended selection,
// a background erase that leaves the rows alone, a context menu, copying the
// selected names, select-all and scrolling in step with the other list.
//
// The pane subclasses the dialog's list view, sets the pane and calls
// InitControl once; the pane reflects the list's notifications to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_list.h"
#include "file_list_pane.h"
#include "list_ctrl.h"

namespace norvalex {

// The options the list sorts with: the settings' SmartSort, the type text
// of folders in the current language, and where capture times come from.
OrderingOptions CurrentOrdering(CaptureTimeSource* captures);

// The text a list shows in `column` (a ListColumns number) for `item`. A
// file's type is the text after its last '.' in lower case, kept as its
// typeText; the dates are local times, the capture time read through
// `captures` when first shown.
std::wstring CellText(CFileItem& item, int column, CaptureTimeSource* captures = nullptr);

// The id of the header text of `column` (a ListColumns number).
UINT ColumnTextId(int column);

// The colour a preview row with this mark is drawn in (CLR_NONE for none);
// an unselected marked row has a quarter of it blended into its background.
COLORREF ConflictColour(NameConflict conflict);

class CFileListCtrl : public CListCtrl, public FileList {
public:
    // Name and type, which every list shows.
    static constexpr int kColumns = 2;

    ~CFileListCtrl() override;

    void SetPane(FileListPane* pane) { m_pane = pane; }
    // The other list, scrolled along with this one; not owned.
    CFileListCtrl* partner = nullptr;

    // Image lists, header, context menu and styles; once, after subclassing.
    virtual void InitControl();
    // The context menu's and the column headers' texts in the current language.
    virtual void LoadTexts();
    // Checks and enabled states of the context menu, just before it is shown.
    virtual void UpdateMenu();

    // Shows the sort mark of `column` (and removes that of the old sort column).
    void SetSortArrow(int column, bool ascending);
    // Brings the partner to this list's first visible row (when auto scroll is on).
    void SyncPartnerScroll();
    // Completes a row's entry before it is read (the preview while it is
    // rebuilt); not owned, none by default. What reads the rows (Entry, Copy)
    // gets them complete; painting never computes a row: one still waiting is
    // drawn without its name until the filler has computed it and called
    // RedrawRow, so that a paint costs the same however slow the names are.
    void SetRowFiller(RowFiller* rowFiller) { filler = rowFiller; }
    // Draws `row` again at the next paint (the filler has computed it).
    void RedrawRow(int row) const;
    // The names of the selected rows, one per line, as Unicode text.
    void CopyNamesToClipboard();
    void SelectAllRows();

    HMENU ContextMenu() const { return contextMenu; }
    // The ListColumns number of each header item, in the order of the items.
    const std::vector<int>& ShownColumns() const { return shownColumns; }
    // The header item that shows `column`, or -1.
    int ItemOfColumn(int column) const;
    // Where the context menu opens for a WM_CONTEXTMENU at `point` (screen
    // coordinates; -1 in either coordinate when it came from the keyboard).
    POINT ContextMenuPoint(POINT point) const;
    bool HasArrowImages() const { return arrowImages != nullptr; }
    HIMAGELIST SystemImages() const { return systemImages; }
    // The colour of the selection's frame (the system highlight colour).
    COLORREF SelectionOutline() const { return outlineColour; }

    // FileList: rows in display order; selection and focus are the list view's.
    int RowCount() const override { return static_cast<int>(rows.size()); }
    CFileItem& Entry(int row) const override;
    bool IsSelected(int row) const override;
    std::vector<int> SelectedRows() const override;
    void ClearSelection() override;
    void Clear() override;
    void Reserve(int count) override;
    void Append(std::unique_ptr<CFileItem> item) override;
    void RowsChanged() override;
    void SortRows(int key, const OrderingOptions& options) override;
    void ReverseRows() override;
    int SortColumn() const override { return sortColumn; }
    bool SortAscending() const override { return sortAscending; }
    void SetSortOrder(int column, bool ascending) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // The last step of InitControl in both lists: defaults for damaged arrays,
    // the columns (name, type and the `extra` ones, a mask of 1 << column),
    // their display order. `widths` holds a width per column number, `order`
    // the header items' display order.
    void SetupColumns(std::vector<std::uint32_t>& widths, std::vector<std::uint32_t>& order,
                      std::uint32_t extra = 0);
    // Shows or hides one of the extra columns, keeping the widths and the
    // display order of the others; the new one comes last.
    void ShowColumn(int column, bool show);
    // Where the capture times of the Date Taken column come from.
    CaptureTimeSource* CaptureTimes() const;
    // A key pressed in the list; true when it was turned into a command.
    virtual bool OnKey(WPARAM key);
    // A right click on the header (at `point`, screen coordinates); true
    // when the list showed a menu of its own for it.
    virtual bool OnHeaderContextMenu(POINT /*point*/) { return false; }
    // Sends command `id` to the list itself as an accelerator would.
    void SendCommandToSelf(UINT id) const;
    // The main window, to which the filter and undo commands go.
    HWND MainWindow() const;
    void SetMenuText(UINT command, UINT textId) const;
    void EnableMenuCommand(UINT command, bool enable) const;
    void CheckMenuCommand(UINT command, bool check) const;

    FileListPane* m_pane = nullptr;
    HWND header = nullptr;
    int sortColumn = 0;
    bool sortAscending = true;

private:
    // Selection and focus by row, taken before the rows move.
    // What a reordering carries to the rows' new places: the selection, the
    // focus, and the anchor that Shift+click selects from.
    struct RowStates {
        std::vector<bool> selected;
        int focused = -1;
        int anchor = -1;
    };
    RowStates TakeRowStates() const;
    // The entries in display order, for the orders of a tree.
    std::vector<CFileItem*> Entries() const;
    // Moves row order[i] to row i, its selection, focus and anchor along.
    void PutInOrder(const std::vector<std::size_t>& order);
    void PutRowStates(const std::vector<int>& selected, int focused, int anchor);
    // Tells the list view how many rows there are, if it does not know.
    void ShowRowCount();
    // The row a typed prefix names (the list view's incremental search),
    // among the rows already computed.
    int FindRow(const NMLVFINDITEMW& find) const;
    // Whether the entry of `row` is complete (always, without a filler).
    bool Computed(int row) const { return filler == nullptr || filler->Filled(row); }

    void BuildContextMenu();
    LRESULT OnGetDispInfo(NMLVDISPINFOW& info) const;
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void DrawRowBackground(HDC dc, int row) const;
    void DrawRowImage(HDC dc, int row, CFileItem& item, bool selected) const;
    // The texts of a row still waiting for its filler are left out.
    void DrawRowTexts(HDC dc, int row, CFileItem& item, bool waiting) const;
    COLORREF SelectionFill() const;
    bool OnEraseBackground(HDC dc);
    void OnContextMenu(POINT point);
    void OnDestroy();
    void SaveColumnLayout();
    // Header items for shownColumns from item `first` on.
    void InsertColumns(const std::vector<std::uint32_t>& widths, std::size_t first);
    void ShowHeaderMark(int column, int format, int image) const;

    HIMAGELIST systemImages = nullptr;  // the shell's; never destroyed
    HIMAGELIST arrowImages = nullptr;   // owned; only with common controls before 6.0
    std::vector<std::uint32_t>* columnOrder = nullptr;  // settings arrays, not owned
    std::vector<std::uint32_t>* columnWidths = nullptr;
    std::vector<int> shownColumns;
    HMENU contextMenu = nullptr;
    // What the list was given as its outline colour; kept here because not
    // every list view can give it back.
    COLORREF outlineColour = 0;
    std::vector<std::unique_ptr<CFileItem>> rows;
    RowFiller* filler = nullptr;
    bool countPosted = false;
    // Inside the list view's WM_PAINT: the texts it asks for then are drawn,
    // and a row still waiting is not computed for them.
    int painting = 0;
};

}  // namespace norvalex
