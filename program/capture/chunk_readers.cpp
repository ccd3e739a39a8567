// The segment and chunk walks of JPEG, PNG and WebP files.
#include <algorithm>
#include <cstring>

#include "containers.h"

namespace norvalex {

std::optional<LocalDateTime> ReadJpegCaptureTime(BoundedReader& reader) {
    uint64_t at = 2;  // after the start-of-image marker
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        uint8_t marker[4];
        if (!reader.Read(at, 2, marker)) return std::nullopt;
        if (marker[0] != 0xFF) return std::nullopt;
        // Fill bytes before a marker, and markers that stand alone.
        if (marker[1] == 0xFF || marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD8)) {
            at += marker[1] == 0xFF ? 1 : 2;
            continue;
        }
        // The image data starts, or the image ends: no EXIF block came.
        if (marker[1] == 0xDA || marker[1] == 0xD9) return std::nullopt;
        if (!reader.Read(at + 2, 2, marker + 2)) return std::nullopt;
        const uint16_t length = Be16(marker + 2);
        if (length < 2) return std::nullopt;
        if (marker[1] == 0xE1 && length >= 2 + 6) {
            uint8_t signature[6];
            if (!reader.Read(at + 4, sizeof(signature), signature)) return std::nullopt;
            if (std::memcmp(signature, "Exif\0", 5) == 0) {
                return ReadExifBlockAt(reader, at + 4 + 6, length - 2u - 6u);
            }
        }
        at += 2u + length;
    }
    return std::nullopt;
}

std::optional<LocalDateTime> ReadPngCaptureTime(BoundedReader& reader) {
    uint64_t at = 8;  // after the signature
    for (int step = 0; step < kMaxWalkSteps; ++step) {
        uint8_t header[8];
        if (!reader.Read(at, sizeof(header), header)) return std::nullopt;
        const uint32_t length = Be32(header);
        // The format's own limit on chunk lengths.
        if (length > 0x7FFFFFFFu) return std::nullopt;
        if (std::memcmp(header + 4, "eXIf", 4) == 0) return ReadExifBlockAt(reader, at + 8, length);
        if (std::memcmp(header + 4, "IEND", 4) == 0) return std::nullopt;
        at += 8u + length + 4u;  // header, data, checksum
    }
    return std::nullopt;
}

std::optional<LocalDateTime> ReadWebpCaptureTime(BoundedReader& reader) {
    uint8_t riff[4];
    if (!reader.Read(4, sizeof(riff), riff)) return std::nullopt;
    // The RIFF size counts from after itself; chunks beyond it are not the file's.
    const uint64_t end = std::min<uint64_t>(reader.Size(), 8u + static_cast<uint64_t>(Le32(riff)));
    uint64_t at = 12;  // after "RIFF", the size and "WEBP"
    for (int step = 0; step < kMaxWalkSteps && at + 8 <= end; ++step) {
        uint8_t header[8];
        if (!reader.Read(at, sizeof(header), header)) return std::nullopt;
        const uint32_t length = Le32(header + 4);
        if (length > end - at - 8) return std::nullopt;
        if (std::memcmp(header, "EXIF", 4) == 0) return ReadExifBlockAt(reader, at + 8, length);
        at += 8u + length + (length & 1u);  // chunks are padded to even lengths
    }
    return std::nullopt;
}

}  // namespace norvalex
