// One limit for every regular-expression search: realistic patterns never
// fail on names of 255 units, and results do not depend on whether the
// pattern runs as machine code (compiled once) or interpreted (compiled per
// entry, because it holds a token).
#include <gtest/gtest.h>
#include <pcre2.h>

#include <string>
#include <utility>
#include <vector>

#include "preview_name.h"
#include "regex_replace.h"

namespace norvalex {
namespace {

std::u16string Repeat(std::u16string_view piece, std::size_t length) {
    std::u16string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

// Names of 255 UTF-16 units: a run of letters after a digit, words with
// separators and numbers, text without digits or dots, and Chinese text.
std::vector<std::u16string> LongNames() {
    return {
        u"1" + std::u16string(250, u'a') + u".txt",
        Repeat(u"Holiday photo 2024_07_14 beach (copy 3) - final ", 251) + u".jpg",
        Repeat(u"report-", 251) + u".pdf",
        std::u16string(255, u'x'),
        Repeat(u"\u7167\u7247_\u65C5\u884C 12 ", 251) + u".png",
    };
}

struct Pattern {
    const char16_t* find;
    const char16_t* replace;
};

// Quantified groups, alternations, anchors, lazy quantifiers, up to three
// ".*" groups in a row.
constexpr Pattern kRealistic[] = {
    {u"^(.*)(.*)(\\d)", u"<$3>"},
    {u"^(.*)(.*)(.*)\\d$", u"$1"},
    {u"^(.*)_(.*)_(.*)\\.(\\w+)$", u"$3_$2_$1.$4"},
    {u"(.*?)-(.*?)-(.*)", u"$3 $2 $1"},
    {u"^(.+?)(\\d+)?(\\.\\w+)$", u"$1$3"},
    {u"(\\d+)[ _-](\\d+)", u"$2.$1"},
    {u"(photo|beach|copy|final|report)+", u"[$&]"},
    {u"\\b(\\w)(\\w*)\\b", u"$2$1"},
    {u"^(\\S+)\\s+(\\S+)", u"$2 $1"},
    {u"([a-z]+)(\\d+)", u"$2$1"},
    {u"^(.{10})(.*)$", u"$2$1"},
    {u"(\\.\\w+)$", u""},
    {u"^(?:\\w+ ){2}(.*)$", u"$1"},
    {u"[^\\w.]+", u"_"},
    {u"\\s*\\(copy \\d+\\)\\s*", u""},
    {u"^(.*?)(\\s*-\\s*)?(final)?(\\.[^.]*)$", u"$1$4"},
    {u"(jpe?g|png|pdf)$", u"[$1]"},
    {u"^.*\\.(?:jpe?g|png|gif)$", u"picture"},
};

// Patterns that backtrack without end on such names; they may fail, but the
// same way on both paths.
constexpr Pattern kCatastrophic[] = {
    {u"(a+)+$", u"x"},
    {u"(\\w|\\s)*[#@]", u"x"},
    {u"^(\\w+\\s?)*$", u"x"},
};

struct Outcome {
    int result;
    std::u16string name;
};

Outcome Replace(const Pattern& pattern, const std::u16string& name, bool machineCode) {
    RegexReplacer replacer;
    Outcome outcome{replacer.SetPattern(pattern.find, true, machineCode), name};
    if (outcome.result == kRegexOk) outcome.result = replacer.SetReplacement(pattern.replace);
    if (outcome.result == kRegexOk) outcome.result = replacer.Replace(outcome.name);
    return outcome;
}

TEST(RegexLimit, RealisticPatternsNeverFailOnLongNamesOnEitherPath) {
    for (const Pattern& pattern : kRealistic) {
        for (const std::u16string& name : LongNames()) {
            ASSERT_EQ(name.size(), 255u);
            const Outcome machine = Replace(pattern, name, true);
            const Outcome interpreted = Replace(pattern, name, false);
            EXPECT_EQ(machine.result, kRegexOk) << testing::PrintToString(pattern.find);
            EXPECT_EQ(interpreted.result, kRegexOk) << testing::PrintToString(pattern.find);
            EXPECT_EQ(interpreted.name, machine.name) << testing::PrintToString(pattern.find);
        }
    }
}

TEST(RegexLimit, CatastrophicPatternsGiveTheSameResultOnBothPaths) {
    std::vector<std::u16string> names = LongNames();
    names.push_back(std::u16string(251, u'a') + u".txt");
    for (const Pattern& pattern : kCatastrophic) {
        for (const std::u16string& name : names) {
            const Outcome machine = Replace(pattern, name, true);
            const Outcome interpreted = Replace(pattern, name, false);
            EXPECT_EQ(interpreted.result, machine.result) << testing::PrintToString(pattern.find);
            EXPECT_EQ(interpreted.name, machine.name) << testing::PrintToString(pattern.find);
            if (machine.result != kRegexOk) {
                EXPECT_EQ(machine.name, name);
            }
        }
    }
    // The runaway search does fail, and leaves the name as it was.
    const std::u16string runaway = std::u16string(251, u'a') + u".txt";
    EXPECT_EQ(Replace(kCatastrophic[0], runaway, true).result, PCRE2_ERROR_MATCHLIMIT);
    EXPECT_EQ(Replace(kCatastrophic[0], runaway, false).result, PCRE2_ERROR_MATCHLIMIT);
}

// After an empty match, the search for a non-empty one at the same place has
// the limit of any search, on either path. Here "x*" matches empty at every
// place, and at the first "a" the second branch backtracks through the run of
// 21 a's: about 4.2 million steps of machine code (the interpreter alone
// would count more than the limit).
TEST(RegexLimit, TheSearchAfterAnEmptyMatchHasTheLimitOfEverySearch) {
    const std::u16string name = std::u16string(233, u'b') + std::u16string(21, u'a') + u"!";
    ASSERT_EQ(name.size(), 255u);
    std::u16string expected;
    for (char16_t unit : name) expected += std::u16string(u"-") + unit;
    for (const bool machineCode : {true, false}) {
        const Outcome outcome = Replace({u"x*|(a+)+$", u"-"}, name, machineCode);
        EXPECT_EQ(outcome.result, kRegexOk) << machineCode;
        EXPECT_EQ(outcome.name, expected) << machineCode;
    }
    // One more "a" and the same search is too long on both paths.
    const std::u16string longer = std::u16string(232, u'b') + std::u16string(22, u'a') + u"!";
    EXPECT_EQ(Replace({u"x*|(a+)+$", u"-"}, longer, true).result, PCRE2_ERROR_MATCHLIMIT);
    EXPECT_EQ(Replace({u"x*|(a+)+$", u"-"}, longer, false).result, PCRE2_ERROR_MATCHLIMIT);
}

// A replacer gives up once the searches that failed on the limit have cost
// more than its step budget, whatever patterns they ran: a name that needs few
// steps still gets its own result then, one that needs more than the smaller
// limit fails with kRegexGaveUp; past the second budget every name does.
TEST(RegexLimit, AReplacerGivesUpPastItsStepBudgetButNotOnCheapNames) {
    const std::u16string runaway = std::u16string(251, u'a') + u".txt";
    const std::u16string cheap = u"zzaaa";
    // The first branch backtracks through 17 a's (about 260,000 steps) before
    // the second one matches: far below the limit, above the smaller one.
    const std::u16string costly = std::u16string(17, u'a') + u"c";
    const auto fullFailures =
        static_cast<int>(RegexReplacer::kRunawayStepBudget / RegexReplacer::kMatchLimit);
    // The failures at the smaller limit that fit into both budgets together.
    const auto smallFailures = static_cast<int>(
        (RegexReplacer::kRunawayStepBudget + RegexReplacer::kGivenUpStepBudget -
         static_cast<std::uint64_t>(fullFailures + 1) * RegexReplacer::kMatchLimit) /
        RegexReplacer::kGivenUpMatchLimit);
    for (const bool machineCode : {true, false}) {
        RegexReplacer replacer;
        ASSERT_EQ(replacer.SetReplacement(u"X"), kRegexOk);
        const auto replaced = [&](const std::u16string& subject) {
            std::u16string name = subject;
            const int result = replacer.Replace(name);
            EXPECT_EQ(result == kRegexOk, name != subject) << result;
            return std::make_pair(result, name);
        };
        for (int search = 0; search <= fullFailures; ++search) {
            EXPECT_FALSE(replacer.GaveUp()) << search;
            // A pattern of its own each time, as one built from tokens is.
            const char16_t* pattern = search % 2 == 0 ? u"(a+)+$|^a*c$" : u"(a+)+\\z|^a*c$";
            ASSERT_EQ(replacer.SetPattern(pattern, false, machineCode), kRegexOk);
            if (search % 10 == 0) {
                EXPECT_EQ(replaced(cheap), std::make_pair(int{kRegexOk}, std::u16string(u"zzX")));
                EXPECT_EQ(replaced(costly), std::make_pair(int{kRegexOk}, std::u16string(u"X")));
            }
            EXPECT_EQ(replaced(runaway).first, PCRE2_ERROR_MATCHLIMIT) << search;
        }
        EXPECT_TRUE(replacer.GaveUp()) << machineCode;
        EXPECT_EQ(replaced(cheap), std::make_pair(int{kRegexOk}, std::u16string(u"zzX")));
        EXPECT_EQ(replaced(costly), std::make_pair(int{kRegexGaveUp}, costly));
        for (int search = 1; search < smallFailures; ++search) {
            EXPECT_EQ(replaced(runaway).first, kRegexGaveUp) << search;
        }
        EXPECT_EQ(replaced(cheap), std::make_pair(int{kRegexOk}, std::u16string(u"zzX")));
        EXPECT_EQ(replaced(runaway).first, kRegexGaveUp);
        // Past both budgets no name is searched any more.
        EXPECT_EQ(replaced(cheap), std::make_pair(int{kRegexGaveUp}, cheap));
        ASSERT_EQ(replacer.SetPattern(u"z", false, machineCode), kRegexOk);
        EXPECT_EQ(replaced(cheap), std::make_pair(int{kRegexGaveUp}, cheap));
    }
}

// A token in the find text makes the pattern one per entry, compiled without
// machine code at first; the preview must not change for it.
TEST(RegexLimit, ATokenInThePatternChangesNoPreview) {
    for (std::size_t letters : {std::size_t{60}, std::size_t{250}}) {
        const std::u16string name = u"1" + std::u16string(letters, u'a') + u".txt";
        RuleSet rules;
        rules.ReplaceEnable = true;
        rules.RXEnable = true;
        rules.ReplaceFind = u"^(.*)(.*)(\\d)";
        rules.ReplaceReplace = u"<$3>";
        NumberingState numbering = StartNumbering(rules);
        const std::u16string plain = ComputePreviewName(name, false, rules, numbering);
        EXPECT_EQ(plain, u"<1>" + std::u16string(letters, u'a') + u".txt");
        rules.ReplaceFind += u"(?#:ext)";
        numbering = StartNumbering(rules);
        EXPECT_EQ(ComputePreviewName(name, false, rules, numbering), plain) << letters;
        PreviewRules prepared(rules);
        numbering = StartNumbering(rules);
        EXPECT_EQ(prepared.Compute(name, false, numbering), plain) << letters;
    }
}

}  // namespace
}  // namespace norvalex
