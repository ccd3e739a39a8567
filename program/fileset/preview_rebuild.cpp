/*
 * Rebuilds the preview list lazily. Start decides which rows are renamed and at which numbering
 * place, lays out each preview row's attributes, icon and folder, and advances the caller's
 * numbering at once. Names are then computed row by row, on demand through Fill or in batches
 * through FillNext and Complete, and each filled row records its RowNameKey. When the last row is
 * filled, MarkConflicts runs FindNameConflicts over those keys. Abandon, which Start also calls,
 * ends a rebuild that is under way.
 */
#include "preview_rebuild.h"

#include "entry_path.h"

namespace norvalex {
namespace {

// The number the entry at `place` among the renamed rows receives: the start
// advanced `place` times, wrapping as the one-by-one advance does.
std::int32_t NumberAt(const NumberingState& start, std::int32_t place) {
    // Unsigned arithmetic wraps instead of overflowing: a start of 2147483646, step 1 and place 3
    // give -2147483647.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start.numberNext) +
                                     static_cast<std::uint32_t>(place) *
                                         static_cast<std::uint32_t>(start.numberStep));
}

}  // namespace

PreviewRebuild::PreviewRebuild() = default;
PreviewRebuild::~PreviewRebuild() = default;

void PreviewRebuild::Start(const FileList& current, FileList& preview, const RuleSet& rules,
                           NumberingState& numbering) {
    // Drops any earlier rebuild, so its pointers and count no longer apply.
    Abandon();
    const int rows = current.RowCount();
    const std::size_t count = static_cast<std::size_t>(rows);
    const std::vector<int> selected = current.SelectedRows();
    // A place of -1 marks a row that keeps its name. With no selection every row is renamed and
    // numbered in row order; with a selection, places follow the order that SelectedRows returns.
    place_.assign(count, selected.empty() ? 0 : -1);
    std::int32_t renamed = 0;
    if (selected.empty()) {
        for (std::int32_t& place : place_) place = renamed++;
    } else {
        for (int row : selected) place_[static_cast<std::size_t>(row)] = renamed++;
    }

    // A list of another length is laid out anew, while one of the same length is updated in place.
    if (preview.RowCount() != rows) {
        preview.Clear();
        preview.Reserve(rows);
        for (int row = 0; row < rows; ++row) {
            const CFileItem& entry = current.Entry(row);
            auto laidOut =
                std::make_unique<CFileItem>(std::u16string(), entry.attributes, entry.iconIndex);
            laidOut->folder = entry.folder;
            preview.Append(std::move(laidOut));
        }
    } else {
        // A rebuild lays out new rows: no selection survives in the preview.
        preview.ClearSelection();
        for (int row = 0; row < rows; ++row) {
            const CFileItem& entry = current.Entry(row);
            CFileItem& target = preview.Entry(row);
            target.attributes = entry.attributes;
            target.iconIndex = entry.iconIndex;
            target.folder = entry.folder;
            // Cleared here because MarkConflicts writes only marks other than None.
            target.conflict = NameConflict::None;
        }
    }

    rules_ = rules;
    compiled_ = std::make_unique<PreviewRules>(rules_);
    usesTaken_ = compiled_->UsesDate(DateToken::Taken);
    usesDates_ = usesTaken_ || compiled_->UsesDate(DateToken::Modified) ||
                 compiled_->UsesDate(DateToken::Created);
    start_ = numbering;
    // The caller's numbering moves past every renamed row now: next 1, step 2 and 3 renamed rows
    // leave it at 7, while the rows themselves are numbered from start_.
    numbering.numberNext = NumberAt(start_, renamed);
    filled_.assign(count, false);
    keys_.resize(count);
    regexGaveUp_ = false;
    current_ = &current;
    preview_ = &preview;
    // The count of unfilled rows; zero means the rebuild is done or abandoned.
    remaining_ = rows;
    next_ = 0;
    preview.RowsChanged();
}

bool PreviewRebuild::Filled(int row) const {
    // Any row counts as filled when no rebuild is under way, and so does a row outside the list.
    return remaining_ == 0 || row < 0 || row >= static_cast<int>(filled_.size()) ||
           filled_[static_cast<std::size_t>(row)];
}

void PreviewRebuild::Fill(int row) {
    if (remaining_ == 0 || row < 0 || row >= static_cast<int>(filled_.size())) return;
    const std::size_t index = static_cast<std::size_t>(row);
    if (filled_[index]) return;
    // Marked first: reading the preview row asks for this row again.
    filled_[index] = true;
    --remaining_;
    // A row that went since the start has nothing to fill (a new rebuild
    // follows such a change).
    if (row < current_->RowCount() && row < preview_->RowCount()) FillName(row);
    // Whichever path fills the last row, that fill triggers the conflict search.
    if (remaining_ == 0) MarkConflicts();
}

void PreviewRebuild::FillName(int row) {
    const std::size_t index = static_cast<std::size_t>(row);
    CFileItem& source = current_->Entry(row);
    CFileItem& target = preview_->Entry(row);
    const bool renamed = place_[index] >= 0;
    if (!renamed) {
        target.name = source.name;
    } else {
        NumberingState numbering = start_;
        // The number comes from the row's place rather than from the fill order, so rows filled
        // out of order still get the numbers a full pass would give.
        numbering.numberNext = NumberAt(start_, place_[index]);
        const EntryTimes* times =
            usesDates_ ? &TimesOfEntry(source, captures_, usesTaken_) : nullptr;
        // An entry of the current folder takes that folder's name.
        const std::u16string_view folderName =
            source.folder.empty() ? std::u16string_view(folderName_) : LastPart(source.folder);
        target.name =
            compiled_->Compute(source.name, source.IsFolder(), numbering, times, folderName);
        // This mark survives only if MarkConflicts finds no other conflict for the row.
        if (compiled_->RegexGaveUpOnLastName()) {
            target.conflict = NameConflict::RegexGaveUp;
            regexGaveUp_ = true;
        }
    }
    // The cached type text derives from the name that has just changed.
    target.typeText.reset();
    // With the batch folder's length, a new name whose path would not fit counts as refused.
    keys_[index] = KeyOfRow(source.name, target.name, renamed, source.folder, folderLength_);
}

void PreviewRebuild::MarkConflicts() {
    const int rows = static_cast<int>(place_.size());
    // If rows were added or removed since Start, the keys no longer match the lists, and no marks
    // are written.
    if (current_->RowCount() != rows || preview_->RowCount() != rows) return;
    const std::vector<NameConflict> conflicts = FindNameConflicts(
        keys_,
        [this](std::size_t row) -> std::u16string_view {
            const int index = static_cast<int>(row);
            return HeldName(keys_[row], current_->Entry(index).name, preview_->Entry(index).name);
        },
        [this](std::size_t row) -> std::u16string_view {
            return current_->Entry(static_cast<int>(row)).folder;
        });
    // Start cleared every mark.
    for (int row = 0; row < rows; ++row) {
        const NameConflict conflict = conflicts[static_cast<std::size_t>(row)];
        // Only marks other than None are written, so a RegexGaveUp mark stays unless a real
        // conflict replaces it.
        if (conflict != NameConflict::None) preview_->Entry(row).conflict = conflict;
    }
    preview_->RowsChanged();
}

bool PreviewRebuild::FillNext(int rows) {
    const int count = static_cast<int>(filled_.size());
    while (rows > 0 && remaining_ > 0 && next_ < count) {
        const int row = next_++;
        // Rows already filled on demand are skipped and do not use up the budget.
        if (!filled_[static_cast<std::size_t>(row)]) {
            Fill(row);
            --rows;
        }
    }
    return remaining_ > 0;
}

void PreviewRebuild::Complete() {
    // Fills in chunks of 65,536 rows until none remain.
    while (FillNext(1 << 16)) {
    }
}

void PreviewRebuild::Abandon() {
    // A zero count makes Fill and FillNext do nothing and makes Filled report every row as filled.
    remaining_ = 0;
    current_ = nullptr;
    preview_ = nullptr;
}

}  // namespace norvalex
