// Vantoul's conversions against glibc iconv on the same generated text, two
// texts of the same size: CJK-heavy (common hanzi with about one ASCII byte in
// ten) and ASCII-heavy (ASCII with about one hanzi in ten characters), from a
// fixed seed so that every run measures the same input. For each: Big5 ->
// UTF-16 (Big5ToUnicode, and each decoder path this processor runs), UTF-16 ->
// Big5 (the encoder of the stream conversions), UTF-8 -> UTF-16 and UTF-8 ->
// Big5. Every output is compared with iconv's before a figure is printed.
// Each conversion runs several times, ours and iconv's taking turns so that
// both meet the same load on a shared machine; the figures are the medians of
// the thread CPU times, and the ratio is the median of the runs' ratios.
// The encoder and UTF-8 decoding are also timed on each path this processor
// runs (their outputs checked against the active path's).
// usage: big5uao_bench [MEGABYTES] [REPEATS]
//        big5uao_bench --path NAME cjk|ascii [MEGABYTES [decode|encode|utf8]]
//        (one conversion with one path, for instruction counts under callgrind)
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "big5_decoder_path.h"
#include "stream_codec.h"
#include "stream_paths.h"
#include "stream_utf8.h"
#include "vantoul.h"

namespace {

using vantoul::DecoderPath;

// CPU time of this thread: the machine may be shared, and preemption should
// not count against either converter.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// asciiInTen: how many characters in ten are ASCII.
std::string GenerateBig5(size_t size, unsigned asciiInTen) {
    std::mt19937 random(20261216);
    std::string text;
    text.reserve(size + 1);
    while (text.size() + 2 <= size) {
        const unsigned draw = random();
        if (draw % 10 < asciiInTen) {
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Convert>
double Seconds(Convert convert) {
    const double start = ThreadSeconds();
    convert();
    return ThreadSeconds() - start;
}

template <typename Convert>
double MedianSeconds(int repeats, Convert convert) {
    std::vector<double> seconds;
    for (int i = 0; i < repeats; ++i) seconds.push_back(Seconds(convert));
    return Median(seconds);
}

// iconv of in into out; the bytes written, nothing on failure.
std::optional<size_t> Iconv(iconv_t converter, const void* in, size_t size, void* out,
                            size_t room) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* inBytes = const_cast<char*>(static_cast<const char*>(in));
    char* outBytes = static_cast<char*>(out);
    size_t outLeft = room;
    if (iconv(converter, &inBytes, &size, &outBytes, &outLeft) == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    return room - outLeft;
}

class Comparison {
public:
    Comparison(const char* text, double megabytes, int repeats)
        : text_(text), megabytes_(megabytes), repeats_(repeats) {}

    // Times ours (which returns the bytes it wrote, or SIZE_MAX when they are
    // a zero-terminated UTF-16 text to be measured afterwards) and iconv
    // (from -> to) over the same input; the outputs must be equal. Returns
    // false when they are not.
    template <typename Ours>
    bool Run(const char* what, const char* from, const char* to, const void* in, size_t size,
             Ours ours, size_t room) {
        std::vector<char> mine(room), theirs(room);
        size_t mineBytes = 0;
        iconv_t converter = iconv_open(to, from);
        if (converter == reinterpret_cast<iconv_t>(-1)) {
            std::perror("iconv_open");
            return false;
        }
        std::optional<size_t> theirBytes;
        std::vector<double> oursSeconds, iconvSeconds, ratios;
        for (int i = 0; i < repeats_; ++i) {
            oursSeconds.push_back(Seconds([&] { mineBytes = ours(mine.data()); }));
            iconvSeconds.push_back(
                Seconds([&] { theirBytes = Iconv(converter, in, size, theirs.data(), room); }));
            ratios.push_back(iconvSeconds.back() / oursSeconds.back());
        }
        iconv_close(converter);
        if (mineBytes == SIZE_MAX) {
            mineBytes = sizeof(char16_t) * std::char_traits<char16_t>::length(
                                               reinterpret_cast<const char16_t*>(mine.data()));
        }
        if (!theirBytes || *theirBytes != mineBytes ||
            std::memcmp(mine.data(), theirs.data(), mineBytes) != 0) {
            std::fprintf(stderr, "%s, %s: outputs differ\n", text_, what);
            return false;
        }
        lastIconvMBps_ = megabytes_ / Median(iconvSeconds);
        std::printf("%-14s %-34s %8.1f MB/s   iconv %6.1f MB/s   ratio %5.1fx\n", text_, what,
                    megabytes_ / Median(oursSeconds), lastIconvMBps_, Median(ratios));
        return true;
    }

    // iconv's speed in the last Run, for the paths' figures beside it.
    double LastIconvMBps() const { return lastIconvMBps_; }

private:
    const char* text_;
    double megabytes_;
    int repeats_;
    double lastIconvMBps_ = 0;
};

// The units of big5 decoded by one path's block decoder (whole blocks only).
size_t DecodeWithPath(DecoderPath path, const std::string& big5, char16_t* out) {
    uint64_t carry = 0;
    const size_t blocks = (big5.size() - 1) / vantoul::kBlock;
    return static_cast<size_t>(
        vantoul::DecodeBlocksOf(path)(reinterpret_cast<const uint8_t*>(big5.data()), blocks, carry,
                                      out) -
        out);
}

// The UTF-16 form of big5 (no terminator), and the UTF-8 form of that, from iconv.
std::vector<char16_t> Utf16Of(const std::string& big5) {
    std::vector<char16_t> utf16(big5.size() + 1);
    Big5ToUnicode(big5.c_str(), utf16.data());
    utf16.resize(std::char_traits<char16_t>::length(utf16.data()));
    return utf16;
}

std::optional<std::string> Utf8Of(const std::vector<char16_t>& utf16) {
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-16LE");
    std::string utf8(utf16.size() * 3, '\0');
    const std::optional<size_t> bytes =
        Iconv(toUtf8, utf16.data(), utf16.size() * 2, utf8.data(), utf8.size());
    iconv_close(toUtf8);
    if (!bytes) return std::nullopt;
    utf8.resize(*bytes);
    return utf8;
}

size_t EncodeWithPath(DecoderPath path, const std::vector<char16_t>& utf16, uint8_t* out) {
    return vantoul::EncodeBig5Of(path)(utf16.data(), utf16.size(), out).value_or(0);
}

size_t DecodeUtf8WithPath(DecoderPath path, const std::string& utf8, char16_t* out) {
    return vantoul::DecodeUtf8Of(path)(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(),
                                       out)
        .value_or(0);
}

constexpr DecoderPath kPaths[] = {DecoderPath::Portable, DecoderPath::Sse2, DecoderPath::Avx2,
                                  DecoderPath::Avx512};

// One path's figure, with how many times iconv's speed it is.
void PrintPath(const char* name, const char* what, DecoderPath path, double megabytes,
               double seconds, double iconvMBps) {
    std::printf("%-14s   %s path %-*s %8.1f MB/s   %5.1fx iconv\n", name, what,
                static_cast<int>(26 - std::strlen(what)), vantoul::DecoderPathName(path),
                megabytes / seconds, megabytes / seconds / iconvMBps);
}

// Times one conversion on each path this processor runs (megabytes: of the
// Big5 text, the measure of every figure; ours(path, out) returns the bytes it
// wrote to out), each output checked against the active path's; paths the
// processor lacks (AVX-512 on most) are left out.
template <typename Ours>
bool ComparePaths(const char* name, const char* what, double megabytes, int repeats, size_t room,
                  double iconvMBps, Ours ours) {
    std::vector<uint8_t> expected(room), converted(room);
    const size_t bytes = ours(vantoul::ActiveDecoderPath(), expected.data());
    bool same = true;
    for (const DecoderPath path : kPaths) {
        if (!vantoul::DecoderPathAvailable(path)) continue;
        size_t pathBytes = 0;
        const double seconds =
            MedianSeconds(repeats, [&] { pathBytes = ours(path, converted.data()); });
        same = same && pathBytes == bytes &&
               std::equal(expected.begin(), expected.begin() + bytes, converted.begin());
        PrintPath(name, what, path, megabytes, seconds, iconvMBps);
    }
    return same;
}

bool CompareAll(const char* name, const std::string& big5, int repeats) {
    const double mb = static_cast<double>(big5.size()) / (1 << 20);
    Comparison compare(name, mb, repeats);
    const size_t unitRoom = (big5.size() + 1) * sizeof(char16_t);
    bool same = compare.Run(
        "Big5ToUnicode (Big5 -> UTF-16)", "BIG5", "UTF-16LE", big5.data(), big5.size(),
        [&](char* out) {
            Big5ToUnicode(big5.c_str(), reinterpret_cast<char16_t*>(out));
            return SIZE_MAX;
        },
        unitRoom);

    // The paths over the same whole blocks, against the active one.
    std::vector<char16_t> expected(big5.size()), decoded(big5.size());
    const size_t units = DecodeWithPath(vantoul::ActiveDecoderPath(), big5, expected.data());
    for (const DecoderPath path : kPaths) {
        if (!vantoul::DecoderPathAvailable(path)) continue;
        const double seconds =
            MedianSeconds(repeats, [&] { DecodeWithPath(path, big5, decoded.data()); });
        same = same && std::equal(expected.begin(), expected.begin() + units, decoded.begin());
        PrintPath(name, "decoder", path, mb, seconds, compare.LastIconvMBps());
    }

    // UTF-16 and UTF-8 forms of the same text, from iconv.
    const std::vector<char16_t> utf16 = Utf16Of(big5);
    const std::optional<std::string> utf8 = Utf8Of(utf16);
    if (!utf8) return false;
    const size_t utf16Bytes = utf16.size() * sizeof(char16_t);

    // The string export, over the same text with its terminator.
    const std::u16string terminated(utf16.begin(), utf16.end());
    same = compare.Run(
               "UnicodeToBig5 (UTF-16 -> Big5)", "UTF-16LE", "BIG5", utf16.data(), utf16Bytes,
               [&](char* out) {
                   UnicodeToBig5(terminated.c_str(), out);
                   return std::strlen(out);
               },
               utf16Bytes + 1) &&
           same;
    // The encoder asks for two bytes of room a unit.
    same = compare.Run(
               "UTF-16 -> Big5 (stream encoder)", "UTF-16LE", "BIG5", utf16.data(), utf16Bytes,
               [&](char* out) {
                   return vantoul::EncodeBig5(utf16.data(), utf16.size(),
                                              reinterpret_cast<uint8_t*>(out))
                       .value_or(0);
               },
               utf16Bytes) &&
           same;
    same = ComparePaths(
               name, "encoder", mb, repeats, utf16Bytes, compare.LastIconvMBps(),
               [&](DecoderPath path, uint8_t* out) { return EncodeWithPath(path, utf16, out); }) &&
           same;
    same = compare.Run(
               "UTF-8 -> UTF-16 (strict)", "UTF-8", "UTF-16LE", utf8->data(), utf8->size(),
               [&](char* out) {
                   return vantoul::DecodeUtf8Strict(reinterpret_cast<const uint8_t*>(utf8->data()),
                                                    utf8->size(), reinterpret_cast<char16_t*>(out))
                              .value_or(0) *
                          sizeof(char16_t);
               },
               utf8->size() * sizeof(char16_t)) &&
           same;
    same =
        ComparePaths(name, "UTF-8 decoding", mb, repeats, utf8->size() * sizeof(char16_t),
                     compare.LastIconvMBps(),
                     [&](DecoderPath path, uint8_t* out) {
                         return DecodeUtf8WithPath(path, *utf8, reinterpret_cast<char16_t*>(out)) *
                                sizeof(char16_t);
                     }) &&
        same;
    // As the stream conversion does: the units encoded in their own storage.
    std::vector<char16_t> scratch(utf8->size());
    same = compare.Run(
               "UTF-8 -> Big5", "UTF-8", "BIG5", utf8->data(), utf8->size(),
               [&](char* out) {
                   const size_t n =
                       vantoul::DecodeUtf8Strict(reinterpret_cast<const uint8_t*>(utf8->data()),
                                                 utf8->size(), scratch.data())
                           .value_or(0);
                   auto* bytes = reinterpret_cast<uint8_t*>(scratch.data());
                   const size_t encoded = vantoul::EncodeBig5(scratch.data(), n, bytes).value_or(0);
                   std::memcpy(out, bytes, encoded);
                   return encoded;
               },
               utf8->size()) &&
           same;
    return same;
}

std::optional<DecoderPath> PathNamed(const char* name) {
    for (const DecoderPath path : kPaths) {
        if (std::strcmp(vantoul::DecoderPathName(path), name) == 0) return path;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--path") == 0) {
        const std::optional<DecoderPath> path = PathNamed(argv[2]);
        if (!path || !vantoul::DecoderPathAvailable(*path)) {
            std::fprintf(stderr, "no decoder path %s on this processor\n", argv[2]);
            return 2;
        }
        const size_t megabytes = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 4;
        const std::string conversion = argc > 5 ? argv[5] : "decode";
        const std::string big5 =
            GenerateBig5(megabytes << 20, std::strcmp(argv[3], "ascii") == 0 ? 9 : 1);
        std::vector<char16_t> out(big5.size());
        if (conversion == "decode") {
            std::printf("%zu units\ninput bytes: %zu\n", DecodeWithPath(*path, big5, out.data()),
                        big5.size());
            return 0;
        }
        const std::vector<char16_t> utf16 = Utf16Of(big5);
        if (conversion == "encode") {
            std::vector<uint8_t> bytes(utf16.size() * 2);
            std::printf("%zu bytes\ninput bytes: %zu\n", EncodeWithPath(*path, utf16, bytes.data()),
                        utf16.size() * 2);
            return 0;
        }
        const std::optional<std::string> utf8 = Utf8Of(utf16);
        if (conversion != "utf8" || !utf8) return 2;
        std::vector<char16_t> units(utf8->size());
        std::printf("%zu units\ninput bytes: %zu\n", DecodeUtf8WithPath(*path, *utf8, units.data()),
                    utf8->size());
        return 0;
    }
    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    std::printf("input: %zu MB of each text, median CPU time of %d runs; decoder path in use: %s\n",
                megabytes, repeats, vantoul::DecoderPathName(vantoul::ActiveDecoderPath()));
    const bool same = CompareAll("CJK-heavy", GenerateBig5(megabytes << 20, 1), repeats) &&
                      CompareAll("ASCII-heavy", GenerateBig5(megabytes << 20, 9), repeats);
    if (!same) {
        std::fprintf(stderr, "outputs differ\n");
        return 1;
    }
    return 0;
}
