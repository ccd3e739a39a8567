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
};

// One compiled pattern and parsed replacement, applied to many subjects.
// Setting the same pattern (or replacement) again reuses the compiled form, so
// one object serves a whole preview rebuild. Not copyable.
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

private:
    struct Part {
        uint32_t begin;  // literal: byte range of replacementUtf8_
        uint32_t length;
        int group;  // -1 for a literal, else 0 (whole match) to 9
    };

    void ReleasePattern();
    // Machine code for the current pattern, made once; whether there is any.
    bool MakeMachineCode();
    int Match(size_t start, uint32_t options);
    void AppendExpansion(int setCount);

    pcre2_real_code_8* code_ = nullptr;
    pcre2_real_match_data_8* matchData_ = nullptr;
    pcre2_real_match_context_8* machineCodeContext_ = nullptr;
    pcre2_real_match_context_8* interpreterContext_ = nullptr;      // the shortcut budget
    pcre2_real_match_context_8* fullInterpreterContext_ = nullptr;  // the whole limit
    pcre2_real_jit_stack_8* machineStack_ = nullptr;
    std::u16string patternText_;
    bool caseless_ = false;
    bool jit_ = false;
    bool jitReady_ = false;  // machine code was made for code_
    bool jitTried_ = false;  // making it was tried
    bool hasPattern_ = false;
    int patternResult_ = kRegexCompileFailed;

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
