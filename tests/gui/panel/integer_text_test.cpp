// Reading the integers of the number fields.
#include "integer_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace norvalex {
namespace {

// Pins the two readers of number field text. LeadingInteger takes the integer at the start of a
// text, skipping blanks and one sign, and clamps at the int64 limits. IsIntegerText accepts a
// whole text only when it is an optional sign followed by digits, and is checked against near
// misses.
TEST(IntegerText, LeadingIntegerReadsTheNumberAtTheStart) {
    struct Case {
        std::wstring text;
        std::optional<std::int64_t> value;
    };
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // One past either limit clamps to that limit, so 9223372036854775808 gives the maximum; a sign
    // not followed at once by a digit gives no value.
    const std::vector<Case> cases = {
        {L"0", 0},
        {L"42", 42},
        {L"-42", -42},
        {L"+42", 42},
        {L" \t42", 42},
        {L"12a", 12},
        {L"1.5", 1},
        {L"007", 7},
        {L"-0", 0},
        {L"9223372036854775807", kMax},
        {L"9223372036854775808", kMax},
        {L"99999999999999999999999", kMax},
        {L"-9223372036854775808", kMin},
        {L"-99999999999999999999999", kMin},
        {L"", std::nullopt},
        {L"-", std::nullopt},
        {L"+", std::nullopt},
        {L"abc", std::nullopt},
        {L"- 1", std::nullopt},
        {L"+-1", std::nullopt},
        {L"\x0661", std::nullopt},  // an Arabic-Indic digit is not a decimal digit here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInteger(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    }
}

// A bare sign and the empty text count as integer text here, while any blank, dot, letter or sign
// out of place does not.
TEST(IntegerText, IntegerTextIsASignAndDigitsOnly) {
    const std::vector<std::wstring> integers = {L"-12", L"+7", L"-", L"+", L"", L"0", L"123456"};
    const std::vector<std::wstring> others = {L" 1",  L"1 ",  L"1.5", L"12a",
                                              L"--1", L"+-1", L"a",   L"1-"};
    for (const std::wstring& text : integers) {
        EXPECT_TRUE(IsIntegerText(text)) << std::string(text.begin(), text.end());
    }
    for (const std::wstring& text : others) {
        EXPECT_FALSE(IsIntegerText(text)) << std::string(text.begin(), text.end());
    }
}

}  // namespace
}  // namespace norvalex
