// Times the capture times of the preview on the folders of photos named on
// the command line (tools/bench-capture.sh generates them): the first
// preview of ":taken(yyyyMMdd)_:num" (every file read, the cache empty)
// against a bare loop that opens each file and reads its first 64 KB; a
// preview after a rescan (the cache full); and a later keystroke with the
// token against the same keystroke without it. Best of several rounds for the
// first two, median for the keystrokes; milliseconds and ratios.
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "file_capture_times.h"
#include "preview_list.h"
#include "scan_directory.h"
#include "vector_file_list.h"

namespace {

using namespace norvalex;

double Median(const std::function<void()>& work, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) times.push_back(bench::Milliseconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What no reader can avoid: open each file, read its first 64 KB, close it.
std::size_t BareReads(const std::wstring& folder, const FileList& list) {
    std::vector<char> buffer(64 * 1024);
    std::size_t total = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::wstring path =
            folder + std::wstring(list.Entry(row).name.begin(), list.Entry(row).name.end());
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        DWORD read = 0;
        ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr);
        total += read;
        CloseHandle(file);
    }
    return total;
}

RuleSet TakenRules(std::u16string text) {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::Replace;
    rules.FilenameInput = std::move(text);
    return rules;
}

void Report(const char* what, double time, const char* against, double base) {
    std::printf("  %-44s %10.1f ms   %-36s %10.1f ms   ratio %.2f\n", what, time, against, base,
                time / base);
}

void BenchFolder(const std::wstring& folder) {
    const std::u16string folder16(folder.begin(), folder.end());
    VectorFileList current;
    VectorFileList preview;
    const OrderingOptions ordering;
    ScanDirectory(folder16, current, nullptr, ordering);
    std::printf("%ls: %d files\n", folder.c_str(), current.RowCount());
    const int rounds = current.RowCount() > 5000 ? 3 : 5;
    // Both sides read from the system's cache: one untimed pass first.
    BareReads(folder, current);

    const double bare = bench::BestMilliseconds([&] { BareReads(folder, current); }, rounds);
    const RuleSet taken = TakenRules(u":taken(yyyyMMdd)_:num");
    // A fresh scan and an empty cache each round: nothing is known yet.
    double first = 1e300;
    for (int round = 0; round < rounds; ++round) {
        ScanDirectory(folder16, current, nullptr, ordering);
        FileCaptureTimes captures;
        captures.SetFolder(folder16);
        first = std::min(first, bench::Milliseconds([&] {
                             NumberingState numbering = StartNumbering(taken);
                             BuildPreviewList(current, preview, taken, numbering, &captures);
                         }));
    }
    Report("first preview with :taken (cache empty)", first, "open + read 64 KB of each", bare);

    // A rescan of the same folder: the entries are new, the cache is full.
    FileCaptureTimes captures;
    captures.SetFolder(folder16);
    NumberingState numbering = StartNumbering(taken);
    BuildPreviewList(current, preview, taken, numbering, &captures);
    const double rescanned = bench::BestMilliseconds(
        [&] {
            ScanDirectory(folder16, current, nullptr, ordering);
            NumberingState again = StartNumbering(taken);
            BuildPreviewList(current, preview, taken, again, &captures);
        },
        rounds);
    const double scanOnly = bench::BestMilliseconds(
        [&] { ScanDirectory(folder16, current, nullptr, ordering); }, rounds);
    NumberingState warm = StartNumbering(taken);
    BuildPreviewList(current, preview, taken, warm, &captures);
    Report("rescan + preview with :taken (cache full)", rescanned, "rescan + bare reads",
           scanOnly + bare);

    // A keystroke: the rows stay, the rule text grows by one character.
    const RuleSet withToken = TakenRules(u":taken(yyyyMMdd)_:numx");
    const RuleSet without = TakenRules(u"_:numx");
    const double keyWith = Median(
        [&] {
            NumberingState n = StartNumbering(withToken);
            BuildPreviewList(current, preview, withToken, n, &captures);
        },
        9);
    const std::u16string sample = preview.Entry(0).name;
    const double keyWithout = Median(
        [&] {
            NumberingState n = StartNumbering(without);
            BuildPreviewList(current, preview, without, n, &captures);
        },
        9);
    Report("keystroke with :taken", keyWith, "the same keystroke without it", keyWithout);
    std::printf("  first new name: %ls; %zu capture times cached\n",
                std::wstring(sample.begin(), sample.end()).c_str(), captures.Cache().Count());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg.back() != L'\\') arg += L'\\';
        BenchFolder(arg);
    }
    CoUninitialize();
    return 0;
}
