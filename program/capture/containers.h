// The walks through the containers that hold a capture time, each over a
// reader that bounds what it reads. Each starts after its signature was
// recognised by ReadCaptureTime.
#pragma once

#include <optional>

#include "byte_source.h"
#include "capture_time.h"

namespace norvalex {

// How many segments, chunks or boxes of one level a walk looks at.
inline constexpr int kMaxWalkSteps = 256;

// JPEG: the EXIF block of the first APP1 segment that holds one.
std::optional<LocalDateTime> ReadJpegCaptureTime(BoundedReader& reader);
// TIFF and the raw formats built on it: the file is the EXIF block.
std::optional<LocalDateTime> ReadTiffCaptureTime(BoundedReader& reader);
// PNG: the eXIf chunk.
std::optional<LocalDateTime> ReadPngCaptureTime(BoundedReader& reader);
// WebP: the EXIF chunk of the RIFF file.
std::optional<LocalDateTime> ReadWebpCaptureTime(BoundedReader& reader);
// ISO base media files: HEIF and AVIF (the Exif item), MP4, MOV and 3GP
// (the movie header's creation time).
CaptureTime ReadIsoCaptureTime(BoundedReader& reader);

// The EXIF block of `size` bytes at `offset`, read and decoded; a block
// that starts with "Exif\0\0" has it skipped.
std::optional<LocalDateTime> ReadExifBlockAt(BoundedReader& reader, uint64_t offset, uint64_t size);

}  // namespace norvalex
