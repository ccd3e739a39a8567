// CFileListCtrl: what the two file lists of the pane share. Each row owns one
// CFileItem (its item data) and the list view asks for the row's text and
// icon only when it shows them. Two columns (name and type) whose widths and
// order live in the settings, rows drawn off-screen with a blended selection,
// a background erase that leaves the rows alone, a context menu, copying the
// selected names, select-all and scrolling in step with the other list.
//
// The pane subclasses the dialog's list view, sets the pane and calls
// InitControl once; the pane reflects the list's notifications to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_list.h"
#include "file_list_pane.h"
#include "list_ctrl.h"

namespace norvalex {

// The options the list sorts with: the settings' SmartSort and the type text
// of folders in the current language.
OrderingOptions CurrentOrdering();

// The text a list shows in `column` (0 name, 1 type) for `item`. A file's
// type is the text after its last '.' in lower case, kept as its typeText.
std::wstring CellText(CFileItem& item, int column);

// The colour a preview row with this mark is drawn in (CLR_NONE for none);
// an unselected marked row has a quarter of it blended into its background.
COLORREF ConflictColour(NameConflict conflict);

class CFileListCtrl : public CListCtrl, public FileList {
public:
    // Name and type.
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
    // The list stops drawing while its rows are replaced or reordered, and
    // draws again once the thread is idle (or when its scroll position is
    // needed): a list view that is shown repaints on every inserted row.
    void SuspendRedraw();
    void ResumeRedraw();
    // The names of the selected rows, one per line, as Unicode text.
    void CopyNamesToClipboard();
    void SelectAllRows();

    HMENU ContextMenu() const { return contextMenu; }
    // Where the context menu opens for a WM_CONTEXTMENU at `point` (screen
    // coordinates; -1 in either coordinate when it came from the keyboard).
    POINT ContextMenuPoint(POINT point) const;
    bool HasArrowImages() const { return arrowImages != nullptr; }
    HIMAGELIST SystemImages() const { return systemImages; }
    // The colour of the selection's frame (the system highlight colour).
    COLORREF SelectionOutline() const { return outlineColour; }

    // FileList: rows in display order, each with its entry as item data.
    int RowCount() const override { return GetItemCount(); }
    CFileItem& Entry(int row) const override;
    bool IsSelected(int row) const override;
    void Clear() override;
    void Reserve(int rows) override;
    void Append(std::unique_ptr<CFileItem> item) override;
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
    // the two columns, their display order.
    void SetupColumns(std::vector<std::uint32_t>& widths, std::vector<std::uint32_t>& order);
    // A key pressed in the list; true when it was turned into a command.
    virtual bool OnKey(WPARAM key);
    // Sends command `id` to the list itself as an accelerator would.
    void SendCommandToSelf(UINT id) const;
    // The main window, to which the filter and undo commands go.
    HWND MainWindow() const;
    void SetMenuText(UINT command, UINT textId) const;
    void EnableMenuCommand(UINT command, bool enable) const;
    void CheckMenuCommand(UINT command, bool check) const;

    FileListPane* m_pane = nullptr;
    int sortColumn = 0;
    bool sortAscending = true;

private:
    // Posted to the list to draw again after its rows were replaced.
    static constexpr UINT kResumeRedraw = WM_APP + 1;

    void BuildContextMenu();
    LRESULT OnGetDispInfo(NMLVDISPINFOW& info) const;
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void DrawRowBackground(HDC dc, int row) const;
    void DrawRowImage(HDC dc, int row, CFileItem& item, bool selected) const;
    void DrawRowTexts(HDC dc, int row, CFileItem& item) const;
    COLORREF SelectionFill() const;
    bool OnEraseBackground(HDC dc);
    void OnContextMenu(POINT point);
    void OnDestroy();
    void SaveColumnLayout();
    void ShowHeaderMark(int column, int format, int image) const;

    HIMAGELIST systemImages = nullptr;  // the shell's; never destroyed
    HIMAGELIST arrowImages = nullptr;   // owned; only with common controls before 6.0
    HWND header = nullptr;
    std::vector<std::uint32_t>* columnOrder = nullptr;  // settings arrays, not owned
    std::vector<std::uint32_t>* columnWidths = nullptr;
    HMENU contextMenu = nullptr;
    // What the list was given as its outline colour; kept here because not
    // every list view can give it back.
    COLORREF outlineColour = 0;
    bool redrawSuspended = false;
};

}  // namespace norvalex
