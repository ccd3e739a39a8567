#include "tokens.h"

#include <utility>

namespace norvalex {
namespace {

constexpr std::u16string_view kName = u":name";
constexpr std::u16string_view kTitle = u":title";
constexpr std::u16string_view kExt = u":ext";
constexpr std::u16string_view kNum = u":num";
constexpr std::u16string_view kTokens[] = {kName, kTitle, kExt, kNum};

// Which token starts at `at` (a ":"), or -1.
int TokenAt(std::u16string_view text, size_t at) {
    for (int token = 0; token < 4; ++token) {
        if (text.substr(at, kTokens[token].size()) == kTokens[token]) return token;
    }
    return -1;
}

std::u16string_view ValueOf(const TokenValues& values, int token) {
    switch (token) {
        case 0:
            return values.name;
        case 1:
            return values.title;
        case 2:
            return values.ext;
        default:
            return values.num;
    }
}

// The first occurrence of `token` (which starts with ":") in `text` at or after
// `from`, or npos. A plain loop: rule texts are short and colons rare.
size_t FindToken(std::u16string_view text, size_t from, std::u16string_view token) {
    if (text.size() < token.size()) return std::u16string_view::npos;
    const size_t last = text.size() - token.size();
    const char16_t* data = text.data();
    for (size_t i = from; i <= last; ++i) {
        if (data[i] == u':' && text.compare(i + 1, token.size() - 1, token.substr(1)) == 0) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// Replaces every occurrence of `token` in `text` from `found` on (the first
// one) by `value`, writing to `out`.
void SubstituteToken(std::u16string_view text, size_t found, std::u16string_view token,
                     std::u16string_view value, std::u16string& out) {
    out.clear();
    size_t from = 0;
    do {
        out.append(text.substr(from, found - from));
        out.append(value);
        from = found + token.size();
        found = FindToken(text, from, token);
    } while (found != std::u16string_view::npos);
    out.append(text.substr(from));
}

}  // namespace

bool ContainsToken(std::u16string_view ruleText) {
    for (std::u16string_view token : kTokens) {
        if (ruleText.find(token) != std::u16string_view::npos) return true;
    }
    return false;
}

void ExpandTokens(std::u16string_view ruleText, const TokenValues& values, std::u16string& out,
                  std::u16string& scratch) {
    out.assign(ruleText);
    // Every token starts with ":"; the search for one starts at the first.
    size_t firstColon = out.find(u':');
    const std::pair<std::u16string_view, std::u16string_view> passes[] = {
        {kName, values.name}, {kTitle, values.title}, {kExt, values.ext}, {kNum, values.num}};
    for (const auto& [token, value] : passes) {
        if (firstColon == std::u16string::npos) return;
        const size_t found = FindToken(out, firstColon, token);
        if (found == std::u16string_view::npos) continue;
        SubstituteToken(out, found, token, value, scratch);
        out.swap(scratch);
        firstColon = out.find(u':');
    }
}

std::u16string ExpandTokens(std::u16string_view ruleText, const TokenValues& values) {
    std::u16string out;
    std::u16string scratch;
    ExpandTokens(ruleText, values, out, scratch);
    return out;
}

TokenTemplate::TokenTemplate(std::u16string_view ruleText) : text_(ruleText) {
    hasTokens_ = ContainsToken(text_);
    piecewise_ = true;
    size_t literalBegin = 0;
    for (size_t at = text_.find(u':'); at != std::u16string::npos; at = text_.find(u':', at)) {
        const int token = TokenAt(text_, at);
        if (token < 0) {
            piecewise_ = false;
            return;
        }
        if (at > literalBegin) {
            pieces_.push_back({static_cast<uint32_t>(literalBegin),
                               static_cast<uint32_t>(at - literalBegin), -1});
        }
        pieces_.push_back({0, 0, token});
        at += kTokens[token].size();
        literalBegin = at;
    }
    if (literalBegin < text_.size()) {
        pieces_.push_back({static_cast<uint32_t>(literalBegin),
                           static_cast<uint32_t>(text_.size() - literalBegin), -1});
    }
}

void TokenTemplate::AppendExpansion(const TokenValues& values, std::u16string& out,
                                    std::u16string& scratch, std::u16string& scratch2) const {
    if (!hasTokens_) {
        out.append(text_);
        return;
    }
    // The title and extension are parts of the name.
    const bool colonInValues = values.name.find(u':') != std::u16string_view::npos ||
                               values.num.find(u':') != std::u16string_view::npos;
    if (!piecewise_ || colonInValues) {
        ExpandTokens(text_, values, scratch, scratch2);
        out.append(scratch);
        return;
    }
    for (const Piece& piece : pieces_) {
        if (piece.token < 0) {
            out.append(text_, piece.begin, piece.length);
        } else {
            out.append(ValueOf(values, piece.token));
        }
    }
}

}  // namespace norvalex
