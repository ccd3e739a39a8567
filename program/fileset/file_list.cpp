/*
 * The default SelectedRows asks IsSelected once per row, in row order.
 */
#include "file_list.h"

namespace norvalex {

std::vector<int> FileList::SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < RowCount(); ++row) {
        if (IsSelected(row)) rows.push_back(row);
    }
    return rows;
}

}  // namespace norvalex
