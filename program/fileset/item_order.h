// Ordering of entries in the current-names list: the sort key, the type text
// and the comparison of two entries that the list sort calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "file_item.h"

namespace norvalex {

struct OrderingOptions {
    // SmartCompare when set, PlainCompare otherwise.
    bool smartSort = true;
    // The type text of every folder: the interface text "Folder" or its translation.
    std::u16string folderTypeText;
};

// 0 = name ascending, 1 = name descending, 2 = type ascending, 3 = type
// descending; a stored column other than 0 or 1 gives a key that orders nothing.
constexpr int SortKey(int column, bool ascending) { return column * 2 + (ascending ? 0 : 1); }

// The entry's type text, also stored as its typeText cache: the folder text
// for folders, the text after the last "." for files (none without a ".").
const std::optional<std::u16string>& ProduceTypeText(CFileItem& item,
                                                     std::u16string_view folderTypeText);

// Folders before files for keys 0 and 2, after them for keys 1 and 3; equal
// keys are not ordered further; any other key compares every pair equal.
int CompareItems(CFileItem& a, CFileItem& b, int key, const OrderingOptions& options);

}  // namespace norvalex
