// The pure computation of one entry's new ("preview") name from its current
// name, the rule set and the numbering state. No file system, no windows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rule_set.h"
#include "tokens.h"

namespace norvalex {

class CompiledRegex;

// The rule set prepared once for a whole rebuild of the preview list: the
// regular expression (when it does not depend on the entry) is compiled once
// and scratch buffers are reused. Results are identical to
// ComputePreviewName. Keeps a reference to `rules`, which must outlive it and
// stay unchanged while it is used.
class PreviewRules {
public:
    explicit PreviewRules(const RuleSet& rules);
    ~PreviewRules();
    PreviewRules(const PreviewRules&) = delete;
    PreviewRules& operator=(const PreviewRules&) = delete;

    // The new name of one entry (`name` without path; `isFolder` is the
    // entry's folder attribute; `times` its dates, null when unknown;
    // `folderName` the name of the folder that holds it, for ":folder").
    // Advances numbering.numberNext.
    std::u16string Compute(std::u16string_view name, bool isFolder, NumberingState& numbering,
                           const EntryTimes* times = nullptr, std::u16string_view folderName = {});

    // Whether a rule text that the rules apply holds the date token `which`:
    // only then does a computation read that date.
    bool UsesDate(DateToken which) const;

    // Whether the last Compute left the name as it was because the regular
    // expression had given up (RegexReplacer, kRegexGaveUp): with its whole
    // step limit it might have given another name.
    bool RegexGaveUpOnLastName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One entry's new name, computed on its own. Never fails: a step that fails
// leaves its input unchanged. Advances numbering.numberNext.
std::u16string ComputePreviewName(std::u16string_view name, bool isFolder, const RuleSet& rules,
                                  NumberingState& numbering);

}  // namespace norvalex
