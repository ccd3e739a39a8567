// Writes the first inputs of the capture-time fuzzer into the folder named
// on the command line: one small file of each kind the readers know, so
// that the fuzzer starts inside their structures.
#include <filesystem>
#include <fstream>
#include <string>

#include "capture_fixtures.h"

namespace fx = norvalex::fixtures;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    fx::ExifTimes times{"2021:07:04 18:30:15", "25", "2021:07:04 18:31:00", "5",
                        "2022:01:01 00:00:00"};
    const fx::Bytes little = fx::TiffBlock(times);
    times.bigEndian = true;
    const fx::Bytes big = fx::TiffBlock(times);
    const std::pair<std::string, fx::Bytes> seeds[] = {
        {"seed.jpg", fx::Jpeg(little)},
        {"seed.tif", big},
        {"seed.png", fx::Png(little)},
        {"seed.webp", fx::Webp(big, true)},
        {"seed.heic", fx::Heif(little, "heic")},
        {"seed.avif", fx::Heif(big, "avif")},
        {"seed.mp4", fx::Movie(3'708'268'215ull, "mp4")},
        {"seed.mov", fx::Movie(3'708'268'215ull, "mov")},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return 1;
    }
    return 0;
}
