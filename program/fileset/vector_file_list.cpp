#include "vector_file_list.h"

#include <algorithm>
#include <utility>

namespace norvalex {

void VectorFileList::Append(std::unique_ptr<CFileItem> item) {
    rows_.push_back(Row{std::move(item)});
}

void VectorFileList::ClearSelection() {
    for (Row& row : rows_) row.selected = row.focused = false;
}

void VectorFileList::SortRows(int key, const OrderingOptions& options) {
    // The comparison does not promise a consistent order for every set of
    // names; a merge sort copes with that and keeps equal rows in place.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        return CompareItems(*a.item, *b.item, key, options) < 0;
    });
}

void VectorFileList::ReverseRows() { std::reverse(rows_.begin(), rows_.end()); }

void VectorFileList::SetSortOrder(int column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    ++sortOrderShown_;
}

}  // namespace norvalex
