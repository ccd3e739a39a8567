// The four tokens of a rule text: ":name", ":title", ":ext", ":num".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A rule text prepared for expanding many entries. When every ":" of the text
// starts a token and no value holds a ":", the four passes of ExpandTokens
// cannot interact, and one pass over the prepared pieces gives the same text;
// otherwise it expands the ExpandTokens way.
class TokenTemplate {
public:
    explicit TokenTemplate(std::u16string_view ruleText);

    const std::u16string& Text() const { return text_; }
    bool HasTokens() const { return hasTokens_; }

    // Appends the expansion of the rule text to `out`; `scratch` and
    // `scratch2` are working buffers.
    void AppendExpansion(const TokenValues& values, std::u16string& out, std::u16string& scratch,
                         std::u16string& scratch2) const;

private:
    struct Piece {
        uint32_t begin;   // literal: range of text_
        uint32_t length;  // a token: length 0
        int token;        // -1 literal, else 0 name, 1 title, 2 ext, 3 num
    };

    std::u16string text_;
    std::vector<Piece> pieces_;
    bool hasTokens_ = false;
    bool piecewise_ = false;  // every ":" starts a token
};

}  // namespace norvalex
