// The four tokens of a rule text: ":name", ":title", ":ext", ":num".
#pragma once

#include <string>
#include <string_view>

namespace norvalex {

// The token values of the entry being computed, all taken from its current
// name as handed in.
struct TokenValues {
    std::u16string_view name;
    std::u16string_view title;
    std::u16string_view ext;
    std::u16string_view num;
};

// True when `ruleText` holds at least one of the four tokens, i.e. when its
// expansion depends on the entry.
bool ContainsToken(std::u16string_view ruleText);

// Substitutes ":name", ":title", ":ext" and ":num", in that order; each
// substitution replaces every occurrence, left to right, without overlap, in
// the result of the previous one. The result goes to `out`; `scratch` is a
// working buffer (both are reused to spare allocations).
void ExpandTokens(std::u16string_view ruleText, const TokenValues& values, std::u16string& out,
                  std::u16string& scratch);

std::u16string ExpandTokens(std::u16string_view ruleText, const TokenValues& values);

}  // namespace norvalex
