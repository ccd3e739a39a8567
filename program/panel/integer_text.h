// How the option panel reads the integers typed into its number fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvalex {

// The decimal number that `text` starts with: white space, an optional sign,
// then at least one digit; whatever follows the digits is ignored. Nothing
// when no digit follows. Numbers beyond the 64-bit range give its limits.
std::optional<std::int64_t> LeadingInteger(std::wstring_view text);

// One optional leading sign, then decimal digits only (none at all also
// counts): "-12", "+7" and "-" pass; " 1", "1.5" and "12a" do not.
bool IsIntegerText(std::wstring_view text);

}  // namespace norvalex
