#include "file_list.h"

namespace norvalex {

void SortByStoredOrder(FileList& list, const OrderingOptions& options) {
    const int column = list.SortColumn();
    const bool ascending = list.SortAscending();
    list.SortRows(SortKey(column, ascending), options);
    list.SetSortOrder(column, ascending);
}

void OnColumnClick(FileList& list, int column, const OrderingOptions& options) {
    if (column == list.SortColumn()) {
        // A second click mirrors the rows as they stand, ties included.
        list.ReverseRows();
        list.SetSortOrder(column, !list.SortAscending());
        return;
    }
    list.SortRows(SortKey(column, true), options);
    list.SetSortOrder(column, true);
}

}  // namespace norvalex
