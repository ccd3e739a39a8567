// The text forms of values in the settings file: how a bool, a number, a byte
// block or a number list is written, and how a value a user may have edited by
// hand is read back. Portable core: no file access here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvalex {

// Longer typed values are treated as damaged and read as missing.
inline constexpr std::size_t kMaxTypedValueLength = 64;

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits give 0. A result beyond the signed 32-bit range
// gives the nearer limit.
std::int32_t ParseSignedDecimal(std::u16string_view text);

// As ParseSignedDecimal, but a minus sign negates modulo 2^32 and a magnitude
// beyond 4294967295 gives 4294967295.
std::uint32_t ParseUnsignedDecimal(std::u16string_view text);

// nullopt means "reads as missing": the caller takes the key's default.
std::optional<bool> ParseBool(std::u16string_view text);
std::optional<std::uint32_t> ParseUInt(std::u16string_view text);

// Decodes the first out.size() hexadecimal pairs into out. Returns out.size(),
// or 0 (out untouched) when the text holds anything but hexadecimal digits or
// too few of them.
std::size_t ParseBytes(std::u16string_view text, std::span<std::uint8_t> out);

// Comma-separated unsigned numbers; empty pieces are skipped.
std::vector<std::uint32_t> ParseUIntList(std::u16string_view text);

std::u16string FormatBool(bool value);
std::u16string FormatUInt(std::uint32_t value);
std::u16string FormatInt(std::int32_t value);
std::u16string FormatBytes(std::span<const std::uint8_t> bytes);
std::u16string FormatUIntList(std::span<const std::uint32_t> values);

// The profile reader trims blanks around a value and drops one pair of quotes
// that encloses it. A string that would lose characters that way is written
// inside double quotes, so that it reads back exactly as it was.
std::u16string QuoteStringValue(std::u16string_view text);

}  // namespace norvalex
