#include "regex_replace.h"

#include <pcre2.h>

#include <algorithm>

#include "utf_convert.h"

namespace norvalex {
namespace {

// Room for the whole match and nine groups; a match that sets the tenth group
// makes pcre2_match return 0.
constexpr uint32_t kOffsetPairs = 10;

// One limit for every search, whichever engine runs it: up to kMatchLimit
// backtracking steps of the compiled (machine code) matcher. That lets
// realistic patterns pass on names of 255 characters (three unanchored ".*"
// groups before a failing "\d" need about 2.9 million steps there, and
// everything that anchors or separates its groups far fewer), while a
// pattern that backtracks catastrophically gives up after about 10 ms; the
// preview is rebuilt between messages, so the window keeps answering.
// The interpreter counts about as many steps as the machine code for the same
// work, but each costs many times more: it gets a budget fifty times smaller
// and hands a search that exceeds it to the machine code. So a search fails
// only when the machine code exceeds the one limit, and both paths (a pattern
// compiled once with machine code, or one compiled per entry because it holds
// tokens) give the same results. Only without machine code at all does the
// interpreter take the whole limit itself. The search after an empty match
// follows the same rules, on a copy of the pattern compiled anchored (the
// machine code cannot be anchored when it runs).
constexpr uint32_t kInterpreterShortcutShare = 50;
// The machine code's stack: room for deep backtracking on long names, so that
// it runs out of steps before it runs out of stack.
constexpr size_t kMachineStackStart = 32 * 1024;
constexpr size_t kMachineStackMax = 4 * 1024 * 1024;

pcre2_match_context* CreateMatchContext(uint32_t matchLimit) {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    if (context) pcre2_set_match_limit(context, matchLimit);
    return context;
}

// A search that ran out of steps or memory, not one that decided.
bool IsLimitFailure(int result) {
    return result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
           result == PCRE2_ERROR_HEAPLIMIT || result == PCRE2_ERROR_JIT_STACKLIMIT;
}

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

RegexReplacer::RegexReplacer() {
    machineCodeContext_ = CreateMatchContext(kMatchLimit);
    interpreterContext_ = CreateMatchContext(kMatchLimit / kInterpreterShortcutShare);
    fullInterpreterContext_ = CreateMatchContext(kMatchLimit);
    machineStack_ = pcre2_jit_stack_create(kMachineStackStart, kMachineStackMax, nullptr);
    if (machineCodeContext_ && machineStack_) {
        pcre2_jit_stack_assign(machineCodeContext_, nullptr, machineStack_);
    }
    matchData_ = pcre2_match_data_create(kOffsetPairs, nullptr);
}

RegexReplacer::~RegexReplacer() {
    ReleasePattern();
    pcre2_match_data_free(matchData_);
    pcre2_match_context_free(machineCodeContext_);
    pcre2_match_context_free(interpreterContext_);
    pcre2_match_context_free(fullInterpreterContext_);
    pcre2_jit_stack_free(machineStack_);
}

void RegexReplacer::ReleasePattern() {
    for (Compiled* compiled : {&plain_, &anchored_}) {
        pcre2_code_free(compiled->code);
        *compiled = Compiled();
    }
}

int RegexReplacer::SetPattern(std::u16string_view pattern, bool caseless, bool jit) {
    if (hasPattern_ && caseless == caseless_ && jit == jit_ && pattern == patternText_) {
        return patternResult_;
    }
    ReleasePattern();
    hasPattern_ = true;
    patternText_.assign(pattern);
    caseless_ = caseless;
    jit_ = jit;

    patternUtf8_.clear();
    if (!AppendUtf8(pattern, patternUtf8_)) return patternResult_ = kRegexUnconvertible;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    compileOptions_ = PCRE2_UTF | (caseless ? PCRE2_CASELESS : 0);
    plain_.code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patternUtf8_.data()), patternUtf8_.size(),
                      compileOptions_, &error, &errorOffset, nullptr);
    if (!plain_.code || !machineCodeContext_ || !interpreterContext_ || !fullInterpreterContext_ ||
        !matchData_)
        return patternResult_ = kRegexCompileFailed;
    if (jit) MakeMachineCode(plain_);
    return patternResult_ = kRegexOk;
}

int RegexReplacer::SetReplacement(std::u16string_view replacement) {
    if (hasReplacement_ && replacement == replacementText_) return replacementResult_;
    hasReplacement_ = true;
    replacementText_.assign(replacement);
    replacementUtf8_.clear();
    parts_.clear();
    if (!AppendUtf8(replacement, replacementUtf8_)) return replacementResult_ = kRegexUnconvertible;

    const std::string& text = replacementUtf8_;
    const size_t size = text.size();
    auto addLiteral = [this](size_t begin, size_t length) {
        if (length == 0) return;
        if (!parts_.empty() && parts_.back().group < 0 &&
            parts_.back().begin + parts_.back().length == begin) {
            parts_.back().length += static_cast<uint32_t>(length);
        } else {
            parts_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(length), -1});
        }
    };
    size_t i = 0;
    while (i < size) {
        const char c = text[i];
        if (c == '\\') {
            // The next character, all its bytes, is literal; a final "\" adds nothing.
            const size_t next = i + 1;
            if (next == size) break;
            const size_t length = std::min(Utf8SequenceLength(text[next]), size - next);
            addLiteral(next, length);
            i = next + length;
        } else if (c == '$' && i + 1 < size && text[i + 1] >= '1' && text[i + 1] <= '9') {
            parts_.push_back({0, 0, text[i + 1] - '0'});
            i += 2;
        } else if (c == '$' && i + 1 < size && text[i + 1] == '&') {
            parts_.push_back({0, 0, 0});
            i += 2;
        } else {
            addLiteral(i, 1);
            ++i;
        }
    }
    return replacementResult_ = kRegexOk;
}

bool RegexReplacer::MakeMachineCode(Compiled& compiled) {
    if (!compiled.machineCodeTried) {
        compiled.machineCodeTried = true;
        // Without machine code (not supported for this pattern, or no memory
        // for it) the interpreter matches the same way.
        compiled.machineCodeReady = pcre2_jit_compile(compiled.code, PCRE2_JIT_COMPLETE) == 0;
    }
    return compiled.machineCodeReady;
}

RegexReplacer::Compiled* RegexReplacer::Anchored() {
    if (!anchored_.code) {
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        // Anchoring when compiling matches as anchoring when searching does.
        anchored_.code =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patternUtf8_.data()), patternUtf8_.size(),
                          compileOptions_ | PCRE2_ANCHORED, &error, &errorOffset, nullptr);
    }
    return anchored_.code ? &anchored_ : nullptr;
}

int RegexReplacer::Decided(int result) {
    if (IsLimitFailure(result)) {
        // A failure costs its whole limit, whichever engine gave up.
        failedSteps_ += matchLimit_;
        if (matchLimit_ == kMatchLimit && GaveUp()) SetMatchLimit(kGivenUpMatchLimit);
    }
    return result;
}

void RegexReplacer::SetMatchLimit(std::uint64_t limit) {
    matchLimit_ = limit;
    const auto steps = static_cast<uint32_t>(limit);
    for (pcre2_match_context* context : {machineCodeContext_, fullInterpreterContext_}) {
        if (context) pcre2_set_match_limit(context, steps);
    }
    if (interpreterContext_) {
        pcre2_set_match_limit(interpreterContext_, steps / kInterpreterShortcutShare);
    }
}

int RegexReplacer::Match(size_t start, bool afterEmpty) {
    // The subject is valid UTF-8 by construction; only the start offset needs
    // checking, which pcre2_match would otherwise do on the whole subject.
    if (start < subjectUtf8_.size() && IsUtf8Continuation(subjectUtf8_[start])) {
        return PCRE2_ERROR_BADUTFOFFSET;
    }
    if (!afterEmpty) return Search(plain_, start, 0);
    if (Compiled* anchored = Anchored()) return Search(*anchored, start, PCRE2_NOTEMPTY_ATSTART);
    // No memory for the anchored copy: the interpreter anchors when searching.
    return Decided(pcre2_match(
        plain_.code, reinterpret_cast<PCRE2_SPTR>(subjectUtf8_.data()), subjectUtf8_.size(), start,
        PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED | PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, matchData_,
        fullInterpreterContext_));
}

int RegexReplacer::Search(Compiled& compiled, size_t start, uint32_t options) {
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(subjectUtf8_.data());
    const size_t length = subjectUtf8_.size();
    const uint32_t interpreted = options | PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT;
    if (jit_) MakeMachineCode(compiled);
    if (!compiled.machineCodeReady) {
        const int result = pcre2_match(compiled.code, subject, length, start, interpreted,
                                       matchData_, interpreterContext_);
        if (result != PCRE2_ERROR_MATCHLIMIT) return result;
        if (!MakeMachineCode(compiled)) {
            return Decided(pcre2_match(compiled.code, subject, length, start, interpreted,
                                       matchData_, fullInterpreterContext_));
        }
    }
    // The machine code's own entry skips the checks done above already.
    const int result = pcre2_jit_match(compiled.code, subject, length, start, options, matchData_,
                                       machineCodeContext_);
    if (result != PCRE2_ERROR_JIT_STACKLIMIT) return Decided(result);
    // Out of stack where the interpreter, with its memory on the heap, is not.
    return Decided(pcre2_match(compiled.code, subject, length, start, interpreted, matchData_,
                               fullInterpreterContext_));
}

void RegexReplacer::AppendExpansion(int setCount) {
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(matchData_);
    for (const Part& part : parts_) {
        if (part.group < 0) {
            output_.append(replacementUtf8_, part.begin, part.length);
        } else if (part.group < setCount) {
            const PCRE2_SIZE* pair = offsets + 2 * static_cast<size_t>(part.group);
            if (pair[0] != PCRE2_UNSET) output_.append(subjectUtf8_, pair[0], pair[1] - pair[0]);
        }
    }
}

int RegexReplacer::Replace(std::u16string& subject) {
    if (patternResult_ != kRegexOk) return patternResult_;
    if (replacementResult_ != kRegexOk) return replacementResult_;
    const bool gaveUp = GaveUp();
    if (failedSteps_ > kRunawayStepBudget + kGivenUpStepBudget) return kRegexGaveUp;
    const int result = ReplaceAll(subject);
    // At the smaller limit a search that fails might have succeeded.
    if (gaveUp && IsLimitFailure(result)) return kRegexGaveUp;
    return result;
}

int RegexReplacer::ReplaceAll(std::u16string& subject) {
    subjectUtf8_.clear();
    if (!AppendUtf8(subject, subjectUtf8_)) return kRegexUnconvertible;

    const size_t length = subjectUtf8_.size();
    output_.clear();
    size_t start = 0;
    bool previousEmpty = false;
    // An empty match at the end leaves start == length, so no search starts there.
    while (start < length) {
        const int result = Match(start, previousEmpty);
        if (result == PCRE2_ERROR_NOMATCH) {
            if (!previousEmpty) break;
            // Nothing non-empty here after an empty match: keep one character
            // and search on from the next.
            const size_t step = std::min(Utf8SequenceLength(subjectUtf8_[start]), length - start);
            output_.append(subjectUtf8_, start, step);
            start += step;
            previousEmpty = false;
            continue;
        }
        if (result == 0) return kRegexTooManyGroups;
        if (result < 0) return result;
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(matchData_);
        const PCRE2_SIZE matchBegin = offsets[0];
        const PCRE2_SIZE matchEnd = offsets[1];
        if (matchBegin < start || matchEnd < matchBegin || matchEnd > length) {
            return kRegexBadMatch;
        }
        output_.append(subjectUtf8_, start, matchBegin - start);
        AppendExpansion(result);
        start = matchEnd;
        previousEmpty = matchBegin == matchEnd;
    }
    output_.append(subjectUtf8_, start, length - start);
    if (!Utf8ToUtf16(output_, result_)) return kRegexUnconvertible;
    subject.swap(result_);
    return kRegexOk;
}

int RegexReplace(std::u16string& subject, std::u16string_view pattern,
                 std::u16string_view replacement, bool caseless) {
    RegexReplacer replacer;
    if (const int result = replacer.SetPattern(pattern, caseless, false); result != kRegexOk) {
        return result;
    }
    if (const int result = replacer.SetReplacement(replacement); result != kRegexOk) return result;
    return replacer.Replace(subject);
}

}  // namespace norvalex
