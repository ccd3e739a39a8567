/*
 * Keeps the rows of an in-memory file list in a vector and reorders them in place. Sorting and
 * reversing first ask HoldsTree whether the rows hold a tree. If they do, the tree functions
 * return an index order and PutInOrder applies it; if not, the rows are sorted or reversed
 * directly. Selection and focus flags move with their rows, since they live in the same Row.
 */
#include "vector_file_list.h"

#include <algorithm>
#include <utility>

#include "tree_order.h"

namespace norvalex {

void VectorFileList::Append(std::unique_ptr<CFileItem> item) {
    rows_.push_back(Row{std::move(item)});
}

void VectorFileList::ClearSelection() {
    for (Row& row : rows_) row.selected = row.focused = false;
}

std::vector<CFileItem*> VectorFileList::Entries() const {
    std::vector<CFileItem*> entries;
    entries.reserve(rows_.size());
    for (const Row& row : rows_) entries.push_back(row.item.get());
    return entries;
}

// order must name each present row exactly once; row i of the result is the row that stood at
// position order[i].
void VectorFileList::PutInOrder(const std::vector<std::size_t>& order) {
    std::vector<Row> moved(rows_.size());
    for (std::size_t row = 0; row < order.size(); ++row) moved[row] = std::move(rows_[order[row]]);
    rows_ = std::move(moved);
}

void VectorFileList::SortRows(int key, const OrderingOptions& options) {
    const std::vector<CFileItem*> entries = Entries();
    if (HoldsTree(entries)) {
        PutInOrder(SortedTreeOrder(entries, key, options));
        return;
    }
    // The comparison does not promise a consistent order for every set of
    // names; a merge sort copes with that and keeps equal rows in place.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        return CompareItems(*a.item, *b.item, key, options) < 0;
    });
}

void VectorFileList::ReverseRows() {
    const std::vector<CFileItem*> entries = Entries();
    if (HoldsTree(entries)) {
        PutInOrder(ReversedTreeOrder(entries));
        return;
    }
    std::reverse(rows_.begin(), rows_.end());
}

void VectorFileList::SetSortOrder(int column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    ++sortOrderShown_;
}

}  // namespace norvalex
