// The capture time in an EXIF block: DateTimeOriginal with
// SubSecTimeOriginal, else DateTimeDigitized with SubSecTimeDigitized, else
// IFD0's DateTime with SubSecTime; a time that is blank or out of range
// counts as missing. Decoded with libexif.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "date_text.h"

namespace norvalex {

// The longest TIFF block handed to libexif (it reads no more than 64 KB
// with its 6-byte "Exif" header).
inline constexpr size_t kExifBlockLimit = 0xfff8;

// `tiff` starts with a TIFF header ("II*\0" or "MM\0*"); only its first
// kExifBlockLimit bytes are read.
std::optional<LocalDateTime> ExifCaptureTime(const uint8_t* tiff, size_t size);

// "YYYY:MM:DD HH:MM:SS" (the first 19 characters of `text`), with the
// fraction of a second in `subSeconds` (digits; the first three give the
// milliseconds). None for a blank or impossible time.
std::optional<LocalDateTime> ParseExifDateTime(std::string_view text, std::string_view subSeconds);

}  // namespace norvalex
