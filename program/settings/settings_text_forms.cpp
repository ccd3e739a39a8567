/*
 * Turns settings values into their stored text and back. Both decimal parses share ParseDecimal,
 * which skips leading blanks, takes one sign and saturates the digits; each then maps the
 * magnitude onto its own 32-bit range. ParseBool and ParseUInt first reject empty or overlong text
 * as missing. Byte blocks are pairs of hexadecimal digits, and lists are comma-separated.
 * QuoteStringValue protects strings from the trimming the profile reader applies.
 */
#include "settings_text_forms.h"

#include <limits>

namespace norvalex {
namespace {

bool IsParseSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Characters that the profile reader may trim from either end of a value.
bool IsTrimmable(char16_t c) {
    return c <= u' ' || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

struct DecimalParse {
    bool negative = false;
    std::uint64_t magnitude = 0;  // saturates at 2^33, beyond both 32-bit ranges
};

// What both decimal parses share: blanks, sign, digits.
DecimalParse ParseDecimal(std::u16string_view text) {
    DecimalParse result;
    std::size_t i = 0;
    while (i < text.size() && IsParseSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        result.negative = text[i] == u'-';
        ++i;
    }
    // Any magnitude beyond 2^33 is held at 2^33, so magnitude * 10 + 9 stays far inside 64 bits
    // while the result still exceeds both 32-bit limits.
    constexpr std::uint64_t kCeiling = std::uint64_t{1} << 33;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        result.magnitude = result.magnitude * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        if (result.magnitude > kCeiling) result.magnitude = kCeiling;
    }
    return result;
}

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// The limit applies to the value as read, so 65 digits read as missing rather than as a saturated
// number.
bool IsUsableTypedValue(std::u16string_view text) {
    return !text.empty() && text.size() <= kMaxTypedValueLength;
}

std::u16string Ascii(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::int32_t ParseSignedDecimal(std::u16string_view text) {
    const DecimalParse parse = ParseDecimal(text);
    // Example: "-2147483649" parses to magnitude 2147483649, negated to -2147483649, below the
    // minimum, so the minimum is returned.
    const std::int64_t value = parse.negative ? -static_cast<std::int64_t>(parse.magnitude)
                                              : static_cast<std::int64_t>(parse.magnitude);
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::uint32_t ParseUnsignedDecimal(std::u16string_view text) {
    const DecimalParse parse = ParseDecimal(text);
    if (parse.magnitude > std::numeric_limits<std::uint32_t>::max()) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    const auto value = static_cast<std::uint32_t>(parse.magnitude);
    // Negation wraps modulo 2^32: "-1" gives 4294967295 and "-0" gives 0.
    return parse.negative ? 0u - value : value;
}

std::optional<bool> ParseBool(std::u16string_view text) {
    if (!IsUsableTypedValue(text)) return std::nullopt;
    // Words other than true and yes, in any ASCII case, fall to the number: "false", "no" or "on"
    // give 0 and read as false, while "2" reads as true.
    if (EqualsIgnoringAsciiCase(text, u"true") || EqualsIgnoringAsciiCase(text, u"yes")) {
        return true;
    }
    return ParseSignedDecimal(text) != 0;
}

std::optional<std::uint32_t> ParseUInt(std::u16string_view text) {
    if (!IsUsableTypedValue(text)) return std::nullopt;
    return ParseUnsignedDecimal(text);
}

std::size_t ParseBytes(std::u16string_view text, std::span<std::uint8_t> out) {
    // Every unit of the text must be a hex digit, not just the decoded pairs; digits past 2 *
    // out.size() are allowed and ignored. Example: "0A1B" into two bytes gives 0x0A and 0x1B,
    // while "0A1" gives 0.
    if (out.empty() || text.size() < 2 * out.size()) return 0;
    for (char16_t c : text) {
        if (HexValue(c) < 0) return 0;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::uint8_t>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    }
    return out.size();
}

std::vector<std::uint32_t> ParseUIntList(std::u16string_view text) {
    std::vector<std::uint32_t> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(u',');
        const std::u16string_view piece = text.substr(0, comma);
        // Empty pieces between or after commas are dropped, so "10,,20," gives {10, 20}; a
        // non-empty piece without digits still adds a 0.
        if (!piece.empty()) values.push_back(ParseUnsignedDecimal(piece));
        if (comma == std::u16string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

std::u16string FormatBool(bool value) { return value ? u"1" : u"0"; }

std::u16string FormatUInt(std::uint32_t value) { return Ascii(std::to_string(value)); }

std::u16string FormatInt(std::int32_t value) { return Ascii(std::to_string(value)); }

std::u16string FormatBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(2 * bytes.size());
    for (std::uint8_t byte : bytes) {
        // High nibble first in upper-case digits, the order ParseBytes reads back.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xF]);
    }
    return text;
}

std::u16string FormatUIntList(std::span<const std::uint32_t> values) {
    std::u16string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) text.push_back(u',');
        text += FormatUInt(values[i]);
    }
    return text;
}

std::u16string QuoteStringValue(std::u16string_view text) {
    if (text.empty()) return {};
    const char16_t first = text.front();
    const char16_t last = text.back();
    // Only the first and last units matter: text that begins with a blank or either quote sign is
    // wrapped in double quotes, which the reader strips again, leaving the text whole.
    if (IsTrimmable(first) || IsTrimmable(last) || IsQuote(first) || IsQuote(last)) {
        std::u16string quoted;
        quoted.reserve(text.size() + 2);
        quoted.push_back(u'"');
        quoted.append(text);
        quoted.push_back(u'"');
        return quoted;
    }
    return std::u16string(text);
}

}  // namespace norvalex
