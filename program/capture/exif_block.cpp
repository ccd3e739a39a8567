/*
 * Turns an EXIF block into a local capture time. ExifCaptureTime checks the TIFF header, puts the
 * six-byte header libexif expects in front of the block and decodes it. It then tries three date
 * entries in turn, each through ParseExifDateTime. ParseExifDateTime checks the fixed layout,
 * reads the digit fields and the fraction, and rejects impossible dates.
 */
#include "exif_block.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace norvalex {
namespace {

// Digits at `text[at, at + count)` as a number, or -1.
int Digits(std::string_view text, size_t at, size_t count) {
    // Callers pass at most four digits, so the value stays at or below 9999.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        // Any non-digit, a blank included, makes the whole field -1, which ParseExifDateTime
        // treats as missing.
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The text of an ASCII entry, up to its first NUL.
std::string_view EntryText(ExifContent* ifd, ExifTag tag) {
    ExifEntry* entry = ifd != nullptr ? exif_content_get_entry(ifd, tag) : nullptr;
    // A missing IFD or entry, an entry without data, or a non-ASCII entry all give an empty view,
    // which fails the length test of ParseExifDateTime.
    if (entry == nullptr || entry->data == nullptr || entry->format != EXIF_FORMAT_ASCII) return {};
    const char* text = reinterpret_cast<const char*>(entry->data);
    const size_t size = entry->size;
    // The text stops at the first NUL or at the entry's size, whichever comes first, so an
    // unterminated entry is not read past its data.
    return std::string_view(text, std::find(text, text + size, '\0') - text);
}

// Frees the decoded block whatever way the reading ends.
struct ExifDataHolder {
    ExifData* data;
    ~ExifDataHolder() {
        // Runs on every return after exif_data_new has succeeded.
        if (data != nullptr) exif_data_unref(data);
    }
};

}  // namespace

std::optional<LocalDateTime> ParseExifDateTime(std::string_view text, std::string_view subSeconds) {
    // The layout is checked before any digits are read, so Digits never looks past the first 19
    // characters.
    if (text.size() < 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Only non-digits are rejected here; out-of-range values such as month 13 are left to
    // IsValidDateTime.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    LocalDateTime time;
    time.year = year;
    time.month = static_cast<uint8_t>(month);
    time.day = static_cast<uint8_t>(day);
    time.hour = static_cast<uint8_t>(hour);
    time.minute = static_cast<uint8_t>(minute);
    time.second = static_cast<uint8_t>(second);
    // "5" is half a second: the digits are a fraction, padded on the right.
    int millisecond = 0;
    for (size_t i = 0; i < 3; ++i) {
        // "5" gives 500, "12" gives 120 and "1234" gives 123; a non-digit among the first three
        // gives 0 ms but keeps the time.
        const char digit = i < subSeconds.size() ? subSeconds[i] : '0';
        if (digit < '0' || digit > '9') {
            millisecond = 0;
            break;
        }
        millisecond = millisecond * 10 + (digit - '0');
    }
    time.millisecond = static_cast<uint16_t>(millisecond);
    if (!IsValidDateTime(time)) return std::nullopt;
    return time;
}

std::optional<LocalDateTime> ExifCaptureTime(const uint8_t* tiff, size_t size) {
    // Clamped first, so the copy below and the length handed to libexif stay within the limit plus
    // the header.
    size = std::min(size, kExifBlockLimit);
    // Eight bytes are the smallest TIFF header: the byte order, the magic number and the first IFD
    // offset.
    if (size < 8) return std::nullopt;
    const bool intel = std::memcmp(tiff, "II*\0", 4) == 0;
    const bool motorola = std::memcmp(tiff, "MM\0*", 4) == 0;
    if (!intel && !motorola) return std::nullopt;

    static constexpr uint8_t kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    std::vector<uint8_t> block(sizeof(kHeader) + size);
    std::memcpy(block.data(), kHeader, sizeof(kHeader));
    std::memcpy(block.data() + sizeof(kHeader), tiff, size);

    ExifDataHolder holder{exif_data_new()};
    if (holder.data == nullptr) return std::nullopt;
    // libexif's "follow the standard" mode would add the mandatory entries that are
    // missing, dates included, with the current time.
    exif_data_unset_option(holder.data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // The length fits in unsigned int, being at most 0xfff8 plus six; IFDs or entries missing
    // after the load only give empty views below.
    exif_data_load_data(holder.data, block.data(), static_cast<unsigned int>(block.size()));

    ExifContent* exif = holder.data->ifd[EXIF_IFD_EXIF];
    ExifContent* ifd0 = holder.data->ifd[EXIF_IFD_0];
    const struct {
        ExifContent* ifd;
        ExifTag time;
        ExifTag subSeconds;
    } kOrder[] = {
        {exif, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_TAG_SUB_SEC_TIME_ORIGINAL},
        {exif, EXIF_TAG_DATE_TIME_DIGITIZED, EXIF_TAG_SUB_SEC_TIME_DIGITIZED},
        {ifd0, EXIF_TAG_DATE_TIME, EXIF_TAG_SUB_SEC_TIME},
    };
    // The first entry that parses wins; all three take their fraction from the EXIF IFD, IFD0's
    // DateTime included.
    for (const auto& place : kOrder) {
        const std::optional<LocalDateTime> time =
            ParseExifDateTime(EntryText(place.ifd, place.time), EntryText(exif, place.subSeconds));
        if (time) return time;
    }
    return std::nullopt;
}

}  // namespace norvalex
