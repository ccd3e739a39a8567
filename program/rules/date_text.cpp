/*
 * Checks a local date and time against the calendar and writes it out after a format of letter
 * runs. The format is scanned from left to right. At each position the longest run that forms a
 * field is replaced by zero-padded digits. Any other unit is copied as it stands.
 */
#include "date_text.h"

#include <optional>

namespace norvalex {
namespace {

// A year divisible by 100 is a leap year only when it is also divisible by 400: 1900 is not, 2000
// is.
bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int32_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12, because it indexes the table from 1.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// `value` in decimal, zero-padded to `width` digits (more when it needs them).
void AppendPadded(uint32_t value, int width, std::u16string& out) {
    // Ten digits are enough for the largest uint32_t, 4294967295. The digits are collected lowest
    // first and then appended in reverse.
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    // For example, a value of 7 at width 3 gives "007", and 12345 at width 4 gives all five
    // digits.
    for (int pad = count; pad < width; ++pad) out.push_back(u'0');
    while (count > 0) out.push_back(digits[--count]);
}

// How many times `letter` repeats at `at`, up to `limit`.
size_t RunLength(std::u16string_view format, size_t at, char16_t letter, size_t limit) {
    size_t length = 0;
    while (length < limit && at + length < format.size() && format[at + length] == letter) {
        ++length;
    }
    return length;
}

// The field a doubled letter shows with two digits (MM, dd, HH, mm, ss).
std::optional<uint32_t> TwoDigitField(const LocalDateTime& time, char16_t letter) {
    switch (letter) {
        case u'M':
            return time.month;
        case u'd':
            return time.day;
        case u'H':
            return time.hour;
        case u'm':
            return time.minute;
        case u's':
            return time.second;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool IsValidDateTime(const LocalDateTime& time) {
    if (time.year < 1 || time.year > 9999 || time.month < 1 || time.month > 12) return false;
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month)) return false;
    return time.hour < 24 && time.minute < 60 && time.second < 60 && time.millisecond < 1000;
}

void AppendDateText(const LocalDateTime& time, std::u16string_view format, std::u16string& out) {
    // A negative year is printed as 0.
    const uint32_t year = time.year < 0 ? 0 : static_cast<uint32_t>(time.year);
    size_t at = 0;
    while (at < format.size()) {
        const char16_t letter = format[at];
        size_t used = 0;
        if (letter == u'y') {
            used = RunLength(format, at, u'y', 4);
            if (used == 4) {
                AppendPadded(year, 4, out);
            } else if (used >= 2) {
                // A run of three y is cut to two. For the year 2024, "yyy" prints "24", and the
                // remaining y has a run of one, so it is copied as a letter, giving "24y".
                used = 2;
                AppendPadded(year % 100, 2, out);
            } else {
                used = 0;
            }
        } else if (letter == u'f') {
            // A run of "f" shorter than three, such as "ff", is copied letter by letter.
            used = RunLength(format, at, u'f', 3) == 3 ? 3 : 0;
            if (used) AppendPadded(time.millisecond, 3, out);
        } else if (const std::optional<uint32_t> value = TwoDigitField(time, letter)) {
            // A single letter such as "M" is copied unchanged; only the doubled form prints the
            // field.
            used = RunLength(format, at, letter, 2) == 2 ? 2 : 0;
            if (used) AppendPadded(*value, 2, out);
        }
        if (used == 0) {
            out.push_back(letter);
            used = 1;
        }
        at += used;
    }
}

}  // namespace norvalex
