// CPreListCtrl: the list of current names (control 1002). Beyond what both
// lists share it sorts by a column click, renames a file in place, deletes
// the selected entries (to the recycle bin unless Shift is held), opens a
// sub-folder on double-click, and has the preview rebuilt shortly after any
// change of its rows.
#pragma once

#include <string>

#include "file_list_ctrl.h"

namespace norvalex {

class CPreListCtrl : public CFileListCtrl {
public:
    void InitControl() override;
    void LoadTexts() override;
    void UpdateMenu() override;

    void DeleteSelectedFiles();
    // Starts the label edit of the first selected row.
    void EditSelectedName();
    int EditItem() const { return editItem; }

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The header's menu: the columns that may be shown or hidden.
    HMENU HeaderMenu() const { return headerMenu; }
    // Shows or hides the Modified or the Date Taken column, and keeps the
    // choice in the settings.
    void ToggleColumn(int column);

protected:
    bool OnKey(WPARAM key) override;
    bool OnHeaderContextMenu(POINT point) override;

private:
    void OnColumnClick(int column);
    void OnItemActivate(int row);
    LRESULT OnBeginLabelEdit(const NMLVDISPINFOW& info);
    LRESULT OnEndLabelEdit(const NMLVDISPINFOW& info);

    HMENU headerMenu = nullptr;  // owned
    int editItem = -1;           // the row being renamed in place, or -1
    std::wstring editOldName;
    // The edited row's folder relative to the current one, with its "\\"
    // (empty for the current folder's own entries).
    std::wstring editFolder;
};

}  // namespace norvalex
