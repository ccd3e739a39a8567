// Ordering of entries in the current-names list: the sort key, the type text
// and the comparison of two entries that the list sort calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "entry_times.h"
#include "file_item.h"

namespace norvalex {

struct OrderingOptions {
    // SmartCompare when set, PlainCompare otherwise.
    bool smartSort = true;
    // The type text of every folder: the interface text "Folder" or its translation.
    std::u16string folderTypeText;
    // Where the capture-time order reads the files' capture times (not
    // owned); without one every file takes its modified time.
    CaptureTimeSource* captures = nullptr;
};

// The columns of the current-names list, in the order of their sort keys.
struct ListColumns {
    static constexpr int Name = 0;
    static constexpr int Type = 1;
    static constexpr int Modified = 2;
    static constexpr int Taken = 3;
    static constexpr int Count = 4;
};

// 0 = name ascending, 1 = name descending, 2 = type ascending, 3 = type
// descending, 4/5 = modified time, 6/7 = capture time; a stored column that
// names no column gives a key that orders nothing.
constexpr int SortKey(int column, bool ascending) { return column * 2 + (ascending ? 0 : 1); }

// The column a stored sort column (ExtSortColumn of the settings) names: one
// that names no column orders nothing (and shows no mark); any such value is
// kept as Count, so that no key overflows.
constexpr int StoredSortColumn(std::uint32_t stored) {
    return stored < static_cast<std::uint32_t>(ListColumns::Count) ? static_cast<int>(stored)
                                                                   : ListColumns::Count;
}

// The entry's type text, also stored as its typeText cache: the folder text
// for folders, the text after the last "." for files (none without a ".").
const std::optional<std::u16string>& ProduceTypeText(CFileItem& item,
                                                     std::u16string_view folderTypeText);

// Folders before files for the ascending keys, after them for the
// descending ones; equal keys are not ordered further; any other key compares
// every pair equal. The capture-time keys read the capture times they lack.
int CompareItems(CFileItem& a, CFileItem& b, int key, const OrderingOptions& options);

}  // namespace norvalex
