// The tokens of a rule text: ":name", ":title", ":ext", ":num", ":folder", and the
// three dates ":modified", ":created" and ":taken", each optionally followed
// by a format in parentheses (":taken(yyyyMMdd_HHmmss)").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "date_text.h"

namespace norvalex {

// The dates of the entry being computed, as local times; a missing one
// expands to nothing. `taken` is the capture time, or the modified time of
// a file that has none.
struct EntryTimes {
    std::optional<LocalDateTime> modified;
    std::optional<LocalDateTime> created;
    std::optional<LocalDateTime> taken;
};

enum class DateToken { Modified, Created, Taken };

// The token values of the entry being computed, all taken from its current
// name as handed in.
struct TokenValues {
    std::u16string_view name;
    std::u16string_view title;
    std::u16string_view ext;
    std::u16string_view num;
    // Null when the entry's dates are not known (they expand to nothing).
    const EntryTimes* times = nullptr;
    // The name of the folder that holds the entry (not taken from its name).
    std::u16string_view folder = {};
};

// True when `ruleText` holds at least one token, i.e. when its expansion
// depends on the entry.
bool ContainsToken(std::u16string_view ruleText);

// True when `ruleText` holds the date token `which`.
bool ContainsDateToken(std::u16string_view ruleText, DateToken which);

// Substitutes first the date tokens (one pass, left to right, each with its
// format), then ":name", ":title", ":ext", ":num" and ":folder", in that order; each
// substitution replaces every occurrence, left to right, without overlap, in
// the result of the previous one. The result goes to `out`; `scratch` is a
// working buffer (both are reused to spare allocations).
void ExpandTokens(std::u16string_view ruleText, const TokenValues& values, std::u16string& out,
                  std::u16string& scratch);

std::u16string ExpandTokens(std::u16string_view ruleText, const TokenValues& values);

// A rule text prepared for expanding many entries. When every ":" of the text
// starts a token, no date format holds a ":" and no value holds a ":", the
// passes of ExpandTokens cannot interact, and one pass over the prepared
// pieces gives the same text; otherwise it expands the ExpandTokens way.
class TokenTemplate {
public:
    explicit TokenTemplate(std::u16string_view ruleText);

    const std::u16string& Text() const { return text_; }
    bool HasTokens() const { return hasTokens_; }
    bool HasDateToken(DateToken which) const;

    // Appends the expansion of the rule text to `out`; `scratch` and
    // `scratch2` are working buffers.
    void AppendExpansion(const TokenValues& values, std::u16string& out, std::u16string& scratch,
                         std::u16string& scratch2) const;

private:
    struct Piece {
        uint32_t begin;   // literal, or a date's format: range of text_
        uint32_t length;  // a token without format: length 0
        int token;        // -1 literal, 0 name, 1 title, 2 ext, 3 num, 4 folder, else a date
    };

    std::u16string text_;
    std::vector<Piece> pieces_;
    bool hasTokens_ = false;
    bool piecewise_ = false;  // every ":" starts a token
    bool dates_[3] = {false, false, false};
};

}  // namespace norvalex
