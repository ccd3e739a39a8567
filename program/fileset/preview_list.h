// Rebuilds the preview list from the current-names list, row for row.
#pragma once

#include <cstddef>
#include <string_view>

#include "entry_times.h"
#include "file_list.h"
#include "rule_set.h"

namespace norvalex {

// Every row of `preview` is replaced: row i copies the attributes and icon of
// row i of `current`, and its name is the preview name when `current` has no
// selection or row i is selected, else the unchanged name. Numbers count the
// previewed rows in display order. Every row carries its FindNameConflicts
// mark. Touches no file, unless a rule holds ":taken" and `captures` reads
// the capture times. `folderName` is the name of the current folder, which
// ":folder" gives for its own entries; `folderLength`: as for
// PreviewRebuild::SetFolderLength.
void BuildPreviewList(const FileList& current, FileList& preview, const RuleSet& rules,
                      NumberingState& numbering, CaptureTimeSource* captures = nullptr,
                      std::u16string_view folderName = {}, std::size_t folderLength = 0);

}  // namespace norvalex
