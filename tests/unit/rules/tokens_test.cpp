#include "tokens.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

struct TokenCase {
    std::u16string ruleText;
    TokenValues values;
    std::u16string expected;
};

TEST(ExpandTokens, SubstitutesInOrderOnThePreviousResult) {
    const TokenValues plain{u"a.b", u"a", u"b", u"07"};
    const TokenCase cases[] = {
        {u"", plain, u""},
        {u"no tokens", plain, u"no tokens"},
        {u":name:title:ext:num", plain, u"a.bab07"},
        {u":num_:name", plain, u"07_a.b"},
        {u":num:num", plain, u"0707"},
        {u"::num:", plain, u":07:"},
        // Matched case-sensitively and as plain text: ":names" is ":name" + "s".
        {u":NAME :Title :nam", plain, u":NAME :Title :nam"},
        {u":names", plain, u"a.bs"},
        // Each substitution works on the result of the previous one, so a
        // value that contains a later token is expanded again.
        {u":name", {u"x:ext", u"x:ext", u"", u"1"}, u"x"},
        {u":title", {u"t:num.e", u"t:num", u"e", u"42"}, u"t42"},
        // An earlier token is not expanded again when a value brings it in.
        {u":ext", {u"a.:name", u"a", u":name", u"1"}, u":name"},
        // The folder the entry is in: after the others, never from the name.
        {u":folder_:num", {u"a.b", u"a", u"b", u"07", nullptr, u"trip"}, u"trip_07"},
        {u":folder:folders", {u"a.b", u"a", u"b", u"07", nullptr, u"2019"}, u"20192019s"},
        {u":folder", plain, u""},
        {u":name", {u"x:folder", u"x:folder", u"", u"1", nullptr, u"f"}, u"xf"},
        {u":Folder :fold", {u"a", u"a", u"", u"1", nullptr, u"f"}, u":Folder :fold"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(ExpandTokens(c.ruleText, c.values), c.expected)
            << testing::PrintToString(c.ruleText);
    }
}

TEST(ContainsToken, FindsEachOfTheFour) {
    for (std::u16string_view text : {u"x:name", u":title", u"a:ext", u":numb", u"in :folder"}) {
        EXPECT_TRUE(ContainsToken(text)) << testing::PrintToString(std::u16string(text));
    }
    for (std::u16string_view text : {u"", u"name", u":Name", u": num", u":nu", u":fold"}) {
        EXPECT_FALSE(ContainsToken(text)) << testing::PrintToString(std::u16string(text));
    }
}

TEST(TokenTemplate, ExpandsExactlyAsExpandTokens) {
    const std::u16string ruleTexts[] = {
        u"",
        u"plain",
        u"Trip_:title",
        u":name:title:ext:num",
        u"::name",
        u":nu:extm",
        u":ti:exttle",
        u":num:",
        u"a:b",
        u":names:numb",
        u"x:title:title",
        u":ext",
        u":",
        u"::",
        u":nam:ext",
        u":e:namext",
        u":taken_:num",
        u":modified(yyyy):name",
        u":created(",
        u":taken(HH:mm):title",
        u":taken(:name)",
        u":takenx(yy)",
        u"a:taken()b",
        u":taken(yyyy)(MM)",
        u":folder\\:name",
        u":folder:folder_:num",
        u":fol:folderder",
    };
    const EntryTimes times{LocalDateTime{2021, 7, 4, 18, 30, 15, 250},
                           LocalDateTime{2001, 2, 3, 4, 5, 6, 7}, std::nullopt};
    const TokenValues valueSets[] = {
        {u"a.b", u"a", u"b", u"01", &times},
        {u"README", u"README", u"", u"-7"},
        {u"ext", u"ext", u"", u"1"},  // "::name" becomes ":ext"
        {u"x:num.e", u"x:num", u"e", u"42"},
        {u"m.:title", u"m", u":title", u"3"},
        {u"", u"", u"", u""},
        {u"p.jpg", u"p", u"jpg", u"9", &times, u"2019"},
        {u"q:folder", u"q:folder", u"", u"9", nullptr, u"trip"},
    };
    for (const std::u16string& ruleText : ruleTexts) {
        const TokenTemplate prepared(ruleText);
        EXPECT_EQ(prepared.HasTokens(), ContainsToken(ruleText));
        for (const TokenValues& values : valueSets) {
            std::u16string out = u"kept|";
            std::u16string scratch;
            std::u16string scratch2;
            prepared.AppendExpansion(values, out, scratch, scratch2);
            EXPECT_EQ(out, u"kept|" + ExpandTokens(ruleText, values))
                << testing::PrintToString(ruleText) << " name "
                << testing::PrintToString(std::u16string(values.name));
        }
    }
}

TEST(TokenTemplate, TokensFormedAcrossAValueAreExpandedLikeThePasses) {
    // ":nu" + (empty ext) + "m" makes ":num" only after the ":ext" pass.
    const TokenTemplate prepared(u":nu:extm");
    std::u16string out, scratch, scratch2;
    prepared.AppendExpansion({u"README", u"README", u"", u"05"}, out, scratch, scratch2);
    EXPECT_EQ(out, u"05");
}

TEST(ExpandTokens, DatesWithAndWithoutFormat) {
    const EntryTimes times{LocalDateTime{2021, 7, 4, 18, 30, 15, 250},
                           LocalDateTime{1999, 12, 31, 23, 59, 59, 0},
                           LocalDateTime{2040, 2, 29, 0, 0, 1, 5}};
    const TokenValues values{u"a.jpg", u"a", u"jpg", u"07", &times};
    const TokenValues noTimes{u"a.jpg", u"a", u"jpg", u"07", nullptr};
    struct Case {
        std::u16string ruleText;
        std::u16string expected;
    };
    const Case cases[] = {
        {u":modified", u"2021-07-04"},
        {u":created_:taken", u"1999-12-31_2040-02-29"},
        {u":taken(yyyyMMdd_HHmmss)_:num", u"20400229_000001_07"},
        {u":taken(HH-mm-ss.fff):ext", u"00-00-01.005jpg"},
        {u":modified()", u""},
        // Without its ")" the "(" is a character of the text.
        {u":modified(yyyy", u"2021-07-04(yyyy"},
        {u":taken(yy)(MM)", u"40(MM)"},
        // Matched case-sensitively, and as plain text like the others.
        {u":Taken :MODIFIED :take", u":Taken :MODIFIED :take"},
        {u":takenx", u"2040-02-29x"},
        // Dates come first: a format's text may bring in a token for the
        // later passes, and the values of those are never read as dates.
        {u":taken(:name)", u"a.jpg"},
        {u":name:taken(yy)", u"a.jpg40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandTokens(c.ruleText, values), c.expected)
            << testing::PrintToString(c.ruleText);
    }
    // Unknown dates give nothing.
    EXPECT_EQ(ExpandTokens(u"x:taken(yyyy)y:modified", noTimes), u"xy");
}

TEST(ContainsDateToken, FindsEachDate) {
    EXPECT_TRUE(ContainsToken(u"x:taken(yy)"));
    EXPECT_TRUE(ContainsToken(u":modified"));
    EXPECT_TRUE(ContainsToken(u":created"));
    EXPECT_TRUE(ContainsDateToken(u"a:taken", DateToken::Taken));
    EXPECT_FALSE(ContainsDateToken(u"a:taken", DateToken::Modified));
    EXPECT_FALSE(ContainsDateToken(u":Taken", DateToken::Taken));
    const TokenTemplate prepared(u":created(yy):taken");
    EXPECT_TRUE(prepared.HasDateToken(DateToken::Taken));
    EXPECT_TRUE(prepared.HasDateToken(DateToken::Created));
    EXPECT_FALSE(prepared.HasDateToken(DateToken::Modified));
    // Found also where the text expands the slow way.
    EXPECT_TRUE(TokenTemplate(u":x :taken").HasDateToken(DateToken::Taken));
}

}  // namespace
}  // namespace norvalex
