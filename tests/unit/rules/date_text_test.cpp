#include "date_text.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

TEST(AppendDateText, FormatLetters) {
    const LocalDateTime leapDay{2024, 2, 29, 7, 5, 9, 42};
    struct Case {
        LocalDateTime time;
        std::u16string format;
        std::u16string expected;
    };
    const Case cases[] = {
        {leapDay, u"yyyy-MM-dd", u"2024-02-29"},
        {leapDay, u"yyyyMMdd_HHmmss", u"20240229_070509"},
        {leapDay, u"HH.mm.ss.fff", u"07.05.09.042"},
        {leapDay, u"yy", u"24"},
        // Longest letters first, the rest copied as it stands.
        {leapDay, u"yyy", u"24y"},
        {leapDay, u"yyyyy", u"2024y"},
        {leapDay, u"y M d H m s f ff", u"y M d H m s f ff"},
        {leapDay, u"MMM ddd ffff", u"02M 29d 042f"},
        {leapDay, u"YYYY DD hh SS FFF", u"YYYY DD hh SS FFF"},
        {leapDay, u"", u""},
        {leapDay, u"yyyy\u5e74MM\u6708dd\u65e5", u"2024\u5e7402\u670829\u65e5"},
        // Years before 1000 keep four digits; yy is the last two.
        {{999, 12, 31, 23, 59, 59, 999},
         u"yyyy-MM-dd HH:mm:ss.fff yy",
         u"0999-12-31 23:59:59.999 99"},
        {{1, 1, 1, 0, 0, 0, 0}, u"yyyyMMddHHmmssfff", u"00010101000000000"},
        {{2100, 1, 1, 0, 0, 0, 0}, u"yy", u"00"},
    };
    for (const Case& c : cases) {
        std::u16string out = u">";
        AppendDateText(c.time, c.format, out);
        EXPECT_EQ(out, u">" + c.expected) << testing::PrintToString(c.format);
    }
}

TEST(IsValidDateTime, LeapYearsAndRanges) {
    EXPECT_TRUE(IsValidDateTime({2000, 2, 29, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({1900, 2, 29, 0, 0, 0, 0}));
    EXPECT_TRUE(IsValidDateTime({2024, 12, 31, 23, 59, 59, 999}));
    EXPECT_FALSE(IsValidDateTime({2023, 4, 31, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({0, 1, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidDateTime({2023, 1, 1, 24, 0, 0, 0}));
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

FileTimeTicks Utc(const LocalDateTime& t) {
    const int64_t seconds = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 +
                            t.minute * 60 + t.second + 11'644'473'600;
    return seconds * kTicksPerSecond + t.millisecond * 10'000;
}

// The test program runs with TZ=Europe/Berlin (set by the test's
// environment): UTC+1 in winter, UTC+2 in summer (the last Sunday of March
// to the last Sunday of October, at 01:00 UTC).
TEST(LocalTimeOfFileTime, ConvertsWithTheZoneOfTheProcess) {
    struct Case {
        LocalDateTime utc;
        LocalDateTime local;
    };
    const Case cases[] = {
        // Midnight crossed into a new year, a new century and a leap day.
        {{1999, 12, 31, 23, 30, 0, 250}, {2000, 1, 1, 0, 30, 0, 250}},
        {{1969, 12, 31, 23, 0, 0, 0}, {1970, 1, 1, 0, 0, 0, 0}},
        {{1950, 1, 15, 12, 0, 0, 0}, {1950, 1, 15, 13, 0, 0, 0}},
        {{2024, 2, 28, 23, 30, 0, 0}, {2024, 2, 29, 0, 30, 0, 0}},
        // The end of a leap year: day 366, then the next year.
        {{2024, 12, 31, 22, 59, 59, 999}, {2024, 12, 31, 23, 59, 59, 999}},
        {{2024, 12, 31, 23, 0, 0, 0}, {2025, 1, 1, 0, 0, 0, 0}},
        // Summer time, and its end.
        {{2021, 7, 4, 12, 0, 0, 0}, {2021, 7, 4, 14, 0, 0, 0}},
        {{2021, 10, 31, 0, 59, 59, 0}, {2021, 10, 31, 2, 59, 59, 0}},
        {{2021, 10, 31, 1, 0, 0, 0}, {2021, 10, 31, 2, 0, 0, 0}},
        // After 2038 (beyond 32-bit seconds), in summer and in winter.
        {{2038, 1, 19, 3, 14, 8, 0}, {2038, 1, 19, 4, 14, 8, 0}},
        {{2040, 7, 1, 12, 0, 0, 0}, {2040, 7, 1, 14, 0, 0, 0}},
        {{2100, 2, 28, 23, 0, 0, 0}, {2100, 3, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<LocalDateTime> local = LocalTimeOfFileTime(Utc(c.utc));
        ASSERT_TRUE(local.has_value()) << c.utc.year;
        std::u16string got;
        std::u16string expected;
        AppendDateText(*local, u"yyyy-MM-dd HH:mm:ss.fff", got);
        AppendDateText(c.local, u"yyyy-MM-dd HH:mm:ss.fff", expected);
        EXPECT_EQ(got, expected) << testing::PrintToString(expected);
    }
    EXPECT_EQ(LocalTimeOfFileTime(-1), std::nullopt);
}

}  // namespace
}  // namespace norvalex
