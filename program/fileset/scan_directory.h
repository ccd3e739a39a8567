// Lists a folder into the current-names list.
#pragma once

#include <string_view>

#include "file_list.h"
#include "item_order.h"
#include "listing_pace.h"
#include "scan_filter.h"

namespace norvalex {

// Replaces the rows of `list` with the entries of `folder` (a full path ending
// with "\") that match the filter's mask and are not of an excluded kind, then
// sorts them by the list's stored order. Without a filter every entry is
// listed. A folder that does not exist leaves the list empty and unsorted; a
// search that finds nothing (an empty mask included) leaves it empty.
// With a `pace`, its Between is called after every entry; the rows of `list`
// stay as they were until the listing is complete, so that what is shown or
// read of the list meanwhile is the whole of the previous listing.
void ScanDirectory(std::u16string_view folder, FileList& list, const ScanFilter* filter,
                   const OrderingOptions& ordering, ListingPace* pace = nullptr);

}  // namespace norvalex
