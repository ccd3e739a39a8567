#include "preview_name.h"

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
          filenameVaries(ContainsToken(ruleSet.FilenameInput)),
          extensionVaries(ContainsToken(ruleSet.ExtensionInput)),
          findVaries(ContainsToken(ruleSet.ReplaceFind)),
          replacementVaries(ContainsToken(ruleSet.ReplaceReplace)) {
        if (!findVaries && !rules.RXEnable && !rules.ReplaceMatchCase) {
            FoldCase(rules.ReplaceFind, constantFoldedFind);
        }
    }

    // A rule text expanded for the current entry; a text without tokens is
    // used as it is.
    std::u16string_view Expand(const std::u16string& ruleText, bool varies,
                               std::u16string& buffer) {
        if (!varies) return ruleText;
        ExpandTokens(ruleText, tokens, buffer, scratch);
        return buffer;
    }

    void ApplyFilenameStep(bool splitAtSourceDot, size_t sourceDot);
    void ApplyExtensionStep(bool isFolder);
    void ApplyCaseStep(bool isFolder);
    void ApplyNumberStep(bool isFolder);
    void ApplyFindReplaceStep();

    const RuleSet& rules;
    const bool filenameVaries;
    const bool extensionVaries;
    const bool findVaries;
    const bool replacementVaries;
    std::u16string constantFoldedFind;
    RegexReplacer regex;

    // Per entry; kept between entries only to reuse their memory.
    TokenValues tokens;
    std::u16string numberText;
    std::u16string work;
    std::u16string expanded;
    std::u16string expandedReplacement;
    std::u16string scratch;
    std::u16string variableFoldedFind;
    std::u16string foldScratch;
};

void PreviewRules::Impl::ApplyFilenameStep(bool splitAtSourceDot, size_t sourceDot) {
    const int32_t mode = rules.FilenameMode;
    if (mode != FilenameModes::Replace && mode != FilenameModes::InsertBefore &&
        mode != FilenameModes::InsertAfter) {
        return;
    }
    const std::u16string_view pattern = Expand(rules.FilenameInput, filenameVaries, expanded);
    // The normalisations keep the length, so the current name's dot position
    // holds in the working name; the bound only guards that promise.
    const size_t dot = std::min(sourceDot, work.size());
    if (mode == FilenameModes::Replace) {
        if (splitAtSourceDot) {
            work.replace(0, dot, pattern);
        } else {
            work.assign(pattern);
        }
    } else if (mode == FilenameModes::InsertBefore) {
        work.insert(0, pattern);
    } else if (splitAtSourceDot) {
        work.insert(dot, pattern);
    } else {
        work.append(pattern);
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
        const std::u16string_view extension =
            Expand(rules.ExtensionInput, extensionVaries, expanded);
        work.resize(dot + 1);
        work.append(extension);
    }
}

void PreviewRules::Impl::ApplyCaseStep(bool isFolder) {
    const size_t titleEnd = TitleEnd(work, isFolder);
    switch (rules.CaseMode) {
        case CaseModes::Lower:
            AsciiLowerRange(work, 0, titleEnd);
            break;
        case CaseModes::Upper:
            AsciiUpperRange(work, 0, titleEnd);
            break;
        case CaseModes::First:
            if (titleEnd == 0) break;
            work[0] = AsciiUpper(work[0]);
            AsciiLowerRange(work, 1, titleEnd);
            break;
        default:
            break;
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
    const std::u16string_view find = Expand(rules.ReplaceFind, findVaries, expanded);
    const std::u16string_view replacement =
        Expand(rules.ReplaceReplace, replacementVaries, expandedReplacement);
    if (rules.RXEnable) {
        // A pattern that is the same for every entry is worth machine code;
        // one built from tokens changes per entry and is only interpreted.
        if (regex.SetPattern(find, !rules.ReplaceMatchCase, !findVaries) == kRegexOk &&
            regex.SetReplacement(replacement) == kRegexOk) {
            regex.Replace(work);
        }
    } else if (rules.ReplaceMatchCase) {
        ReplaceExact(work, find, replacement, scratch);
    } else {
        std::u16string_view foldedFind = constantFoldedFind;
        if (findVaries) {
            FoldCase(find, variableFoldedFind);
            foldedFind = variableFoldedFind;
        }
        ReplaceFolded(work, foldedFind, replacement, foldScratch, scratch);
    }
}

PreviewRules::PreviewRules(const RuleSet& rules) : impl_(std::make_unique<Impl>(rules)) {}

PreviewRules::~PreviewRules() = default;

std::u16string PreviewRules::Compute(std::u16string_view name, bool isFolder,
                                     NumberingState& numbering) {
    Impl& s = *impl_;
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
    // 3., 4. The working name, normalised.
    s.work.assign(name);
    if (s.rules.Big5Fix) CorrectBig5Extension(s.work);
    if (s.rules.Full2Half) FullWidthToHalfWidth(s.work);
    // 5.-8.
    s.ApplyFilenameStep(hasSourceDot, sourceDot);
    s.ApplyExtensionStep(isFolder);
    s.ApplyCaseStep(isFolder);
    s.ApplyNumberStep(isFolder);
    // 9. Every computed entry takes a number, numbered or not.
    numbering.numberNext = AdvanceNumber(numbering.numberNext, numbering.numberStep);
    // 10.
    s.ApplyFindReplaceStep();
    return s.work;
}

std::u16string ComputePreviewName(std::u16string_view name, bool isFolder, const RuleSet& rules,
                                  NumberingState& numbering) {
    return PreviewRules(rules).Compute(name, isFolder, numbering);
}

}  // namespace norvalex
