// Times libvantoul's whole-file conversion (vantoul_convert_file) of one Big5
// file to a new UTF-16LE or UTF-8 file, a few times over, in a build whose
// paths go no further than one (bench_vantoul_file_PATH).
// usage: bench_vantoul_file SOURCE DESTINATION utf-16le|utf-8 [REPEATS]
// Prints the path it took ("path NAME": the build's, or a lesser one on a
// processor that lacks it) and a final "best SECONDS MBPS CPU_SECONDS" line
// (the fastest run: wall time, millions of source bytes per second, and the
// processor time the process spent in it).
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "big5_decoder_path.h"
#include "vantoul/vantoul.h"

namespace {

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_vantoul_file SOURCE DESTINATION utf-16le|utf-8 [REPEATS]\n");
        return 2;
    }
    const int target = std::strcmp(argv[3], "utf-8") == 0 ? VANTOUL_UTF8 : VANTOUL_UTF16;
    const int repeats = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    struct stat info {};
    if (stat(argv[1], &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const double megabytes = static_cast<double>(info.st_size) / 1e6;
    std::printf("path %s\n", vantoul::DecoderPathName(vantoul::ActiveDecoderPath()));
    double best = 1e300;
    double bestProcessor = 0;
    for (int run = 0; run < repeats; ++run) {
        unlink(argv[2]);  // each run writes a new file, as iconv's does
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = ProcessorSeconds();
        const int result = vantoul_convert_file(argv[1], argv[2], VANTOUL_BIG5, target, 0, nullptr);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double processor = ProcessorSeconds() - startProcessor;
        if (result != VANTOUL_OK) {
            std::fprintf(stderr, "vantoul_convert_file failed with %d\n", result);
            return 1;
        }
        if (elapsed < best) {
            best = elapsed;
            bestProcessor = processor;
        }
    }
    std::printf("best %.6f %.1f %.3f\n", best, megabytes / best, bestProcessor);
    return 0;
}
