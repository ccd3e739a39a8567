/*
 * Runs a whole preview rebuild at once. It sets up a PreviewRebuild, starts it and fills every row
 * before returning, and the last fill also writes the conflict marks.
 */
#include "preview_list.h"

#include "preview_rebuild.h"

namespace norvalex {

void BuildPreviewList(const FileList& current, FileList& preview, const RuleSet& rules,
                      NumberingState& numbering, CaptureTimeSource* captures,
                      std::u16string_view folderName, std::size_t folderLength) {
    PreviewRebuild rebuild;
    rebuild.SetCaptureSource(captures);
    rebuild.SetFolderName(folderName);
    rebuild.SetFolderLength(folderLength);
    rebuild.Start(current, preview, rules, numbering);
    rebuild.Complete();
}

}  // namespace norvalex
