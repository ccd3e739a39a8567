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
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(ExpandTokens(c.ruleText, c.values), c.expected)
            << testing::PrintToString(c.ruleText);
    }
}

TEST(ContainsToken, FindsEachOfTheFour) {
    for (std::u16string_view text : {u"x:name", u":title", u"a:ext", u":numb"}) {
        EXPECT_TRUE(ContainsToken(text)) << testing::PrintToString(std::u16string(text));
    }
    for (std::u16string_view text : {u"", u"name", u":Name", u": num", u":nu"}) {
        EXPECT_FALSE(ContainsToken(text)) << testing::PrintToString(std::u16string(text));
    }
}

TEST(TokenTemplate, ExpandsExactlyAsExpandTokens) {
    const std::u16string ruleTexts[] = {
        u"",       u"plain",       u"Trip_:title",   u":name:title:ext:num",
        u"::name", u":nu:extm",    u":ti:exttle",    u":num:",
        u"a:b",    u":names:numb", u"x:title:title", u":ext",
        u":",      u"::",          u":nam:ext",      u":e:namext",
    };
    const TokenValues valueSets[] = {
        {u"a.b", u"a", u"b", u"01"},
        {u"README", u"README", u"", u"-7"},
        {u"ext", u"ext", u"", u"1"},  // "::name" becomes ":ext"
        {u"x:num.e", u"x:num", u"e", u"42"},
        {u"m.:title", u"m", u":title", u"3"},
        {u"", u"", u"", u""},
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

}  // namespace
}  // namespace norvalex
