#include "tokens.h"

#include <utility>

namespace norvalex {
namespace {

constexpr std::u16string_view kName = u":name";
constexpr std::u16string_view kTitle = u":title";
constexpr std::u16string_view kExt = u":ext";
constexpr std::u16string_view kNum = u":num";

// Replaces every occurrence of `token` in `text` by `value`, writing to `out`.
// False (and `out` untouched) when `text` has no occurrence.
bool SubstituteToken(std::u16string_view text, std::u16string_view token, std::u16string_view value,
                     std::u16string& out) {
    size_t found = text.find(token);
    if (found == std::u16string_view::npos) return false;
    out.clear();
    size_t from = 0;
    do {
        out.append(text.substr(from, found - from));
        out.append(value);
        from = found + token.size();
        found = text.find(token, from);
    } while (found != std::u16string_view::npos);
    out.append(text.substr(from));
    return true;
}

}  // namespace

bool ContainsToken(std::u16string_view ruleText) {
    for (std::u16string_view token : {kName, kTitle, kExt, kNum}) {
        if (ruleText.find(token) != std::u16string_view::npos) return true;
    }
    return false;
}

void ExpandTokens(std::u16string_view ruleText, const TokenValues& values, std::u16string& out,
                  std::u16string& scratch) {
    out.assign(ruleText);
    if (ruleText.find(u':') == std::u16string_view::npos) return;
    const std::pair<std::u16string_view, std::u16string_view> passes[] = {
        {kName, values.name}, {kTitle, values.title}, {kExt, values.ext}, {kNum, values.num}};
    for (const auto& [token, value] : passes) {
        if (SubstituteToken(out, token, value, scratch)) out.swap(scratch);
    }
}

std::u16string ExpandTokens(std::u16string_view ruleText, const TokenValues& values) {
    std::u16string out;
    std::u16string scratch;
    ExpandTokens(ruleText, values, out, scratch);
    return out;
}

}  // namespace norvalex
