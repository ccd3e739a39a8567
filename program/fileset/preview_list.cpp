#include "preview_list.h"

#include "preview_rebuild.h"

namespace norvalex {

void BuildPreviewList(const FileList& current, FileList& preview, const RuleSet& rules,
                      NumberingState& numbering, CaptureTimeSource* captures) {
    PreviewRebuild rebuild;
    rebuild.SetCaptureSource(captures);
    rebuild.Start(current, preview, rules, numbering);
    rebuild.Complete();
}

}  // namespace norvalex
