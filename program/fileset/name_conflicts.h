// The marks of the preview list: which new names cannot be carried out as
// they stand. Found from the names alone (the preview never reads the disk),
// in one pass over the rows with a table keyed by the name as the file system
// compares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "file_system_name.h"

namespace norvalex {

enum class NameConflict : std::uint8_t {
    None,
    // The new name fails IsValidFileName, or makes a path longer than the
    // file system takes: the batch will refuse it or fail on it.
    InvalidName,
    // Another renamed row gets the same name: only one of them can have it.
    SameNewName,
    // A listed entry that keeps its name already has it.
    ExistingName,
    // Not a conflict: the name was left as it is because the regular
    // expression had given up (too many long searches in this preview).
    RegexGaveUp,
};

// The longest path the file system takes, in UTF-16 units, with the
// "\\?\" form (whose four units count).
inline constexpr std::size_t kLongestPath = 32767 - 4;

// One row of the two lists: the entry's current name, the name the preview
// gives it, whether the batch renames it (unselected rows of a list with
// a selection keep their names), and the entry's folder relative to the
// batch's folder (CFileItem::folder; empty for the folder itself). Names
// meet only within one folder.
struct PreviewRowNames {
    std::u16string_view currentName;
    std::u16string_view newName;
    bool renamed;
    std::u16string_view folder = {};
};

// Whether the batch can move an entry of `folder` (relative) to `newName`:
// the longest path it uses, the entry in the temporary subfolder of its
// folder ("<batch folder><folder>\<20 digits>\<new name>"), fits
// kLongestPath. `baseLength`: the length of the batch's folder path,
// ending with a backslash.
bool PathFits(std::size_t baseLength, std::u16string_view folder, std::u16string_view newName);

// What the search needs of a row, about the name it holds after the batch
// (the new name of a renamed row, the current name of a kept one, and the
// current name of a renamed row whose new name the batch refuses: that file
// is never moved). The preview finds it as each name is computed, while the
// name is still in the processor's cache: a later pass over every name of a
// large folder costs more than the search itself.
struct RowNameKey {
    std::uint64_t hash = 0;  // FileSystemNameHash of the name held
    bool renamed = false;
    bool validName = true;  // IsValidFileName, for a renamed row
};

// `folder` and `baseLength` as for PreviewRowNames and PathFits: a row's
// key tells its folder from the others, and a new name whose path would not
// fit counts as one the batch refuses.
RowNameKey KeyOfRow(std::u16string_view currentName, std::u16string_view newName, bool renamed,
                    std::u16string_view folder = {}, std::size_t baseLength = 0);

// The name a row with `key` holds after the batch.
inline std::u16string_view HeldName(const RowNameKey& key, std::u16string_view currentName,
                                    std::u16string_view newName) {
    return key.renamed && key.validName ? newName : currentName;
}

// The mark of every row, in row order. Rows that are not renamed get None; a
// renamed row gets the first that applies of InvalidName, SameNewName,
// ExistingName. A renamed row may take the current name of another renamed
// row (the batch exchanges names through a subfolder), and keep its own.
// Rows of different folders never conflict. `baseLength`: as for PathFits.
std::vector<NameConflict> FindNameConflicts(const std::vector<PreviewRowNames>& rows,
                                            std::size_t baseLength = 0);

// The same from the rows' keys. `heldName(row)` (HeldName of the row) and
// `folderOf(row)` (the row's folder; none: every row is of the batch's
// folder) are asked only to tell two names with equal hashes apart.
std::vector<NameConflict> FindNameConflicts(
    const std::vector<RowNameKey>& keys,
    const std::function<std::u16string_view(std::size_t row)>& heldName,
    const std::function<std::u16string_view(std::size_t row)>& folderOf = {});

}  // namespace norvalex
