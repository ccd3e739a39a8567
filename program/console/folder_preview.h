// A folder listed and previewed as the window lists and previews it: the same
// scan, the same order, the same rule engine and the same marks.
#pragma once

#include <string>

#include "console_options.h"
#include "file_capture_times.h"
#include "vector_file_list.h"

namespace norvalex::console {

struct FolderPreview {
    // The folder in the form a batch records: absolute, ending with "\".
    std::u16string folder;
    VectorFileList current;
    VectorFileList preview;
    // What ":taken" reads, as the window reads it.
    FileCaptureTimes captures;
};

// False when the folder does not exist (nothing is listed then).
bool ListFolder(const std::wstring& path, const Options& options, FolderPreview& rows);

// What a mark is called in the output; empty for none.
const wchar_t* MarkName(NameConflict conflict);

// Every row in the list's order: "current<TAB>new<TAB>mark" lines, or with
// `json` one object per line.
void PrintPreview(const FolderPreview& rows, bool json);

// Like PrintPreview's text form, for the rows that stand in the way (their
// marks), on standard error.
void PrintConflicts(const FolderPreview& rows, const std::vector<int>& conflicting);

}  // namespace norvalex::console
