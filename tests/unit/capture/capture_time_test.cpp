#include "capture_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "capture_fixtures.h"
#include "exif_block.h"

namespace norvalex {
namespace {

using fixtures::Bytes;
using fixtures::ExifTimes;

LocalDateTime At(int year, int month, int day, int hour, int minute, int second,
                 int millisecond = 0) {
    return {year,
            static_cast<uint8_t>(month),
            static_cast<uint8_t>(day),
            static_cast<uint8_t>(hour),
            static_cast<uint8_t>(minute),
            static_cast<uint8_t>(second),
            static_cast<uint16_t>(millisecond)};
}

struct Read {
    CaptureTime time;
    size_t bytesRead;
};

Read ReadBytes(const Bytes& file) {
    MemoryByteSource source(file.data(), file.size());
    const CaptureTime time = ReadCaptureTime(source);
    return {time, source.BytesRead()};
}

const ExifTimes kAllTimes{"2021:07:04 18:30:15", "25", "2021:07:04 18:31:00", "5",
                          "2022:01:01 00:00:00"};
const LocalDateTime kOriginal = At(2021, 7, 4, 18, 30, 15, 250);
const LocalDateTime kIfd0Time = At(2022, 1, 1, 0, 0, 0);

struct ContainerCase {
    const char* name;
    std::function<Bytes(const Bytes&)> build;
};

const ContainerCase kContainers[] = {
    {"jpeg", fixtures::Jpeg},
    {"tiff", [](const Bytes& tiff) { return tiff; }},
    {"png", fixtures::Png},
    {"webp", [](const Bytes& tiff) { return fixtures::Webp(tiff, false); }},
    {"webp with Exif header", [](const Bytes& tiff) { return fixtures::Webp(tiff, true); }},
    {"heic", [](const Bytes& tiff) { return fixtures::Heif(tiff, "heic"); }},
    {"avif", [](const Bytes& tiff) { return fixtures::Heif(tiff, "avif"); }},
};

TEST(ReadCaptureTime, FindsTheOriginalTimeInEachContainer) {
    for (bool bigEndian : {false, true}) {
        ExifTimes times = kAllTimes;
        times.bigEndian = bigEndian;
        const Bytes tiff = fixtures::TiffBlock(times);
        for (const ContainerCase& container : kContainers) {
            const Read read = ReadBytes(container.build(tiff));
            ASSERT_TRUE(read.time.local.has_value()) << container.name << " " << bigEndian;
            EXPECT_EQ(*read.time.local, kOriginal) << container.name;
            EXPECT_FALSE(read.time.utc.has_value()) << container.name;
        }
    }
}

TEST(ReadCaptureTime, FallsBackToDigitizedThenIfd0) {
    struct Case {
        ExifTimes times;
        std::optional<LocalDateTime> expected;
    };
    const Case cases[] = {
        {{"", "", "2019:02:03 04:05:06", "123", "2020:01:01 00:00:00"},
         At(2019, 2, 3, 4, 5, 6, 123)},
        {{"", "", "", "", "1998:12:31 23:59:59"}, At(1998, 12, 31, 23, 59, 59)},
        // Blank or impossible times count as missing.
        {{"    :  :     :  :  ", "", "2019:02:03 04:05:06", "", ""}, At(2019, 2, 3, 4, 5, 6)},
        {{"0000:00:00 00:00:00", "", "", "", "2001:02:03 04:05:06"}, At(2001, 2, 3, 4, 5, 6)},
        {{"2023:02:29 10:00:00", "", "", "", ""}, std::nullopt},
        {{"2024:02:29 24:00:00", "", "", "", ""}, std::nullopt},
        {{"", "", "", "", ""}, std::nullopt},
        // The sub-seconds are a fraction: "5" is 500 ms; letters give none.
        {{"2024:02:29 10:00:00", "5", "", "", ""}, At(2024, 2, 29, 10, 0, 0, 500)},
        {{"2024:02:29 10:00:00", "9876", "", "", ""}, At(2024, 2, 29, 10, 0, 0, 987)},
        {{"2024:02:29 10:00:00", "x1", "", "", ""}, At(2024, 2, 29, 10, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Read read = ReadBytes(fixtures::Jpeg(fixtures::TiffBlock(c.times)));
        EXPECT_EQ(read.time.local, c.expected) << c.times.original << "|" << c.times.digitized;
    }
}

TEST(ReadCaptureTime, ReadsTheMovieHeaderInUtc) {
    // 2021-07-04 18:30:15 UTC in seconds since 1904 and in file-time ticks.
    const uint64_t seconds = 3'708'268'215ull;
    const FileTimeTicks ticks = (static_cast<int64_t>(seconds) + 9'561'628'800ll) * kTicksPerSecond;
    for (const char* kind : {"mp4", "mov", "3gp"}) {
        const Read read = ReadBytes(fixtures::Movie(seconds, kind));
        EXPECT_EQ(read.time.utc, ticks) << kind;
        EXPECT_FALSE(read.time.local.has_value()) << kind;
    }
    // After 2106, only the 64-bit header can say it.
    const uint64_t later = 6'500'000'000ull;
    EXPECT_EQ(ReadBytes(fixtures::Movie(later, "mov")).time.utc,
              (static_cast<int64_t>(later) + 9'561'628'800ll) * kTicksPerSecond);
    // 0 is "unknown".
    EXPECT_FALSE(ReadBytes(fixtures::Movie(0, "mp4")).time.Found());
}

TEST(ReadCaptureTime, EveryTruncationReadsWithinTheFile) {
    const Bytes tiff = fixtures::TiffBlock(kAllTimes);
    std::vector<Bytes> files;
    for (const ContainerCase& container : kContainers) files.push_back(container.build(tiff));
    files.push_back(fixtures::Movie(3'708'268'215ull, "mp4"));
    for (const Bytes& file : files) {
        for (size_t length = 0; length < file.size(); ++length) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            const Read read = ReadBytes(cut);
            EXPECT_LE(read.bytesRead, kReadBudget);
            // A cut through the EXIF IFD leaves IFD0's time for the fall-back.
            if (read.time.local) {
                EXPECT_TRUE(*read.time.local == kOriginal || *read.time.local == kIfd0Time)
                    << length;
            }
        }
    }
}

// A file of `size` bytes: `head`, then zeros.
Bytes Padded(Bytes head, size_t size) {
    head.resize(size, 0);
    return head;
}

TEST(ReadCaptureTime, DamagedFilesGiveNothingAndStayInTheBudget) {
    using fixtures::Box;
    using fixtures::PutBe32;
    std::vector<std::pair<const char*, Bytes>> files;

    // An IFD whose next IFD is itself, and an EXIF pointer back to IFD0.
    Bytes loop = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x69, 0x87, 4,
                  0,   1,   0,  0, 0, 8, 0, 0, 0, 8, 0,    0,    0};
    files.push_back({"IFD loop", fixtures::Jpeg(loop)});
    files.push_back({"IFD loop as TIFF", loop});
    // IFD offsets and entry offsets beyond the end.
    files.push_back({"IFD0 beyond the end", Bytes{'M', 'M', 0, 42, 0x7F, 0xFF, 0xFF, 0xFF}});
    Bytes far = fixtures::TiffBlock(kAllTimes);
    far[4] = 0xF0;
    files.push_back({"IFD0 offset huge", far});

    // JPEG: a segment longer than the file, then one of length 0.
    files.push_back({"JPEG long segment", Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x'}});
    files.push_back({"JPEG length 0", Padded({0xFF, 0xD8, 0xFF, 0xE0, 0, 0}, 64)});
    // Thousands of empty segments: the walk stops after a bounded number.
    Bytes segments = {0xFF, 0xD8};
    for (int i = 0; i < 100'000; ++i) segments.insert(segments.end(), {0xFF, 0xE2, 0, 2});
    files.push_back({"JPEG endless segments", segments});
    // Fill bytes without end.
    files.push_back({"JPEG fill bytes", Padded({0xFF, 0xD8}, 2)});
    Bytes fill = {0xFF, 0xD8};
    fill.resize(1'000'000, 0xFF);
    files.push_back({"JPEG a megabyte of fill", fill});

    // PNG: a huge chunk length, and a megabyte of empty chunks.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes hugePng = png;
    PutBe32(hugePng, 0x7FFFFFF0);
    hugePng.insert(hugePng.end(), {'e', 'X', 'I', 'f'});
    files.push_back({"PNG huge eXIf", Padded(hugePng, 4096)});
    Bytes manyChunks = png;
    for (int i = 0; i < 80'000; ++i) {
        PutBe32(manyChunks, 0);
        manyChunks.insert(manyChunks.end(), {'t', 'E', 'X', 't', 0, 0, 0, 0});
    }
    files.push_back({"PNG endless chunks", manyChunks});

    // WebP: a chunk longer than the RIFF, a RIFF size beyond the file.
    Bytes webp = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W',  'E',
                  'B', 'P', 'E', 'X', 'I',  'F',  0xF0, 0xFF, 0xFF, 0xFF};
    files.push_back({"WebP huge chunk", Padded(webp, 512)});

    // ISO: a box that claims more than the file, a 64-bit size of 2^64-1,
    // boxes of size 0 and the smallest boxes without end.
    Bytes bigBox;
    PutBe32(bigBox, 0x7FFFFFFF);
    bigBox.insert(bigBox.end(), {'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'});
    files.push_back({"ISO box beyond the end", Padded(bigBox, 256)});
    Bytes largeSize = {0,    0,    0,    1,    'm',  'o',  'o',  'v',
                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    files.push_back({"ISO 64-bit size", Padded(largeSize, 64)});
    Bytes tiny;
    for (int i = 0; i < 200'000; ++i) tiny.insert(tiny.end(), {0, 0, 0, 8, 'f', 'r', 'e', 'e'});
    files.push_back({"ISO endless boxes", tiny});
    // HEIF whose Exif item lies beyond the end, and whose meta box is a megabyte.
    Bytes heif = fixtures::Heif(fixtures::TiffBlock(kAllTimes), "heic");
    Bytes beyond = heif;
    for (size_t at = 0; at + 4 <= beyond.size(); ++at) {
        if (std::equal(beyond.begin() + static_cast<std::ptrdiff_t>(at),
                       beyond.begin() + static_cast<std::ptrdiff_t>(at) + 4, "iloc")) {
            // The second item's offset: the last extent but one field.
            const size_t offsetAt = at + 4 + 4 + 2 + 2 + 14 + 2 + 2 + 2;
            beyond[offsetAt] = 0x7F;
        }
    }
    files.push_back({"HEIF item beyond the end", beyond});
    Bytes bigMeta = Box("ftyp", Bytes{'h', 'e', 'i', 'c', 0, 0, 0, 0});
    const Bytes metaBox = Box("meta", Bytes(2'000'000, 0));
    bigMeta.insert(bigMeta.end(), metaBox.begin(), metaBox.end());
    files.push_back({"HEIF megabyte meta", bigMeta});

    for (const auto& [name, file] : files) {
        const Read read = ReadBytes(file);
        EXPECT_FALSE(read.time.Found()) << name;
        EXPECT_LE(read.bytesRead, kReadBudget) << name;
    }
}

TEST(ReadCaptureTime, AnEndlessChainStillFindsATimeWithinTheBudget) {
    // A megabyte of empty PNG chunks before the eXIf chunk: the walk gives
    // up before it, having read little.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 100; ++i) {
        fixtures::PutBe32(png, 0);
        png.insert(png.end(), {'t', 'E', 'X', 't', 0, 0, 0, 0});
    }
    const Bytes withTime = fixtures::Png(fixtures::TiffBlock(kAllTimes));
    png.insert(png.end(), withTime.begin() + 8, withTime.end());
    const Read read = ReadBytes(png);
    ASSERT_TRUE(read.time.local.has_value());
    EXPECT_EQ(*read.time.local, kOriginal);
    EXPECT_LE(read.bytesRead, kReadBudget);
}

TEST(BoundedReader, RefusesRangesOutsideTheFileAndBeyondTheBudget) {
    const Bytes file(1024 * 1024, 0x5A);
    MemoryByteSource source(file.data(), file.size());
    BoundedReader reader(source);
    std::vector<uint8_t> block;
    EXPECT_FALSE(reader.ReadBlock(file.size() - 10, 11, block));
    EXPECT_FALSE(reader.ReadBlock(UINT64_MAX - 4, 8, block));
    EXPECT_TRUE(reader.ReadBlock(file.size() - 10, 10, block));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reader.ReadBlock(0, 64 * 1024, block)) << i;
    // The fourth whole block would pass the budget; what is left still reads.
    EXPECT_FALSE(reader.ReadBlock(0, 64 * 1024, block));
    EXPECT_TRUE(reader.ReadBlock(0, kReadBudget - reader.Used(), block));
    EXPECT_FALSE(reader.ReadBlock(0, 1, block));
    EXPECT_EQ(reader.Used(), kReadBudget);
    EXPECT_EQ(source.BytesRead(), kReadBudget);
}

TEST(ParseExifDateTime, ChecksEveryField) {
    EXPECT_EQ(ParseExifDateTime("2000:02:29 12:34:56", ""), At(2000, 2, 29, 12, 34, 56));
    EXPECT_EQ(ParseExifDateTime("1900:02:29 12:34:56", ""), std::nullopt);
    EXPECT_EQ(ParseExifDateTime("2000-02-29 12:34:56", ""), std::nullopt);
    EXPECT_EQ(ParseExifDateTime("2000:02:29 12:34", ""), std::nullopt);
    EXPECT_EQ(ParseExifDateTime("2000:13:01 00:00:00", ""), std::nullopt);
    EXPECT_EQ(ParseExifDateTime("2000:12:01 00:60:00", ""), std::nullopt);
    EXPECT_EQ(ParseExifDateTime("2000:12:01 00:00:0x", ""), std::nullopt);
}

}  // namespace
}  // namespace norvalex
