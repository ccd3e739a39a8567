// Small photo and movie files built in memory for the capture-time tests:
// EXIF blocks (TIFF structures) and the containers that carry them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norvalex::fixtures {

using Bytes = std::vector<uint8_t>;

// What an EXIF block holds; an empty text leaves its entry out.
struct ExifTimes {
    std::string original;  // DateTimeOriginal, "YYYY:MM:DD HH:MM:SS"
    std::string subSecOriginal;
    std::string digitized;  // DateTimeDigitized
    std::string subSecDigitized;
    std::string ifd0;  // IFD0's DateTime
    bool bigEndian = false;
};

// A TIFF structure: IFD0 (with DateTime and the pointer to the EXIF IFD),
// the EXIF IFD, and the texts after them.
Bytes TiffBlock(const ExifTimes& times);

Bytes Jpeg(const Bytes& tiff);
Bytes Png(const Bytes& tiff);
// `exifHeader`: the chunk starts with "Exif\0\0", as some writers do.
Bytes Webp(const Bytes& tiff, bool exifHeader);
// `brand` "heic" or "avif".
Bytes Heif(const Bytes& tiff, const std::string& brand);
// A movie whose header records `seconds` since 1904-01-01 UTC: `kind` "mp4"
// (ftyp isom, media data first), "3gp" (ftyp 3gp4) or "mov" (no ftyp, a
// version-1 header with 64-bit times).
Bytes Movie(uint64_t seconds, const std::string& kind);

// The bytes as the contents of a file.
std::string AsText(const Bytes& bytes);
// The contents of a JPEG (or a PNG) photo whose EXIF block says it was taken
// at `original` ("YYYY:MM:DD HH:MM:SS").
std::string PhotoFile(const std::string& original, bool png = false);

// Pieces for building damaged files.
void PutBe16(Bytes& out, uint32_t value);
void PutBe32(Bytes& out, uint32_t value);
void PutLe32(Bytes& out, uint32_t value);
Bytes Box(const std::string& type, const Bytes& content);

}  // namespace norvalex::fixtures
