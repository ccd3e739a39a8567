#include "preview_list.h"

#include <memory>
#include <vector>

#include "name_conflicts.h"
#include "preview_name.h"

namespace norvalex {

void BuildPreviewList(const FileList& current, FileList& preview, const RuleSet& rules,
                      NumberingState& numbering) {
    const int rows = current.RowCount();
    const auto count = static_cast<std::size_t>(rows);
    std::vector<bool> selected(count);
    bool anySelected = false;
    for (int row = 0; row < rows; ++row) {
        selected[static_cast<std::size_t>(row)] = current.IsSelected(row);
        anySelected = anySelected || selected[static_cast<std::size_t>(row)];
    }

    preview.Clear();
    preview.Reserve(rows);
    PreviewRules previewRules(rules);
    // The new rows are marked before the list takes them.
    std::vector<std::unique_ptr<CFileItem>> items(count);
    std::vector<PreviewRowNames> names(count);
    for (int row = 0; row < rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const CFileItem& entry = current.Entry(row);
        const bool renamed = !anySelected || selected[index];
        std::u16string name =
            renamed ? previewRules.Compute(entry.name, entry.IsFolder(), numbering) : entry.name;
        items[index] =
            std::make_unique<CFileItem>(std::move(name), entry.attributes, entry.iconIndex);
        names[index] = {entry.name, items[index]->name, renamed};
    }
    const std::vector<NameConflict> conflicts = FindNameConflicts(names);
    for (std::size_t index = 0; index < count; ++index) {
        items[index]->conflict = conflicts[index];
        preview.Append(std::move(items[index]));
    }
}

}  // namespace norvalex
