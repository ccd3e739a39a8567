/*
 * Checks the one-shot RegexReplace against a reusable RegexReplacer, both working on UTF-16 text.
 * ReplaceBothWays runs each table case through a replacer that made machine code and through
 * RegexReplace, and expects the same result code and the same text, so each table checks both
 * paths at once. The tables cover replacing every match, the replacement language of $n, $& and
 * backslash escapes, empty matches, and failures that must leave the subject as it was. The
 * RegexReplacer tests then check reuse across subjects, a compile error that persists until
 * another pattern is set, and the match limit under machine code.
 */
#include "regex_replace.h"

#include <gtest/gtest.h>
#include <pcre2.h>

namespace norvalex {
namespace {

// RegexReplace, checked against a replacer that made machine code for the
// pattern: both must give the same result and the same text.
int ReplaceBothWays(std::u16string& subject, std::u16string_view pattern,
                    std::u16string_view replacement, bool caseless) {
    // The replacer works on a copy, so RegexReplace below starts from the same text. The caller
    // gets RegexReplace's result in subject. The codes from SetPattern and SetReplacement are not
    // checked here, because a bad pattern still shows up through Replace.
    std::u16string machine = subject;
    RegexReplacer replacer;
    replacer.SetPattern(pattern, caseless, true);
    replacer.SetReplacement(replacement);
    const int machineResult = replacer.Replace(machine);
    const int result = RegexReplace(subject, pattern, replacement, caseless);
    EXPECT_EQ(machineResult, result) << testing::PrintToString(std::u16string(pattern));
    EXPECT_EQ(machine, subject) << testing::PrintToString(std::u16string(pattern));
    return result;
}

// One success case: expected is the whole text after a replacement that returned kRegexOk.
struct RegexCase {
    std::u16string subject;
    std::u16string pattern;
    std::u16string replacement;
    bool caseless;
    std::u16string expected;
};

// Example: "(\\d+)-(\\d+)" with "$2-$1" on "img12-34.png" captures 12 and 34 and swaps them,
// giving "img34-12.png". In "(a)|(b)" on "b", $1 took no part and $3 is past the last group, so
// both give nothing and the result is "[|b|]". A ten-group pattern whose tenth group matches fails
// instead; see EveryFailureLeavesTheSubjectUnchanged.
TEST(RegexReplace, ReplacesEveryMatch) {
    const RegexCase cases[] = {
        {u"img12-34.png", u"(\\d+)-(\\d+)", u"$2-$1", false, u"img34-12.png"},
        {u"a1b2", u"\\d", u"[$&]", false, u"a[1]b[2]"},
        {u"ABC.txt", u"abc", u"x", true, u"x.txt"},
        {u"ABC.txt", u"abc", u"x", false, u"ABC.txt"},  // no match is success
        {u"\u00C9t\u00E9", u"\u00E9", u"e", true, u"ete"},
        {u"a.b.c", u"\\.", u"", false, u"abc"},
        {u"abab", u"(?<=a)b", u"X", false, u"aXaX"},  // sees the text before the start
        {u"aaa", u"^a", u"-", false, u"-aa"},
        {u"a\U0001F600b", u".", u"[$&]", false, u"[a][\U0001F600][b]"},
        {u"\u4E2D\u6587.txt", u"\u6587", u"\u5B57", false, u"\u4E2D\u5B57.txt"},
        // Groups past the last one set, and groups that took no part, give nothing.
        {u"b", u"(a)|(b)", u"[$1|$2|$3]", false, u"[|b|]"},
        {u"ab", u"(a)(b)", u"$9$2", false, u"b"},
        // Nine groups fit; a tenth group that took no part does not count.
        {u"abcdefghi", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)?", u"$9$1", false, u"ia"},
    };
    for (const RegexCase& c : cases) {
        std::u16string subject = c.subject;
        EXPECT_EQ(ReplaceBothWays(subject, c.pattern, c.replacement, c.caseless), kRegexOk)
            << testing::PrintToString(c.pattern);
        EXPECT_EQ(subject, c.expected) << testing::PrintToString(c.pattern);
    }
}

// Each replacement is applied to the subject "1", which "(\\d)" matches whole, so $1 and $& both
// give "1". The cases show that "$$" gives a single "$", that "$0" and a lone or trailing "$" stay
// as text, and that a backslash takes the next character literally, including a surrogate pair as
// one character. A trailing backslash is dropped.
TEST(RegexReplace, ReplacementLanguage) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\\$1", u"$1"},
        {u"$0", u"$0"},
        {u"$", u"$"},
        {u"x$", u"x$"},
        {u"$x", u"$x"},
        {u"$$1", u"$1"},
        {u"\\\\", u"\\"},
        {u"\\n", u"n"},
        {u"x\\", u"x"},
        {u"\\", u""},
        {u"\\$&", u"$&"},
        {u"$&$&", u"11"},
        {u"\\\u00E9", u"\u00E9"},
        {u"\\\U0001F600", u"\U0001F600"},
        {u"a$1b", u"a1b"},
    };
    for (const auto& [replacement, expected] : cases) {
        std::u16string subject = u"1";
        EXPECT_EQ(ReplaceBothWays(subject, u"(\\d)", replacement, false), kRegexOk);
        EXPECT_EQ(subject, expected) << testing::PrintToString(replacement);
    }
}

// After an empty match, the next character is copied and the search goes on after it. No search
// starts once that step reaches the end. Example: "x*" on "axx" gives "-" before "a", then "xx"
// becomes "-", and nothing is added at the end, so the result is "-a-". A search that starts
// earlier can still find an empty match at the end, which is why "$" gives "ab-". In "(?=b)|b" on
// "b", the empty lookahead gives "-", then the retry at the same place matches "b" and gives a
// second "-".
TEST(RegexReplace, EmptyMatchesInsertBeforeEachCharacterButNotAtTheEnd) {
    const RegexCase cases[] = {
        {u"ab", u"x*", u"-", false, u"-a-b"},
        {u"axx", u"x*", u"-", false, u"-a-"},
        {u"xa", u"x*", u"-", false, u"--a"},
        {u"ab", u"", u"-", false, u"-a-b"},
        {u"\U0001F600\u00E9", u"", u"-", false, u"-\U0001F600-\u00E9"},
        {u"", u"", u"-", false, u""},
        {u"", u"x*", u"-", false, u""},
        // The anchored non-empty retry after an empty match may itself match.
        {u"b", u"(?=b)|b", u"-", false, u"--"},
        {u"ab", u"$", u"-", false, u"ab-"},
        {u"ab", u"\\b", u"|", false, u"|ab|"},
    };
    for (const RegexCase& c : cases) {
        std::u16string subject = c.subject;
        EXPECT_EQ(ReplaceBothWays(subject, c.pattern, c.replacement, c.caseless), kRegexOk)
            << testing::PrintToString(c.pattern);
        EXPECT_EQ(subject, c.expected)
            << testing::PrintToString(c.subject) << " " << testing::PrintToString(c.pattern);
    }
}

// A failure case: expected is either a kRegex code or a PCRE2 error code.
struct FailureCase {
    std::u16string subject;
    std::u16string pattern;
    std::u16string replacement;
    int expected;
};

// All of these run caseless. A lone surrogate in the subject, the pattern or the replacement gives
// kRegexUnconvertible. Ten matching groups give kRegexTooManyGroups even when the match starts
// later in the subject. Forty a's before a "b" make "(a+)+$" backtrack until it hits the match
// limit.
TEST(RegexReplace, EveryFailureLeavesTheSubjectUnchanged) {
    const std::u16string tenGroups = u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)";
    const FailureCase cases[] = {
        {u"name(1)", u"(", u"x", kRegexCompileFailed},
        {u"name", u"[a-", u"x", kRegexCompileFailed},
        {u"name", u"a{2,1}", u"x", kRegexCompileFailed},
        {u"abcdefghij", tenGroups, u"x", kRegexTooManyGroups},
        {u"xx abcdefghij", tenGroups, u"x", kRegexTooManyGroups},
        {u"a\xD800", u"a", u"x", kRegexUnconvertible},
        {u"abc", u"a\xDC00", u"x", kRegexUnconvertible},
        {u"abc", u"a", u"\xD83D", kRegexUnconvertible},
        // Catastrophic backtracking hits the match limit instead of freezing.
        {std::u16string(40, u'a') + u"b", u"(a+)+$", u"x", PCRE2_ERROR_MATCHLIMIT},
    };
    for (const FailureCase& c : cases) {
        std::u16string subject = c.subject;
        EXPECT_EQ(RegexReplace(subject, c.pattern, c.replacement, true), c.expected)
            << testing::PrintToString(c.pattern);
        EXPECT_EQ(subject, c.subject);
    }
}

// "é" takes two bytes in UTF-8, so "\\C" matching one byte would leave the next search inside it.
// Only "not kRegexOk" is checked, not the exact code.
TEST(RegexReplace, AMatchThatSplitsACharacterFails) {
    // "\C" matches one byte; the next search would start inside "é".
    std::u16string subject = u"\u00E9";
    const int result = RegexReplace(subject, u"\\C", u"", false);
    EXPECT_NE(result, kRegexOk);
    EXPECT_EQ(subject, u"\u00E9");
}

// For each machine-code setting, one replacer reused across five subjects must give exactly what a
// fresh RegexReplace gives each time. The subjects include an empty one and one with no match, and
// both of those still return kRegexOk.
TEST(RegexReplacer, ReusedForManySubjectsGivesTheSameResults) {
    const std::u16string subjects[] = {u"img12-34.png", u"a1-2", u"none", u"", u"\u00E9 9-99"};
    for (bool jit : {false, true}) {
        RegexReplacer replacer;
        ASSERT_EQ(replacer.SetPattern(u"(\\d+)-(\\d+)", true, jit), kRegexOk);
        ASSERT_EQ(replacer.SetReplacement(u"$2_$1"), kRegexOk);
        for (const std::u16string& original : subjects) {
            std::u16string once = original;
            std::u16string reused = original;
            ASSERT_EQ(RegexReplace(once, u"(\\d+)-(\\d+)", u"$2_$1", true), kRegexOk);
            ASSERT_EQ(replacer.Replace(reused), kRegexOk);
            EXPECT_EQ(reused, once);
        }
    }
}

// A pattern that failed to compile keeps Replace returning kRegexCompileFailed and leaves the
// subject alone. SetReplacement still succeeds on its own. Only a successful SetPattern clears the
// error, and then "\\(" turns "(" into "x".
TEST(RegexReplacer, KeepsReportingABadPatternUntilAnotherIsSet) {
    RegexReplacer replacer;
    EXPECT_EQ(replacer.SetPattern(u"(", false, true), kRegexCompileFailed);
    EXPECT_EQ(replacer.SetReplacement(u"x"), kRegexOk);
    std::u16string subject = u"(";
    EXPECT_EQ(replacer.Replace(subject), kRegexCompileFailed);
    EXPECT_EQ(replacer.SetPattern(u"(", false, true), kRegexCompileFailed);
    EXPECT_EQ(replacer.SetPattern(u"\\(", false, true), kRegexOk);
    EXPECT_EQ(replacer.Replace(subject), kRegexOk);
    EXPECT_EQ(subject, u"x");
}

// Only a negative result is checked, together with the subject being unchanged after 200 a's and a
// "b".
TEST(RegexReplacer, MachineCodeHitsTheMatchLimitToo) {
    RegexReplacer replacer;
    ASSERT_EQ(replacer.SetPattern(u"(a+)+$", false, true), kRegexOk);
    ASSERT_EQ(replacer.SetReplacement(u"x"), kRegexOk);
    std::u16string subject = std::u16string(200, u'a') + u"b";
    EXPECT_LT(replacer.Replace(subject), 0);
    EXPECT_EQ(subject, std::u16string(200, u'a') + u"b");
}

}  // namespace
}  // namespace norvalex
