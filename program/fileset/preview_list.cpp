#include "preview_list.h"

#include <memory>
#include <vector>

#include "preview_name.h"

namespace norvalex {

void BuildPreviewList(const FileList& current, FileList& preview, const RuleSet& rules,
                      NumberingState& numbering) {
    const int rows = current.RowCount();
    std::vector<bool> selected(static_cast<std::size_t>(rows));
    bool anySelected = false;
    for (int row = 0; row < rows; ++row) {
        selected[static_cast<std::size_t>(row)] = current.IsSelected(row);
        anySelected = anySelected || selected[static_cast<std::size_t>(row)];
    }

    preview.Clear();
    preview.Reserve(rows);
    PreviewRules previewRules(rules);
    for (int row = 0; row < rows; ++row) {
        const CFileItem& entry = current.Entry(row);
        const bool renamed = !anySelected || selected[static_cast<std::size_t>(row)];
        std::u16string name =
            renamed ? previewRules.Compute(entry.name, entry.IsFolder(), numbering) : entry.name;
        preview.Append(
            std::make_unique<CFileItem>(std::move(name), entry.attributes, entry.iconIndex));
    }
}

}  // namespace norvalex
