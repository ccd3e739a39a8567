// The small interface through which the scan, the preview rebuild and the batch
// rename reach a list of entries: rows in display order, one CFileItem per row,
// a selection flag per row, and the list's stored sort order. The list views
// implement it; tests use VectorFileList.
#pragma once

#include <memory>
#include <vector>

#include "file_item.h"
#include "item_order.h"

namespace norvalex {

class FileList {
public:
    virtual ~FileList() = default;

    virtual int RowCount() const = 0;
    // Every row owns one entry; `row` must be in 0 .. RowCount() - 1.
    virtual CFileItem& Entry(int row) const = 0;
    virtual bool IsSelected(int row) const = 0;
    // The selected rows in display order; lists that know them faster than
    // row by row say so.
    virtual std::vector<int> SelectedRows() const;
    // No row selected or focused any more.
    virtual void ClearSelection() = 0;

    // Removes every row and destroys its entry.
    virtual void Clear() = 0;
    // A hint before a run of appends; lists that cannot use it ignore it.
    virtual void Reserve(int /*rows*/) {}
    virtual void Append(std::unique_ptr<CFileItem> item) = 0;
    // The entries of existing rows were changed in place; a list view shows
    // them again.
    virtual void RowsChanged() {}

    // Reorders the rows by CompareItems with `key` (entries that compare equal
    // may end up in any order).
    virtual void SortRows(int key, const OrderingOptions& options) = 0;
    // Exchanges rows i and n-1-i for i < n/2: entry and complete row state
    // (selection and focus included); nothing is compared.
    virtual void ReverseRows() = 0;

    // The stored order: the column the rows are sorted by and its direction.
    virtual int SortColumn() const = 0;
    virtual bool SortAscending() const = 0;
    // Stores a new order and shows it in the header; does not reorder rows.
    virtual void SetSortOrder(int column, bool ascending) = 0;
};

// Fills in the entry of a row before it is read, for lists whose rows are
// completed after they were laid out (the preview during its rebuild).
class RowFiller {
public:
    // Whether the entry of `row` is complete (rows out of range are).
    virtual bool Filled(int row) const = 0;
    virtual void Fill(int row) = 0;
    // Fills every row still waiting, for what reads the list as a whole.
    virtual void FillAll() = 0;

protected:
    ~RowFiller() = default;
};

// Sorts the list by its stored column and direction and shows that order.
void SortByStoredOrder(FileList& list, const OrderingOptions& options);

// A click on the header of `column` of the current-names list: the sort column
// reverses its rows exactly, another column sorts ascending by itself.
// The caller stores the new order in the settings and refreshes the preview.
void OnColumnClick(FileList& list, int column, const OrderingOptions& options);

}  // namespace norvalex
