/*
 * Tells the file's kind by its first twelve bytes and hands a budgeted reader to the matching
 * container walk. Each walk passes the EXIF block it finds to ReadExifBlockAt, which drops an
 * optional header and decodes the block.
 */
#include "capture_time.h"

#include <cstring>

#include "containers.h"
#include "exif_block.h"

namespace norvalex {

std::optional<LocalDateTime> ReadExifBlockAt(BoundedReader& reader, uint64_t offset,
                                             uint64_t size) {
    static constexpr uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    uint8_t head[sizeof(kExifHeader)];
    // The prefix is skipped only when at least six bytes remain and they match; those six bytes
    // still count against the budget.
    if (size >= sizeof(head) && reader.Read(offset, sizeof(head), head) &&
        std::memcmp(head, kExifHeader, sizeof(head)) == 0) {
        offset += sizeof(head);
        size -= sizeof(head);
    }
    std::vector<uint8_t> block;
    // Longer ranges are cut to what ExifCaptureTime uses, so a 100000-byte block reads only 65528
    // bytes.
    const size_t length = size < kExifBlockLimit ? static_cast<size_t>(size) : kExifBlockLimit;
    if (!reader.ReadBlock(offset, length, block)) return std::nullopt;
    return ExifCaptureTime(block.data(), block.size());
}

std::optional<LocalDateTime> ReadTiffCaptureTime(BoundedReader& reader) {
    // The whole file, from offset 0, is taken as the EXIF block.
    return ReadExifBlockAt(reader, 0, reader.Size());
}

CaptureTime ReadCaptureTime(ByteSource& source) {
    BoundedReader reader(source);
    uint8_t head[12] = {};
    // Files shorter than twelve bytes give an empty result before any kind is tested.
    if (reader.Size() < sizeof(head) || !reader.Read(0, sizeof(head), head)) return {};
    CaptureTime found;
    // The tests run in order: JPEG's FF D8, either TIFF byte order, the PNG signature, then RIFF
    // with WEBP at byte 8.
    if (head[0] == 0xFF && head[1] == 0xD8) {
        found.local = ReadJpegCaptureTime(reader);
    } else if (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0) {
        found.local = ReadTiffCaptureTime(reader);
    } else if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
        found.local = ReadPngCaptureTime(reader);
    } else if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0) {
        found.local = ReadWebpCaptureTime(reader);
    } else {
        // ISO files have no signature of their own: their first box says.
        found = ReadIsoCaptureTime(reader);
    }
    return found;
}

}  // namespace norvalex
