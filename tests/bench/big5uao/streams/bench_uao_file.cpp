// Times UaoFileConversion of one Big5 file to a new UTF-16LE file, a few times
// over.
// usage: bench_uao_file SOURCE DESTINATION [REPEATS]
// Prints one line per run and a final "best SECONDS MBPS CPU_SECONDS" line
// (the fastest run: wall time, megabytes of source per second, and the
// processor time the process spent in it, which a busy machine inflates less).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "vantoul_streams.h"

namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// User and kernel time of this process so far.
double ProcessorSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_uao_file SOURCE DESTINATION [REPEATS]\n");
        return 2;
    }
    const int repeats = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(argv[1], GetFileExInfoStandard, &info)) {
        std::fprintf(stderr, "cannot read the source\n");
        return 1;
    }
    const double megabytes =
        (static_cast<double>(info.nFileSizeHigh) * 4294967296.0 + info.nFileSizeLow) / 1e6;

    double best = 1e300;
    double bestProcessor = 0;
    for (int run = 0; run < repeats; ++run) {
        DeleteFileW(argv[2]);  // each run writes a new file, as iconv's does
        const double start = Now();
        const double startProcessor = ProcessorSeconds();
        const VantoulConvResult result = UaoFileConversion(argv[1], argv[2], Big5, Utf16);
        const double elapsed = Now() - start;
        const double processor = ProcessorSeconds() - startProcessor;
        if (result != ConvOk) {
            std::fprintf(stderr, "UaoFileConversion failed with %d\n", static_cast<int>(result));
            return 1;
        }
        if (elapsed < best) {
            best = elapsed;
            bestProcessor = processor;
        }
        std::printf("run %d: %.3f s, %.1f MB/s, processor %.3f s\n", run + 1, elapsed,
                    megabytes / elapsed, processor);
    }
    std::printf("best %.6f %.1f %.3f\n", best, megabytes / best, bestProcessor);
    return 0;
}
