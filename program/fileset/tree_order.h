// The display order of a listed tree. Every folder's row is followed by its
// contents, depth first, and a sort orders the entries of each folder among
// themselves only: the tree keeps its shape whatever the column, and a
// folder's contents move with it. A folder that is not listed itself (the
// folder filter, or a mask it does not match) still holds its contents'
// place: it is ordered among its siblings as a folder of its name would be,
// with no dates.
#pragma once

#include <cstddef>
#include <vector>

#include "file_item.h"
#include "item_order.h"

namespace norvalex {

// Whether any entry lies below the current folder; a list without one is
// ordered exactly as before.
bool HoldsTree(const std::vector<CFileItem*>& entries);

// The entries' new order, as indices into `entries` (taken in their present
// order): each folder's entries stably sorted by CompareItems with `key`.
std::vector<std::size_t> SortedTreeOrder(const std::vector<CFileItem*>& entries, int key,
                                         const OrderingOptions& options);

// The second click on the sort column: each folder's entries in the reverse
// of their present order, each folder's row still followed by its contents.
std::vector<std::size_t> ReversedTreeOrder(const std::vector<CFileItem*>& entries);

}  // namespace norvalex
