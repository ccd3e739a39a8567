// The marks of the preview list: which new names cannot be carried out as
// they stand. Found from the names alone (the preview never reads the disk),
// in one pass over the rows with a table keyed by the name as the file system
// compares it (letter case folded unit for unit).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace norvalex {

enum class NameConflict : std::uint8_t {
    None,
    // The new name fails IsValidFileName: the batch will refuse it.
    InvalidName,
    // Another renamed row gets the same name: only one of them can have it.
    SameNewName,
    // A listed entry that keeps its name already has it.
    ExistingName,
};

// One row of the two lists: the entry's current name, the name the preview
// gives it, and whether the batch renames it (unselected rows of a list with
// a selection keep their names).
struct PreviewRowNames {
    std::u16string_view currentName;
    std::u16string_view newName;
    bool renamed;
};

// The mark of every row, in row order. Rows that are not renamed get None; a
// renamed row gets the first that applies of InvalidName, SameNewName,
// ExistingName. A renamed row may take the current name of another renamed
// row (the batch exchanges names through a subfolder), and keep its own.
std::vector<NameConflict> FindNameConflicts(const std::vector<PreviewRowNames>& rows);

// Whether the file system takes `a` and `b` for the same name.
bool SameFileSystemName(std::u16string_view a, std::u16string_view b);

}  // namespace norvalex
