/*
 * Converts a file time to the local time of the C library's zone. It goes through Unix seconds and
 * localtime_r, and keeps the milliseconds from the ticks.
 */
#include <time.h>

#include "date_text.h"

namespace norvalex {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochSeconds = 11'644'473'600;

}  // namespace

std::optional<LocalDateTime> LocalTimeOfFileTime(FileTimeTicks ticks) {
    // Ticks before 1601 give no time.
    if (ticks < 0) return std::nullopt;
    const time_t seconds = static_cast<time_t>(ticks / kTicksPerSecond - kUnixEpochSeconds);
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    LocalDateTime time;
    time.year = local.tm_year + 1900;
    time.month = static_cast<uint8_t>(local.tm_mon + 1);
    time.day = static_cast<uint8_t>(local.tm_mday);
    time.hour = static_cast<uint8_t>(local.tm_hour);
    time.minute = static_cast<uint8_t>(local.tm_min);
    // A leap second of 60 is clamped to 59.
    time.second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // For example, 12,345,678 ticks leave 2,345,678 within the second, which is 234 ms.
    time.millisecond = static_cast<uint16_t>(ticks % kTicksPerSecond / 10'000);
    // A year outside 1 to 9999 is refused here.
    if (!IsValidDateTime(time)) return std::nullopt;
    return time;
}

}  // namespace norvalex
