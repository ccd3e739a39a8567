// The box walks of ISO base media files: HEIF and AVIF images keep their
// EXIF block as an item ("Exif") whose place the item locations give; MP4,
// MOV and 3GP movies keep their creation time in the movie header.
#include <cstring>
#include <string_view>
#include <vector>

#include "containers.h"

namespace norvalex {
namespace {

// The longest item-information box read into memory.
constexpr size_t kMetaLimit = 64 * 1024;
// Seconds from 1601-01-01 to 1904-01-01, the movie header's epoch.
constexpr int64_t kMovieEpochSeconds = 9'561'628'800;

struct Box {
    uint64_t start = 0;    // of its header
    uint64_t content = 0;  // of what follows the header
    uint64_t end = 0;
    char type[4] = {};

    bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// The box at `at` within [at, limit), read from the file.
bool ReadBoxHeader(BoundedReader& reader, uint64_t at, uint64_t limit, Box& box) {
    uint8_t header[16];
    if (limit < at || limit - at < 8 || !reader.Read(at, 8, header)) return false;
    uint64_t size = Be32(header);
    uint64_t headerSize = 8;
    if (size == 1) {
        if (limit - at < 16 || !reader.Read(at + 8, 8, header + 8)) return false;
        size = Be64(header + 8);
        headerSize = 16;
    } else if (size == 0) {
        size = limit - at;  // up to the end of what holds it
    }
    if (size < headerSize || size > limit - at) return false;
    box.start = at;
    box.content = at + headerSize;
    box.end = at + size;
    std::memcpy(box.type, header + 4, 4);
    return true;
}

// The first box of `type` among the boxes in [from, limit).
bool FindBox(BoundedReader& reader, uint64_t from, uint64_t limit, const char* type, Box& found) {
    uint64_t at = from;
    for (int step = 0; step < kMaxWalkSteps && at < limit; ++step) {
        if (!ReadBoxHeader(reader, at, limit, found)) return false;
        if (found.Is(type)) return true;
        at = found.end;
    }
    return false;
}

// Bytes in memory, read with every range checked.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Size() const { return size_; }
    bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
    // A big-endian number of `width` bytes (0, 1, 2, 4 or 8); false outside.
    bool Number(size_t at, size_t width, uint64_t& value) const {
        if (!Has(at, width)) return false;
        value = 0;
        for (size_t i = 0; i < width; ++i) value = value << 8 | data_[at + i];
        return true;
    }
    const uint8_t* At(size_t at) const { return data_ + at; }

private:
    const uint8_t* data_;
    size_t size_;
};

// A child box of the box whose content is `bytes[from, to)`.
struct MemoryBox {
    size_t content = 0;
    size_t end = 0;
    bool found = false;
};

MemoryBox FindMemoryBox(const Bytes& bytes, size_t from, size_t to, const char* type) {
    size_t at = from;
    for (int step = 0; step < kMaxWalkSteps && at + 8 <= to; ++step) {
        uint64_t size = 0;
        bytes.Number(at, 4, size);
        size_t headerSize = 8;
        if (size == 1) {
            if (!bytes.Number(at + 8, 8, size)) break;
            headerSize = 16;
        } else if (size == 0) {
            size = to - at;
        }
        if (size < headerSize || size > to - at) break;
        if (std::memcmp(bytes.At(at + 4), type, 4) == 0) {
            return {at + headerSize, at + static_cast<size_t>(size), true};
        }
        at += static_cast<size_t>(size);
    }
    return {};
}

// The id of the item of type "Exif" in the item information box, or 0.
uint32_t ExifItemId(const Bytes& bytes, const MemoryBox& iinf) {
    if (!bytes.Has(iinf.content, 4)) return 0;
    const uint8_t version = *bytes.At(iinf.content);
    const size_t countWidth = version == 0 ? 2 : 4;
    size_t at = iinf.content + 4 + countWidth;
    for (int step = 0; step < kMaxWalkSteps && at < iinf.end; ++step) {
        const MemoryBox infe = FindMemoryBox(bytes, at, iinf.end, "infe");
        if (!infe.found) return 0;
        uint64_t infeVersion = 0;
        uint64_t id = 0;
        if (bytes.Number(infe.content, 1, infeVersion) && infeVersion >= 2) {
            const size_t idWidth = infeVersion == 2 ? 2 : 4;
            const size_t type = infe.content + 4 + idWidth + 2;
            if (bytes.Number(infe.content + 4, idWidth, id) && bytes.Has(type, 4) &&
                infe.end >= type + 4 && std::memcmp(bytes.At(type), "Exif", 4) == 0 && id != 0) {
                return static_cast<uint32_t>(id);
            }
        }
        at = infe.end;
    }
    return 0;
}

struct ItemPlace {
    uint64_t offset = 0;
    uint64_t length = 0;
    bool found = false;
};

// Where the first extent of item `id` lies in the file, by the item
// locations box; items kept elsewhere than in the file are not taken.
ItemPlace ItemLocation(const Bytes& bytes, const MemoryBox& iloc, uint32_t id) {
    uint64_t version = 0;
    uint64_t sizes = 0;
    uint64_t moreSizes = 0;
    size_t at = iloc.content;
    if (!bytes.Number(at, 1, version) || version > 2 || !bytes.Number(at + 4, 1, sizes) ||
        !bytes.Number(at + 5, 1, moreSizes)) {
        return {};
    }
    const size_t offsetSize = sizes >> 4;
    const size_t lengthSize = sizes & 0xF;
    const size_t baseOffsetSize = moreSizes >> 4;
    const size_t indexSize = version == 0 ? 0 : (moreSizes & 0xF);
    for (size_t width : {offsetSize, lengthSize, baseOffsetSize, indexSize}) {
        if (width != 0 && width != 4 && width != 8) return {};
    }
    const size_t idWidth = version < 2 ? 2 : 4;
    uint64_t count = 0;
    at += 6;
    if (!bytes.Number(at, idWidth, count)) return {};
    at += idWidth;
    for (uint64_t item = 0; item < count && item < kMaxWalkSteps; ++item) {
        uint64_t itemId = 0;
        uint64_t method = 0;
        uint64_t base = 0;
        uint64_t extents = 0;
        if (!bytes.Number(at, idWidth, itemId)) return {};
        at += idWidth;
        if (version != 0) {
            if (!bytes.Number(at, 2, method)) return {};
            method &= 0xF;
            at += 2;
        }
        at += 2;  // data reference index
        if (!bytes.Number(at, baseOffsetSize, base)) return {};
        at += baseOffsetSize;
        if (!bytes.Number(at, 2, extents)) return {};
        at += 2;
        const size_t extentSize = indexSize + offsetSize + lengthSize;
        if (itemId == id) {
            uint64_t offset = 0;
            uint64_t length = 0;
            if (method != 0 || extents == 0 || !bytes.Number(at + indexSize, offsetSize, offset) ||
                !bytes.Number(at + indexSize + offsetSize, lengthSize, length) ||
                offset > UINT64_MAX - base) {
                return {};
            }
            return {base + offset, length, true};
        }
        if (extents > bytes.Size() / (extentSize == 0 ? 1 : extentSize)) return {};
        at += static_cast<size_t>(extents) * extentSize;
    }
    return {};
}

std::optional<LocalDateTime> ReadHeifCaptureTime(BoundedReader& reader) {
    Box meta;
    if (!FindBox(reader, 0, reader.Size(), "meta", meta)) return std::nullopt;
    const uint64_t metaSize = meta.end - meta.content;
    std::vector<uint8_t> content;
    if (!reader.ReadBlock(meta.content, metaSize < kMetaLimit ? metaSize : kMetaLimit, content)) {
        return std::nullopt;
    }
    const Bytes bytes(content.data(), content.size());
    // The meta box is a full box: its children follow version and flags.
    const MemoryBox iinf = FindMemoryBox(bytes, 4, bytes.Size(), "iinf");
    const MemoryBox iloc = FindMemoryBox(bytes, 4, bytes.Size(), "iloc");
    if (!iinf.found || !iloc.found) return std::nullopt;
    const uint32_t id = ExifItemId(bytes, iinf);
    if (id == 0) return std::nullopt;
    const ItemPlace place = ItemLocation(bytes, iloc, id);
    // An extent of length 0 reaches to the end of the file.
    if (!place.found || place.offset > reader.Size()) return std::nullopt;
    const uint64_t length = place.length != 0 ? place.length : reader.Size() - place.offset;
    // The item starts with the distance from its fifth byte to the TIFF header.
    uint8_t skip[4];
    if (length < 4 || !reader.Read(place.offset, 4, skip)) return std::nullopt;
    const uint64_t headerAt = Be32(skip);
    if (headerAt > length - 4) return std::nullopt;
    return ReadExifBlockAt(reader, place.offset + 4 + headerAt, length - 4 - headerAt);
}

std::optional<FileTimeTicks> ReadMovieCreationTime(BoundedReader& reader) {
    Box moov;
    Box mvhd;
    if (!FindBox(reader, 0, reader.Size(), "moov", moov) ||
        !FindBox(reader, moov.content, moov.end, "mvhd", mvhd)) {
        return std::nullopt;
    }
    uint8_t header[12];
    if (mvhd.end - mvhd.content < sizeof(header) ||
        !reader.Read(mvhd.content, sizeof(header), header)) {
        return std::nullopt;
    }
    // Version 1 stores the time in 64 bits, version 0 in 32.
    const uint64_t seconds = header[0] == 1 ? Be64(header + 4) : Be32(header + 4);
    // 0 is what writers leave when they do not know; beyond the year 9999
    // no clock shows it.
    constexpr uint64_t kLastSecond = 253'402'300'799ull + 2'082'844'800ull;
    if (seconds == 0 || seconds > kLastSecond) return std::nullopt;
    return (static_cast<int64_t>(seconds) + kMovieEpochSeconds) * kTicksPerSecond;
}

bool IsHeifBrand(const uint8_t* brand) {
    static constexpr std::string_view kBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx",
                                                   "mif1", "mif2", "msf1", "avif", "avis"};
    const std::string_view text(reinterpret_cast<const char*>(brand), 4);
    for (std::string_view known : kBrands) {
        if (text == known) return true;
    }
    return false;
}

// Whether the file-type box at the start names a HEIF brand (major or compatible).
bool IsHeif(BoundedReader& reader) {
    Box ftyp;
    if (!ReadBoxHeader(reader, 0, reader.Size(), ftyp) || !ftyp.Is("ftyp")) return false;
    uint8_t brands[64];
    const uint64_t size = ftyp.end - ftyp.content;
    const size_t length = size < sizeof(brands) ? static_cast<size_t>(size) : sizeof(brands);
    if (length < 4 || !reader.Read(ftyp.content, length, brands)) return false;
    if (IsHeifBrand(brands)) return true;
    for (size_t at = 8; at + 4 <= length; at += 4) {
        if (IsHeifBrand(brands + at)) return true;
    }
    return false;
}

}  // namespace

CaptureTime ReadIsoCaptureTime(BoundedReader& reader) {
    CaptureTime found;
    if (IsHeif(reader)) {
        found.local = ReadHeifCaptureTime(reader);
    } else {
        found.utc = ReadMovieCreationTime(reader);
    }
    return found;
}

}  // namespace norvalex
