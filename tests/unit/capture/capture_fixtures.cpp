/*
 * Builds minimal in-memory files for capture tests. JPEG, PNG, WebP and HEIF/AVIF files carry an
 * EXIF TIFF block with date texts, and MOV, MP4 and 3GP files hold a creation time in their movie
 * header. TiffBlock lays out IFD0 and an optional EXIF IFD through Writer, which writes numbers in
 * the block's own byte order. The container builders then wrap the finished block in their own
 * segments, chunks or boxes, using the big- and little-endian Put helpers. Each length and offset
 * is computed from the bytes already written or from sizes known beforehand, so every builder
 * appends in file order. PhotoFile joins TiffBlock with Jpeg or Png and returns the bytes as a
 * string.
 */
#include "capture_fixtures.h"

namespace norvalex::fixtures {
namespace {

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
void Append(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Numbers in the block's byte order.
struct Writer {
    // True gives the "MM" byte order, false the "II" order. This must match the mark that
    // TiffBlock writes first.
    bool bigEndian;
    Bytes& out;
    void U16(uint32_t value) {
        if (bigEndian) {
            PutBe16(out, value);
        } else {
            // Little-endian: the low byte goes first, so 42 is written as 2A 00.
            out.push_back(static_cast<uint8_t>(value));
            out.push_back(static_cast<uint8_t>(value >> 8));
        }
    }
    void U32(uint32_t value) {
        if (bigEndian) {
            PutBe32(out, value);
        } else {
            PutLe32(out, value);
        }
    }
};

struct Entry {
    // A TIFF tag number. 0x8769 is the EXIF IFD pointer, and WriteIfd gives it a LONG value
    // instead of text.
    uint16_t tag;
    std::string text;  // ASCII, or empty for the EXIF pointer
};

// One IFD at `at` with its texts right after it; `exifAt` is the value of
// an EXIF pointer entry.
void WriteIfd(Writer& w, const std::vector<Entry>& entries, uint32_t exifAt) {
    // Offsets are measured from the start of out, and this is right only because out begins at the
    // TIFF header. Texts start after the 2-byte count, the 12-byte entries and the 4-byte next-IFD
    // offset: with 2 entries at 8, that is 8+2+24+4 = 38.
    const uint32_t at = static_cast<uint32_t>(w.out.size());
    uint32_t textAt = at + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    w.U16(static_cast<uint32_t>(entries.size()));
    std::string texts;
    for (const Entry& entry : entries) {
        w.U16(entry.tag);
        // Type 4 (LONG) with count 1, whose value is the EXIF IFD's offset.
        if (entry.tag == 0x8769) {
            w.U16(4);  // LONG
            w.U32(1);
            w.U32(exifAt);
            continue;
        }
        // The count includes the terminating NUL. Up to four bytes fit in the entry's value field,
        // padded with zeros, so "abc" is stored inline.
        const uint32_t count = static_cast<uint32_t>(entry.text.size()) + 1;
        w.U16(2);  // ASCII
        w.U32(count);
        if (count <= 4) {
            std::string inline_ = entry.text;
            inline_.resize(4, '\0');
            Append(w.out, inline_);
        } else {
            // Longer texts, such as a 20-byte date with its NUL, are placed one after another
            // after the IFD, each at the next free offset.
            w.U32(textAt + static_cast<uint32_t>(texts.size()));
            texts += entry.text;
            texts.push_back('\0');
        }
    }
    w.U32(0);  // no next IFD
    // The texts must follow right after the next-IFD offset, where textAt said they would start.
    Append(w.out, texts);
}

}  // namespace

void PutBe16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void PutBe32(Bytes& out, uint32_t value) {
    PutBe16(out, value >> 16);
    PutBe16(out, value & 0xFFFF);
}

void PutLe32(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Box(const std::string& type, const Bytes& content) {
    Bytes box;
    // The box size counts its 8-byte header (size and 4-character type) as well as the content.
    PutBe32(box, static_cast<uint32_t>(8 + content.size()));
    Append(box, type);
    Append(box, content);
    return box;
}

Bytes TiffBlock(const ExifTimes& times) {
    Bytes out;
    Writer w{times.bigEndian, out};
    // Byte-order mark, the number 42, and offset 8: IFD0 starts right after this 8-byte header.
    Append(out, std::string(times.bigEndian ? "MM" : "II"));
    w.U16(42);
    w.U32(8);
    std::vector<Entry> ifd0;
    if (!times.ifd0.empty()) ifd0.push_back({0x0132, times.ifd0});
    std::vector<Entry> exif;
    if (!times.original.empty()) exif.push_back({0x9003, times.original});
    if (!times.digitized.empty()) exif.push_back({0x9004, times.digitized});
    if (!times.subSecOriginal.empty()) exif.push_back({0x9291, times.subSecOriginal});
    if (!times.subSecDigitized.empty()) exif.push_back({0x9292, times.subSecDigitized});
    // The pointer is added last, and only when there is an EXIF entry to point at.
    if (!exif.empty()) ifd0.push_back({0x8769, {}});
    // IFD0's size decides where the EXIF IFD goes.
    uint32_t ifd0Size = 2 + 12 * static_cast<uint32_t>(ifd0.size()) + 4;
    // Follows WriteIfd's rule for inline and out-of-line texts. With one 19-character date and the
    // pointer, 2+24+4+20 = 50, so the EXIF IFD starts at 58.
    for (const Entry& entry : ifd0) {
        if (entry.tag != 0x8769 && entry.text.size() + 1 > 4) {
            ifd0Size += static_cast<uint32_t>(entry.text.size()) + 1;
        }
    }
    // The EXIF IFD starts right after IFD0 and its texts, so it lies at 8 + ifd0Size.
    WriteIfd(w, ifd0, 8 + ifd0Size);
    // 0 is never written here, because the EXIF IFD has no pointer entry.
    if (!exif.empty()) WriteIfd(w, exif, 0);
    return out;
}

Bytes Jpeg(const Bytes& tiff) {
    Bytes out = {0xFF, 0xD8};
    // A JFIF segment first, as most cameras' files have.
    const Bytes jfif = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    out.push_back(0xFF);
    out.push_back(0xE0);
    // A JPEG segment length counts its own two bytes but not the marker: 2 + 14 = 16.
    PutBe16(out, static_cast<uint32_t>(2 + jfif.size()));
    Append(out, jfif);
    out.push_back(0xFF);
    out.push_back(0xE1);
    // The APP1 length covers the 2 length bytes, the 6-byte "Exif\0\0" header and the TIFF block.
    PutBe16(out, static_cast<uint32_t>(2 + 6 + tiff.size()));
    // The explicit length 6 keeps both NUL bytes, which a plain string literal would drop.
    Append(out, std::string("Exif\0\0", 6));
    Append(out, tiff);
    // The scan: its header, a few bytes of image data, the end.
    const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00,
                        0x3F, 0x00, 0x12, 0x34, 0x56, 0xFF, 0xD9};
    // A scan header of length 8, then four data bytes, then the end-of-image marker FF D9.
    Append(out, scan);
    return out;
}

namespace {

// Data length, type, data and a 4-byte checksum, all big-endian. The checksum is written as zero.
Bytes PngChunk(const std::string& type, const Bytes& data) {
    Bytes chunk;
    PutBe32(chunk, static_cast<uint32_t>(data.size()));
    Append(chunk, type);
    Append(chunk, data);
    PutBe32(chunk, 0);  // the checksum is not read
    return chunk;
}

}  // namespace

Bytes Png(const Bytes& tiff) {
    // The PNG signature, then a header for a 1x1 image with bit depth 8 and colour type 2.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes header = {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
    Append(out, PngChunk("IHDR", header));
    Append(out, PngChunk("IDAT", Bytes(20, 0x55)));
    // The eXIf chunk comes after the image data, so a reader has to walk past IDAT to find it.
    Append(out, PngChunk("eXIf", tiff));
    Append(out, PngChunk("IEND", {}));
    return out;
}

Bytes Webp(const Bytes& tiff, bool exifHeader) {
    Bytes chunks;
    // RIFF chunks give a little-endian size without the padding, and a pad byte brings odd data to
    // an even length.
    const auto chunk = [&chunks](const std::string& type, const Bytes& data) {
        Append(chunks, type);
        PutLe32(chunks, static_cast<uint32_t>(data.size()));
        Append(chunks, data);
        if (data.size() % 2 != 0) chunks.push_back(0);
    };
    chunk("VP8X", Bytes{0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    chunk("VP8 ", Bytes(15, 0x11));  // odd: padded
    Bytes exif;
    // With exifHeader false, the EXIF chunk starts directly with the TIFF header.
    if (exifHeader) Append(exif, std::string("Exif\0\0", 6));
    Append(exif, tiff);
    chunk("EXIF", exif);
    Bytes out;
    Append(out, std::string("RIFF"));
    // The RIFF size counts "WEBP" and the chunks, but not the 8 bytes of "RIFF" and the size
    // itself.
    PutLe32(out, static_cast<uint32_t>(4 + chunks.size()));
    Append(out, std::string("WEBP"));
    Append(out, chunks);
    return out;
}

Bytes Heif(const Bytes& tiff, const std::string& brand) {
    Bytes ftypContent;
    // Major brand, minor version 0, then the compatible brands mif1 and the brand again.
    Append(ftypContent, brand);
    PutBe32(ftypContent, 0);
    Append(ftypContent, std::string("mif1"));
    Append(ftypContent, brand);
    const Bytes ftyp = Box("ftyp", ftypContent);

    // A full box puts a version byte and three zero flag bytes before its content.
    const auto fullBox = [](const std::string& type, uint8_t version, const Bytes& content) {
        Bytes body = {version, 0, 0, 0};
        Append(body, content);
        return Box(type, body);
    };
    // An item info entry, version 2: item id, protection index, 4-character item type, and an
    // empty NUL-ended name.
    const auto infe = [&fullBox](uint16_t id, const std::string& type) {
        Bytes content;
        PutBe16(content, id);
        PutBe16(content, 0);  // protection index
        Append(content, type);
        content.push_back(0);  // empty item name
        return fullBox("infe", 2, content);
    };
    Bytes iinfContent;
    PutBe16(iinfContent, 2);
    Append(iinfContent, infe(1, brand == "avif" ? "av01" : "hvc1"));
    Append(iinfContent, infe(2, "Exif"));
    const Bytes iinf = fullBox("iinf", 0, iinfContent);

    Bytes exifItem;
    // The Exif item starts with the distance to the TIFF header, which is 6, past "Exif\0\0".
    PutBe32(exifItem, 6);  // to the TIFF header, past "Exif\0\0"
    Append(exifItem, std::string("Exif\0\0", 6));
    Append(exifItem, tiff);
    const Bytes image(32, 0x77);

    // The item locations need the media data's place: everything before it
    // has a fixed size, so it is built twice.
    const auto build = [&](uint32_t mdatContent) {
        // 0x44 gives 4-byte offsets and lengths. The second byte gives 0-byte base offsets.
        Bytes ilocContent = {0x44, 0x00};  // offsets and lengths of 4 bytes, no base
        PutBe16(ilocContent, 2);
        for (uint16_t id : {1, 2}) {
            PutBe16(ilocContent, id);
            PutBe16(ilocContent, 0);  // data reference
            PutBe16(ilocContent, 1);  // one extent
            // The image item starts the media data, and the Exif item follows it 32 bytes later,
            // after the 32-byte image.
            PutBe32(ilocContent, id == 1 ? mdatContent : mdatContent + 32);
            PutBe32(ilocContent, static_cast<uint32_t>(id == 1 ? image.size() : exifItem.size()));
        }
        Bytes hdlr = {0, 0, 0, 0};
        Append(hdlr, std::string("pict"));
        // 12 reserved bytes and the NUL of an empty handler name.
        hdlr.resize(hdlr.size() + 13, 0);
        Bytes metaContent = fullBox("hdlr", 0, hdlr);
        Append(metaContent, iinf);
        Append(metaContent, fullBox("iloc", 0, ilocContent));
        Bytes mdatContentBytes = image;
        Append(mdatContentBytes, exifItem);
        Bytes out = ftyp;
        Append(out, fullBox("meta", 0, metaContent));
        Append(out, Box("mdat", mdatContentBytes));
        return out;
    };
    // The first build with offset 0 has the same size as the final one, because every offset field
    // is 4 bytes. The media data content begins where its two items start, at the file size minus
    // their sizes.
    const Bytes first = build(0);
    const uint32_t mdatContent =
        static_cast<uint32_t>(first.size() - image.size() - exifItem.size());
    return build(mdatContent);
}

Bytes Movie(uint64_t seconds, const std::string& kind) {
    // For "mov" the header is version 1 with 64-bit times; for other kinds it is version 0 with
    // 32-bit times.
    const bool version1 = kind == "mov";
    Bytes mvhd = {static_cast<uint8_t>(version1 ? 1 : 0), 0, 0, 0};
    if (version1) {
        // Creation time, high word then low word.
        PutBe32(mvhd, static_cast<uint32_t>(seconds >> 32));
        PutBe32(mvhd, static_cast<uint32_t>(seconds));
        PutBe32(mvhd, static_cast<uint32_t>(seconds >> 32));  // modification time
        PutBe32(mvhd, static_cast<uint32_t>(seconds));
        PutBe32(mvhd, 600);  // time scale
        PutBe32(mvhd, 0);
        // A duration of 6000 at time scale 600 is 10 seconds, written as a 64-bit value in two
        // words.
        PutBe32(mvhd, 6000);  // duration, 64 bits
    } else {
        // Creation and modification time are cut to 32 bits, followed by time scale and duration.
        PutBe32(mvhd, static_cast<uint32_t>(seconds));
        PutBe32(mvhd, static_cast<uint32_t>(seconds));
        PutBe32(mvhd, 600);
        PutBe32(mvhd, 6000);
    }
    // This gives 100 bytes of header content for version 0 and 112 for version 1.
    mvhd.resize(mvhd.size() + 80, 0);  // rate, volume, matrix and the rest
    Bytes moovContent = Box("mvhd", mvhd);
    Append(moovContent, Box("trak", Bytes(24, 0)));
    Bytes out;
    // "mov" starts with an empty 'wide' box and has no ftyp. The other kinds start with ftyp:
    // major brand, minor version 0x200 and their compatible brands.
    if (kind == "mov") {
        Append(out, Box("wide", {}));
    } else {
        Bytes ftyp;
        Append(ftyp, std::string(kind == "3gp" ? "3gp4" : "isom"));
        PutBe32(ftyp, 0x200);
        Append(ftyp, std::string(kind == "3gp" ? "3gp4isom" : "isomiso2mp41"));
        Append(out, Box("ftyp", ftyp));
    }
    // The media data before the movie box, as cameras write it.
    Append(out, Box("mdat", Bytes(100, 0x42)));
    // The movie box comes last, so a reader has to skip the media data box by its size.
    Append(out, Box("moov", moovContent));
    return out;
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string PhotoFile(const std::string& original, bool png) {
    // The other four texts are empty, and TiffBlock writes no entry for an empty text.
    const Bytes tiff = TiffBlock(ExifTimes{original, "", "", "", ""});
    return AsText(png ? Png(tiff) : Jpeg(tiff));
}

}  // namespace norvalex::fixtures
