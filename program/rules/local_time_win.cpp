/*
 * Turns file-time ticks into local calendar fields: the count is split into a FILETIME, converted
 * to UTC fields, then to local ones in the current zone, and copied into a LocalDateTime; any
 * failed step or an invalid result gives nullopt.
 */
#include <windows.h>

#include "date_text.h"

namespace norvalex {

std::optional<LocalDateTime> LocalTimeOfFileTime(FileTimeTicks ticks) {
    // Negative counts are refused before the unsigned split below.
    if (ticks < 0) return std::nullopt;
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks));
    utc.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    SYSTEMTIME universal;
    SYSTEMTIME local;
    // The zone's rules for the year of the moment, not today's offset.
    if (!::FileTimeToSystemTime(&utc, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return std::nullopt;
    }
    LocalDateTime time;
    time.year = local.wYear;
    time.month = static_cast<uint8_t>(local.wMonth);
    time.day = static_cast<uint8_t>(local.wDay);
    time.hour = static_cast<uint8_t>(local.wHour);
    time.minute = static_cast<uint8_t>(local.wMinute);
    time.second = static_cast<uint8_t>(local.wSecond);
    time.millisecond = local.wMilliseconds;
    if (!IsValidDateTime(time)) return std::nullopt;
    return time;
}

}  // namespace norvalex
