#include "preview_name.h"

#include <algorithm>

#include "ascii_case.h"
#include "find_replace.h"
#include "normalisation.h"
#include "number_text.h"
#include "regex_replace.h"
#include "tokens.h"

namespace norvalex {
namespace {

constexpr size_t kNone = std::u16string::npos;

// End of the title part of `text`: its last "." for a file, its end for a
// folder or a name without ".".
size_t TitleEnd(std::u16string_view text, bool isFolder) {
    const size_t dot = isFolder ? kNone : text.rfind(u'.');
    return dot == kNone ? text.size() : dot;
}

}  // namespace

struct PreviewRules::Impl {
    explicit Impl(const RuleSet& ruleSet)
        : rules(ruleSet),
          filenameInput(ruleSet.FilenameInput),
          extensionInput(ruleSet.ExtensionInput),
          replaceFind(ruleSet.ReplaceFind),
          replaceReplace(ruleSet.ReplaceReplace) {
        if (!replaceFind.HasTokens() && !rules.RXEnable && !rules.ReplaceMatchCase) {
            FoldCase(rules.ReplaceFind, constantFoldedFind);
        }
        // A pattern that is the same for every entry is compiled once, with
        // machine code; one built from tokens changes per entry and is only
        // interpreted. The choice depends on the rules alone, never on what
        // was computed before.
        if (rules.ReplaceEnable && rules.RXEnable && !rules.ReplaceFind.empty()) {
            if (!replaceFind.HasTokens()) {
                regex.SetPattern(rules.ReplaceFind, !rules.ReplaceMatchCase, true);
            }
            if (!replaceReplace.HasTokens()) regex.SetReplacement(rules.ReplaceReplace);
        }
    }

    // A rule text expanded for the current entry into `buffer`, or the text
    // itself when it has no tokens.
    std::u16string_view Expand(const TokenTemplate& ruleText, std::u16string& buffer) {
        if (!ruleText.HasTokens()) return ruleText.Text();
        buffer.clear();
        ruleText.AppendExpansion(tokens, buffer, scratch, scratch2);
        return buffer;
    }

    void Normalise(size_t from) {
        if (rules.Big5Fix) CorrectBig5Extension(work, from);
        if (rules.Full2Half) FullWidthToHalfWidth(work, from);
    }

    void BuildWorkingName(std::u16string_view name, bool hasSourceDot, size_t sourceDot);
    void ApplyExtensionStep(bool isFolder);
    void ApplyCaseStep(bool isFolder);
    void ApplyNumberStep(bool isFolder);
    void ApplyFindReplaceStep();

    const RuleSet& rules;
    const TokenTemplate filenameInput;
    const TokenTemplate extensionInput;
    const TokenTemplate replaceFind;
    const TokenTemplate replaceReplace;
    std::u16string constantFoldedFind;
    RegexReplacer regex;
    // Whether the regular expression had given up on the last name computed.
    bool regexGaveUpOnName = false;

    // Per entry; kept between entries only to reuse their memory.
    TokenValues tokens;
    std::u16string numberText;
    std::u16string work;
    std::u16string expanded;
    std::u16string expandedReplacement;
    std::u16string scratch;
    std::u16string scratch2;
    std::u16string foldedFind;
    std::u16string foldedWork;
};

// Steps 3 to 5: the working name, normalised, with the filename rule applied.
// The normalisations map unit for unit, so normalising only the part of the
// name that survives the filename rule gives the same text, and the dot
// position of the current name holds in the working name.
void PreviewRules::Impl::BuildWorkingName(std::u16string_view name, bool hasSourceDot,
                                          size_t sourceDot) {
    const int32_t mode = rules.FilenameMode;
    work.clear();
    if (mode == FilenameModes::Replace || mode == FilenameModes::InsertBefore) {
        filenameInput.AppendExpansion(tokens, work, scratch, scratch2);
        const size_t nameStart = work.size();
        if (mode == FilenameModes::InsertBefore) {
            work.append(name);
        } else if (hasSourceDot) {
            work.append(name.substr(sourceDot));  // the dot and the extension survive
        }
        Normalise(nameStart);
        return;
    }
    work.assign(name);
    Normalise(0);
    if (mode != FilenameModes::InsertAfter) return;
    if (hasSourceDot) {
        work.insert(std::min(sourceDot, work.size()), Expand(filenameInput, expanded));
    } else {
        filenameInput.AppendExpansion(tokens, work, scratch, scratch2);
    }
}

void PreviewRules::Impl::ApplyExtensionStep(bool isFolder) {
    const int32_t mode = rules.ExtensionMode;
    if (isFolder) return;
    const size_t dot = work.rfind(u'.');
    if (dot == kNone) return;
    if (mode == ExtensionModes::LowerCase) {
        AsciiLowerRange(work, dot, work.size());
    } else if (mode == ExtensionModes::UpperCase) {
        AsciiUpperRange(work, dot, work.size());
    } else if (mode == ExtensionModes::Replace) {
        work.resize(dot + 1);
        extensionInput.AppendExpansion(tokens, work, scratch, scratch2);
    }
}

void PreviewRules::Impl::ApplyCaseStep(bool isFolder) {
    const int32_t mode = rules.CaseMode;
    if (mode != CaseModes::Lower && mode != CaseModes::Upper && mode != CaseModes::First) return;
    const size_t titleEnd = TitleEnd(work, isFolder);
    if (mode == CaseModes::Lower) {
        AsciiLowerRange(work, 0, titleEnd);
    } else if (mode == CaseModes::Upper) {
        AsciiUpperRange(work, 0, titleEnd);
    } else if (titleEnd > 0) {
        work[0] = AsciiUpper(work[0]);
        AsciiLowerRange(work, 1, titleEnd);
    }
}

void PreviewRules::Impl::ApplyNumberStep(bool isFolder) {
    if (!rules.NumberEnable) return;
    if (rules.FilenameMode == FilenameModes::InsertBefore) {
        work.insert(0, numberText);
    } else {
        work.insert(TitleEnd(work, isFolder), numberText);
    }
}

void PreviewRules::Impl::ApplyFindReplaceStep() {
    if (!rules.ReplaceEnable || rules.ReplaceFind.empty()) return;
    if (rules.RXEnable) {
        // A failure (bad pattern included) leaves the name as it is.
        if (replaceFind.HasTokens()) {
            regex.SetPattern(Expand(replaceFind, expanded), !rules.ReplaceMatchCase, false);
        }
        if (replaceReplace.HasTokens()) {
            regex.SetReplacement(Expand(replaceReplace, expandedReplacement));
        }
        regexGaveUpOnName = regex.Replace(work) == kRegexGaveUp;
        return;
    }
    const std::u16string_view find = Expand(replaceFind, expanded);
    const std::u16string_view replacement = Expand(replaceReplace, expandedReplacement);
    if (rules.ReplaceMatchCase) {
        ReplaceExact(work, find, replacement, scratch);
        return;
    }
    std::u16string_view folded = constantFoldedFind;
    if (replaceFind.HasTokens()) {
        FoldCase(find, foldedFind);
        folded = foldedFind;
    }
    ReplaceFolded(work, folded, replacement, foldedWork, scratch);
}

PreviewRules::PreviewRules(const RuleSet& rules) : impl_(std::make_unique<Impl>(rules)) {}

PreviewRules::~PreviewRules() = default;

bool PreviewRules::UsesDate(DateToken which) const {
    const Impl& s = *impl_;
    const RuleSet& rules = s.rules;
    const int32_t filenameMode = rules.FilenameMode;
    const bool filename = filenameMode == FilenameModes::Replace ||
                          filenameMode == FilenameModes::InsertBefore ||
                          filenameMode == FilenameModes::InsertAfter;
    const bool replace = rules.ReplaceEnable && !rules.ReplaceFind.empty();
    return (filename && s.filenameInput.HasDateToken(which)) ||
           (rules.ExtensionMode == ExtensionModes::Replace &&
            s.extensionInput.HasDateToken(which)) ||
           (replace && (s.replaceFind.HasDateToken(which) || s.replaceReplace.HasDateToken(which)));
}

std::u16string PreviewRules::Compute(std::u16string_view name, bool isFolder,
                                     NumberingState& numbering, const EntryTimes* times,
                                     std::u16string_view folderName) {
    Impl& s = *impl_;
    s.tokens.times = times;
    s.tokens.folder = folderName;
    // 1. Token values and the dot position come from the name as handed in.
    const size_t sourceDot = isFolder ? kNone : name.rfind(u'.');
    const bool hasSourceDot = sourceDot != kNone;
    s.tokens.name = name;
    s.tokens.title = hasSourceDot ? name.substr(0, sourceDot) : name;
    s.tokens.ext = hasSourceDot ? name.substr(sourceDot + 1) : std::u16string_view();
    // 2. The number text.
    s.numberText.clear();
    AppendNumberText(numbering.numberNext, numbering.numberWidth, s.numberText);
    s.tokens.num = s.numberText;
    // 3.-8.
    s.BuildWorkingName(name, hasSourceDot, sourceDot);
    s.ApplyExtensionStep(isFolder);
    s.ApplyCaseStep(isFolder);
    s.ApplyNumberStep(isFolder);
    // 9. Every computed entry takes a number, numbered or not.
    numbering.numberNext = AdvanceNumber(numbering.numberNext, numbering.numberStep);
    // 10.
    s.regexGaveUpOnName = false;
    s.ApplyFindReplaceStep();
    return s.work;
}

bool PreviewRules::RegexGaveUpOnLastName() const { return impl_->regexGaveUpOnName; }

std::u16string ComputePreviewName(std::u16string_view name, bool isFolder, const RuleSet& rules,
                                  NumberingState& numbering) {
    return PreviewRules(rules).Compute(name, isFolder, numbering);
}

}  // namespace norvalex
