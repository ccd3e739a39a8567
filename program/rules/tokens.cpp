#include "tokens.h"

#include <utility>

namespace norvalex {
namespace {

constexpr std::u16string_view kName = u":name";
constexpr std::u16string_view kTitle = u":title";
constexpr std::u16string_view kExt = u":ext";
constexpr std::u16string_view kNum = u":num";
constexpr std::u16string_view kFolder = u":folder";
constexpr std::u16string_view kTokens[] = {kName, kTitle, kExt, kNum, kFolder};
constexpr int kTokenCount = 5;
constexpr std::u16string_view kDateTokens[] = {u":modified", u":created", u":taken"};
// Token numbers of the dates in a TokenTemplate's pieces.
constexpr int kFirstDate = kTokenCount;
// The begin of a date piece written without a format.
constexpr uint32_t kNoFormat = UINT32_MAX;

// A date token found in a rule text: which one, how many units it takes
// (its format included), and its format.
struct DateAt {
    int which = -1;  // DateToken, or -1 for none
    size_t length = 0;
    std::u16string_view format;
    bool hasFormat = false;
};

// The date token that starts at `at` (a ":"), if any. A "(" right after it
// starts its format, which ends at the next ")"; without a ")" the token
// has no format and the "(" is a character like any other.
DateAt DateTokenAt(std::u16string_view text, size_t at) {
    DateAt found;
    for (int which = 0; which < 3; ++which) {
        const std::u16string_view token = kDateTokens[which];
        if (text.substr(at, token.size()) != token) continue;
        found.which = which;
        found.length = token.size();
        found.format = kDefaultDateFormat;
        const size_t open = at + token.size();
        if (open < text.size() && text[open] == u'(') {
            const size_t close = text.find(u')', open + 1);
            if (close != std::u16string_view::npos) {
                found.format = text.substr(open + 1, close - open - 1);
                found.hasFormat = true;
                found.length = close + 1 - at;
            }
        }
        return found;
    }
    return found;
}

const std::optional<LocalDateTime>* DateValue(const TokenValues& values, int which) {
    if (values.times == nullptr) return nullptr;
    switch (which) {
        case 0:
            return &values.times->modified;
        case 1:
            return &values.times->created;
        default:
            return &values.times->taken;
    }
}

void AppendDate(const TokenValues& values, int which, std::u16string_view format,
                std::u16string& out) {
    const std::optional<LocalDateTime>* value = DateValue(values, which);
    if (value != nullptr && value->has_value()) AppendDateText(**value, format, out);
}

// The date pass: every date token of `text` replaced by its value, left to
// right. Whether there was any.
bool SubstituteDates(std::u16string_view text, const TokenValues& values, std::u16string& out) {
    out.clear();
    bool any = false;
    size_t from = 0;
    for (size_t at = text.find(u':'); at != std::u16string_view::npos; at = text.find(u':', at)) {
        const DateAt date = DateTokenAt(text, at);
        if (date.which < 0) {
            ++at;
            continue;
        }
        any = true;
        out.append(text.substr(from, at - from));
        AppendDate(values, date.which, date.format, out);
        at += date.length;
        from = at;
    }
    out.append(text.substr(from));
    return any;
}

// Which token starts at `at` (a ":"), or -1.
int TokenAt(std::u16string_view text, size_t at) {
    for (int token = 0; token < kTokenCount; ++token) {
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
        case 3:
            return values.num;
        default:
            return values.folder;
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
    for (std::u16string_view token : kDateTokens) {
        if (ruleText.find(token) != std::u16string_view::npos) return true;
    }
    return false;
}

bool ContainsDateToken(std::u16string_view ruleText, DateToken which) {
    return ruleText.find(kDateTokens[static_cast<int>(which)]) != std::u16string_view::npos;
}

void ExpandTokens(std::u16string_view ruleText, const TokenValues& values, std::u16string& out,
                  std::u16string& scratch) {
    // Every token starts with ":"; the search for one starts at the first.
    const bool mayHoldDates = ruleText.find(u':') != std::u16string_view::npos;
    if (!mayHoldDates || !SubstituteDates(ruleText, values, out)) out.assign(ruleText);
    size_t firstColon = out.find(u':');
    const std::pair<std::u16string_view, std::u16string_view> passes[] = {{kName, values.name},
                                                                          {kTitle, values.title},
                                                                          {kExt, values.ext},
                                                                          {kNum, values.num},
                                                                          {kFolder, values.folder}};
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
        const DateAt date = DateTokenAt(text_, at);
        if (date.which >= 0) dates_[date.which] = true;
        const int token = date.which >= 0 ? kFirstDate + date.which : TokenAt(text_, at);
        // A format with a ":" may form a token in its text for a later pass.
        if (token < 0 || date.format.find(u':') != std::u16string_view::npos) {
            piecewise_ = false;
            // The remaining dates are still to be known.
            for (size_t rest = text_.find(u':', at + 1); rest != std::u16string::npos;
                 rest = text_.find(u':', rest + 1)) {
                const DateAt later = DateTokenAt(text_, rest);
                if (later.which >= 0) dates_[later.which] = true;
            }
            return;
        }
        if (at > literalBegin) {
            pieces_.push_back({static_cast<uint32_t>(literalBegin),
                               static_cast<uint32_t>(at - literalBegin), -1});
        }
        if (date.which >= 0) {
            const size_t formatBegin = static_cast<size_t>(date.format.data() - text_.data());
            // The default format is not part of the text.
            pieces_.push_back({date.hasFormat ? static_cast<uint32_t>(formatBegin) : kNoFormat,
                               static_cast<uint32_t>(date.format.size()), token});
            at += date.length;
        } else {
            pieces_.push_back({0, 0, token});
            at += kTokens[token].size();
        }
        literalBegin = at;
    }
    if (literalBegin < text_.size()) {
        pieces_.push_back({static_cast<uint32_t>(literalBegin),
                           static_cast<uint32_t>(text_.size() - literalBegin), -1});
    }
}

bool TokenTemplate::HasDateToken(DateToken which) const { return dates_[static_cast<int>(which)]; }

void TokenTemplate::AppendExpansion(const TokenValues& values, std::u16string& out,
                                    std::u16string& scratch, std::u16string& scratch2) const {
    if (!hasTokens_) {
        out.append(text_);
        return;
    }
    // The title and extension are parts of the name.
    const bool colonInValues = values.name.find(u':') != std::u16string_view::npos ||
                               values.num.find(u':') != std::u16string_view::npos ||
                               values.folder.find(u':') != std::u16string_view::npos;
    if (!piecewise_ || colonInValues) {
        ExpandTokens(text_, values, scratch, scratch2);
        out.append(scratch);
        return;
    }
    for (const Piece& piece : pieces_) {
        if (piece.token < 0) {
            out.append(text_, piece.begin, piece.length);
        } else if (piece.token >= kFirstDate) {
            const std::u16string_view format =
                piece.begin == kNoFormat
                    ? kDefaultDateFormat
                    : std::u16string_view(text_).substr(piece.begin, piece.length);
            AppendDate(values, piece.token - kFirstDate, format, out);
        } else {
            out.append(ValueOf(values, piece.token));
        }
    }
}

}  // namespace norvalex
