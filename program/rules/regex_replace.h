// Find and replace by regular expression (PCRE2, UTF-8 mode), global, with a
// small replacement language: "$1"-"$9" and "$&" insert groups, "\" makes the
// next character literal, anything else (including "$0") is literal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace norvalex {

// Results of the regular-expression step. Negative values are PCRE2's own
// matching errors (the match limit among them), passed on as they are.
enum RegexResult : int {
    kRegexOk = 0,
    kRegexCompileFailed = 1,
    kRegexTooManyGroups = 2,  // a match set a group beyond the 9th
    kRegexBadMatch = 3,       // the match offsets could not be taken apart
    kRegexUnconvertible = 4,  // unpaired surrogate, or the result is not UTF-8
    kRegexGaveUp = 5,         // the replacer had given up (see RegexReplacer)
};

// One compiled pattern and parsed replacement, applied to many subjects.
// Setting the same pattern (or replacement) again reuses the compiled form, so
// one object serves a whole preview rebuild. Not copyable.
// Every search may take a bounded number of backtracking steps
// (kMatchLimit); one that needs more fails (PCRE2_ERROR_MATCHLIMIT) and its
// subject keeps its name. The steps of the searches that failed so, whatever
// the patterns set since, are added up: past kRunawayStepBudget (about a
// second of search) the replacer gives up. From then on a search may take
// only kGivenUpMatchLimit steps, and one that needs more fails with
// kRegexGaveUp (its subject might have had another result): names that need
// few steps still get theirs. Past a second, smaller budget of such failures
// every later Replace fails with kRegexGaveUp at once. So a pattern that
// backtracks without end on many names costs a rebuild about a second, not a
// failed search per name, and which names did not get their own result is
// known. The costs are counted in steps, not time: the same on every run.
class RegexReplacer {
public:
    RegexReplacer();
    ~RegexReplacer();
    RegexReplacer(const RegexReplacer&) = delete;
    RegexReplacer& operator=(const RegexReplacer&) = delete;

    // Compiles `pattern` unless it is the current one. `jit` asks for machine
    // code at once, worth it only when many subjects follow; without it,
    // machine code is made only for a search too long for the interpreter.
    // Results are the same either way. Returns kRegexOk or the failure that
    // Replace will then report.
    int SetPattern(std::u16string_view pattern, bool caseless, bool jit);
    int SetReplacement(std::u16string_view replacement);

    // Replaces every match in `subject`. On any failure `subject` stays as it
    // was and the failure code is returned.
    int Replace(std::u16string& subject);

    // The steps of one search (of the machine code; the interpreter counts
    // about as many for the same work).
    static constexpr std::uint64_t kMatchLimit = 5000000;
    static constexpr std::uint64_t kRunawayStepBudget = 100 * kMatchLimit;
    static constexpr std::uint64_t kGivenUpMatchLimit = kMatchLimit / 100;
    static constexpr std::uint64_t kGivenUpStepBudget = kRunawayStepBudget / 5;
    // Whether the failed searches have cost more than kRunawayStepBudget.
    bool GaveUp() const { return failedSteps_ > kRunawayStepBudget; }

private:
    struct Part {
        uint32_t begin;  // literal: byte range of replacementUtf8_
        uint32_t length;
        int group;  // -1 for a literal, else 0 (whole match) to 9
    };

    // One compiled form of the pattern, with its machine code once made.
    struct Compiled {
        pcre2_real_code_8* code = nullptr;
        bool machineCodeReady = false;
        bool machineCodeTried = false;
    };

    void ReleasePattern();
    // Machine code for `compiled`, made once; whether there is any.
    static bool MakeMachineCode(Compiled& compiled);
    // The pattern anchored at the start of the search, compiled when first
    // needed: the search after an empty match.
    Compiled* Anchored();
    // A search from `start`: the first one from there, or (`afterEmpty`) the
    // one for a non-empty match at the very place of an empty match.
    int Match(size_t start, bool afterEmpty);
    int Search(Compiled& compiled, size_t start, uint32_t options);
    // Notes a search that failed on its limit.
    int Decided(int result);
    // The limits of every search from now on, the current one's steps.
    void SetMatchLimit(std::uint64_t limit);
    void AppendExpansion(int setCount);
    // Replace at the current limits.
    int ReplaceAll(std::u16string& subject);

    Compiled plain_;
    Compiled anchored_;
    std::string patternUtf8_;
    uint32_t compileOptions_ = 0;
    pcre2_real_match_data_8* matchData_ = nullptr;
    pcre2_real_match_context_8* machineCodeContext_ = nullptr;
    pcre2_real_match_context_8* interpreterContext_ = nullptr;      // the shortcut budget
    pcre2_real_match_context_8* fullInterpreterContext_ = nullptr;  // the whole limit
    pcre2_real_jit_stack_8* machineStack_ = nullptr;
    std::u16string patternText_;
    bool caseless_ = false;
    bool jit_ = false;
    bool hasPattern_ = false;
    int patternResult_ = kRegexCompileFailed;
    std::uint64_t matchLimit_ = kMatchLimit;
    std::uint64_t failedSteps_ = 0;

    std::u16string replacementText_;
    std::string replacementUtf8_;
    std::vector<Part> parts_;
    int replacementResult_ = kRegexUnconvertible;
    bool hasReplacement_ = false;

    std::string subjectUtf8_;
    std::string output_;
    std::u16string result_;
};

// One call: compile `pattern`, replace every match in `subject`. Returns
// kRegexOk or a failure code; `subject` changes only on success.
int RegexReplace(std::u16string& subject, std::u16string_view pattern,
                 std::u16string_view replacement, bool caseless);

}  // namespace norvalex
