// The rebuild of the preview list, in steps: Start lays out one preview row
// per current row at once, and each row's name is computed later, when it is
// read (the rows on screen first) or in slices from the top. A row's number
// depends only on its place among the renamed rows, so rows can be computed
// in any order with the same result as a rebuild from the top. The marks of
// FindNameConflicts need every name: they are set when the last row is done.
// A regular expression that gives up partway (a pattern that backtracks
// without end on many names) leaves the names it can no longer compute as
// they are, each marked RegexGaveUp; every other name keeps its own result.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "entry_times.h"
#include "file_list.h"
#include "name_conflicts.h"
#include "preview_name.h"
#include "rule_set.h"

namespace norvalex {

class PreviewRebuild final : public RowFiller {
public:
    PreviewRebuild();
    ~PreviewRebuild();
    PreviewRebuild(const PreviewRebuild&) = delete;
    PreviewRebuild& operator=(const PreviewRebuild&) = delete;

    // Gives `preview` one row per row of `current`, with its attributes and
    // icon (entries are reused when the row count is unchanged), and notes
    // which rows get a new name: every row when `current` has no selection,
    // else the selected ones, numbered from the top. `numbering` is left as a
    // rebuild of every row leaves it. Any unfinished rebuild is dropped.
    // `current` must stay unchanged until the rebuild is complete or abandoned.
    void Start(const FileList& current, FileList& preview, const RuleSet& rules,
               NumberingState& numbering);

    // Where the capture times of ":taken" come from (not owned; none by
    // default: files then take their modified time). A rule without
    // ":taken" reads no file.
    void SetCaptureSource(CaptureTimeSource* captures) { captures_ = captures; }
    // The name of the folder the rows' folders are relative to: ":folder"
    // of an entry directly in it (empty by default).
    void SetFolderName(std::u16string_view name) { folderName_.assign(name); }

    // The length of the current folder's path (ending with "\\"): a new
    // name that would make a path longer than the file system takes is
    // marked InvalidName (PathFits). 0 by default.
    void SetFolderLength(std::size_t length) { folderLength_ = length; }

    bool Pending() const { return remaining_ > 0; }
    // Whether the regular expression gave up on a row of this rebuild.
    bool RegexGaveUp() const { return regexGaveUp_; }
    // Whether the name of `row` is computed (every row once the rebuild is
    // complete or abandoned).
    bool Filled(int row) const override;
    // Computes the name of `row` unless it is computed already.
    void Fill(int row) override;
    // Computes up to `rows` more names, from the top; whether any remain.
    bool FillNext(int rows);
    void Complete();
    void FillAll() override { Complete(); }
    // Forgets the rows not computed yet (they keep their previous names).
    void Abandon();

private:
    void FillName(int row);
    // The conflict mark of every row, once all names are there.
    void MarkConflicts();

    const FileList* current_ = nullptr;
    FileList* preview_ = nullptr;
    RuleSet rules_;
    std::unique_ptr<PreviewRules> compiled_;
    NumberingState start_;
    CaptureTimeSource* captures_ = nullptr;
    std::u16string folderName_;
    // Which dates the rules read: none of them costs anything otherwise.
    bool usesDates_ = false;
    bool usesTaken_ = false;
    // Per row: its place among the renamed rows, or -1 for a kept name.
    std::vector<std::int32_t> place_;
    std::vector<bool> filled_;
    // Per row, set with its name. Kept from one rebuild to the next: for a
    // large folder, fresh memory costs a page fault per page on every
    // keystroke.
    std::vector<RowNameKey> keys_;
    std::size_t folderLength_ = 0;
    int remaining_ = 0;
    int next_ = 0;  // no row above it is waiting
    bool regexGaveUp_ = false;
};

}  // namespace norvalex
