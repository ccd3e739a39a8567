// Dates in rule texts: a moment as the clock of the running system shows it,
// and its text after a format of the letters yyyy, yy, MM, dd, HH, mm, ss and
// fff.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvalex {

// A local date and time (no zone): what a file's times show on this system,
// or what a camera wrote.
struct LocalDateTime {
    int32_t year = 0;
    uint8_t month = 0;  // 1 .. 12
    uint8_t day = 0;    // 1 .. 31
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint16_t millisecond = 0;

    // Field by field, year first: the order of the moments.
    auto operator<=>(const LocalDateTime&) const = default;
};

// Whether every field is in its range (the day in its month, leap years
// included; years 1 .. 9999).
bool IsValidDateTime(const LocalDateTime& time);

// The format of a date token written without one.
inline constexpr std::u16string_view kDefaultDateFormat = u"yyyy-MM-dd";

// Appends `time` after `format`: yyyy the year (at least four digits), yy its
// last two, MM the month, dd the day, HH the hour (00-23), mm the minute, ss
// the second, fff the milliseconds, each zero-padded; every other character
// is copied as it stands. Letters are read left to right, longest first.
void AppendDateText(const LocalDateTime& time, std::u16string_view format, std::u16string& out);

// A file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
using FileTimeTicks = int64_t;
inline constexpr FileTimeTicks kTicksPerSecond = 10'000'000;

// The local time of this system at the moment `ticks`, or none when the
// system cannot convert it. The Windows build asks the system (with the
// daylight-saving rules of that date); the native build the C library (TZ).
std::optional<LocalDateTime> LocalTimeOfFileTime(FileTimeTicks ticks);

}  // namespace norvalex
