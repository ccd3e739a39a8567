// The moment a photo or a video was taken, as the file itself records it:
// the EXIF times of JPEG, TIFF and TIFF-based raw files, HEIF/AVIF, PNG and
// WebP, and the movie header of MP4, MOV and 3GP files. The kind of file is
// told by its first bytes, not by its name. Every walk is bounded: at most
// kReadBudget bytes read, every offset and length checked, a bounded number
// of segments, chunks and boxes followed.
#pragma once

#include <optional>

#include "byte_source.h"
#include "date_text.h"

namespace norvalex {

struct CaptureTime {
    // A photo: the local time its camera wrote (no zone).
    std::optional<LocalDateTime> local;
    // A movie: the moment its header records, in UTC.
    std::optional<FileTimeTicks> utc;

    bool Found() const { return local.has_value() || utc.has_value(); }
};

// Nothing found (an unknown kind, no time, a damaged file) gives neither.
CaptureTime ReadCaptureTime(ByteSource& source);

}  // namespace norvalex
