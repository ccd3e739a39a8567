// Decodes the same generated Big5 text with Big5ToUnicode and with glibc
// iconv (BIG5 -> UTF-16LE) and prints both throughputs and their ratio.
// The text: common hanzi (codes A440-C67E) with about one ASCII byte in ten,
// from a fixed seed so that every run measures the same input.
// Times are the best thread CPU time of several runs.
// usage: big5uao_bench [MEGABYTES] [REPEATS]
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "vantoul.h"

namespace {

// CPU time of this thread: the machine may be shared, and preemption should
// not count against either converter.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::string GenerateCommonBig5(size_t size) {
    std::mt19937 random(20261216);
    std::string text;
    text.reserve(size + 1);
    while (text.size() + 2 <= size) {
        const unsigned draw = random();
        if (draw % 10 == 0) {
            text.push_back(static_cast<char>(draw % 7 == 0 ? '\n' : 0x20 + (draw >> 8) % 0x5F));
            continue;
        }
        // Trail bytes 40-7E and A1-FE give 157 codes per lead byte; lead C6
        // holds common hanzi only up to C67E.
        const unsigned index = (draw >> 4) % ((0xC6 - 0xA4) * 157 + 63);
        text.push_back(static_cast<char>(0xA4 + index / 157));
        const unsigned trail = index % 157;
        text.push_back(static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63));
    }
    text.resize(size, ' ');
    return text;
}

template <typename Convert>
double BestSeconds(int repeats, Convert convert) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const double start = ThreadSeconds();
        convert();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// Returns the number of UTF-16 units iconv wrote, or -1 on failure.
long ConvertWithIconv(iconv_t converter, const std::string& big5, std::vector<char16_t>& out) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(big5.data());
    size_t inLeft = big5.size();
    char* outBytes = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(char16_t);
    if (iconv(converter, &in, &inLeft, &outBytes, &outLeft) == static_cast<size_t>(-1)) return -1;
    return static_cast<long>((out.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string big5 = GenerateCommonBig5(megabytes << 20);
    std::vector<char16_t> ours(big5.size() + 1), theirs(big5.size() + 1);

    const double oursSeconds =
        BestSeconds(repeats, [&] { Big5ToUnicode(big5.c_str(), ours.data()); });

    iconv_t converter = iconv_open("UTF-16LE", "BIG5");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open BIG5 -> UTF-16LE");
        return 1;
    }
    long iconvUnits = 0;
    const double iconvSeconds =
        BestSeconds(repeats, [&] { iconvUnits = ConvertWithIconv(converter, big5, theirs); });
    iconv_close(converter);
    if (iconvUnits < 0) {
        std::perror("iconv");
        return 1;
    }

    // Both must have decoded the same text, or the comparison means nothing.
    const size_t ourUnits = std::char_traits<char16_t>::length(ours.data());
    if (ourUnits != static_cast<size_t>(iconvUnits) ||
        !std::equal(ours.begin(), ours.begin() + ourUnits, theirs.begin())) {
        std::fprintf(stderr, "outputs differ (%zu units against %ld)\n", ourUnits, iconvUnits);
        return 1;
    }

    const double mb = static_cast<double>(big5.size()) / (1 << 20);
    std::printf("input: %.0f MB of common Big5 text, %zu UTF-16 units, best CPU time of %d runs\n",
                mb, ourUnits, repeats);
    std::printf("Big5ToUnicode:     %8.1f MB/s\n", mb / oursSeconds);
    std::printf("iconv BIG5->UTF-16LE: %5.1f MB/s\n", mb / iconvSeconds);
    std::printf("ratio: %.1fx\n", iconvSeconds / oursSeconds);
    return 0;
}
