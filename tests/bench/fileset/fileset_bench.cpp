// Times the directory scan and the preview rebuild on the folders named on the
// command line (tools/bench-fileset.sh generates them), against the bare work
// they cannot avoid: a FindFirstFileExW loop over the same folder, and a loop
// of ComputePreviewName calls over the same names. Prints the best of several
// rounds of each, in milliseconds, and their ratios; and the part of the
// window's rebuild that marks conflicting names. With --tree (run by
// tools/bench-scan-tree.sh): the scan of a whole tree against a recursive
// FindFirstFileExW walk with the same icon queries, and the preview per row
// of the tree's rows against a flat folder's.
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "name_conflicts.h"
#include "preview_list.h"
#include "preview_name.h"
#include "preview_rebuild.h"
#include "scan_directory.h"
#include "shell_icons.h"
#include "vector_file_list.h"

namespace {

using namespace norvalex;

// The enumeration alone, with the same search options as the scan.
int BareEnumeration(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"*.*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// The scan's work with one shell query per entry instead of per extension.
int IconPerEntry(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"*.*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int sum = 0;
    do {
        sum += QueryShellIconIndex((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return sum;
}

// Every entry below `root`, depth first, each with the icon query the scan
// makes for it; no list, no order, no check for loops.
int BareWalk(const std::wstring& root) {
    ShellIconIndex icons;
    std::vector<std::wstring> waiting{root};
    int count = 0;
    std::wstring path;
    while (!waiting.empty()) {
        const std::wstring folder = std::move(waiting.back());
        waiting.pop_back();
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileExW((folder + L"*.*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            const wchar_t* name = found.cFileName;
            if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
            path = folder + name;
            icons.Lookup(path.c_str(), name, found.dwFileAttributes);
            ++count;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) waiting.push_back(path + L"\\");
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return count;
}

// A typical rule set: a new title with a number, lower-case extensions, one
// plain replacement, and the two normalisations (on by default).
RuleSet TypicalRules() {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::Replace;
    rules.FilenameInput = u"holiday_:title_";
    rules.ExtensionMode = ExtensionModes::LowerCase;
    rules.NumberEnable = true;
    rules.NumberWidth = 5;
    rules.ReplaceEnable = true;
    rules.ReplaceFind = u"IMG";
    rules.ReplaceReplace = u"img";
    return rules;
}

void Report(const char* what, double measured, const char* against, double bare) {
    std::printf("  %-34s %10.2f ms   %-30s %10.2f ms   ratio %.2f\n", what, measured, against, bare,
                measured / bare);
}

void BenchFolder(const std::wstring& folder, bool perEntryIcons) {
    const int rounds = 5;
    const OrderingOptions ordering{true, u"Folder"};
    const std::u16string folder16(folder.begin(), folder.end());
    VectorFileList current;
    int entries = 0;

    BareEnumeration(folder);  // warm the folder once
    const double bare = bench::BestMilliseconds([&] { entries = BareEnumeration(folder); }, rounds);
    const double scan = bench::BestMilliseconds(
        [&] { ScanDirectory(folder16, current, nullptr, ordering); }, rounds);
    const double sort = bench::BestMilliseconds([&] { current.SortRows(0, ordering); }, rounds);
    std::printf("%ls: %d entries (%d listed)\n", folder.c_str(), entries, current.RowCount());
    Report("ScanDirectory", scan, "bare FindFirstFileExW loop", bare);
    std::printf("  %-34s %10.2f ms   (part of the scan)\n", "  of which a re-sort by name", sort);
    if (perEntryIcons) {
        const double perEntry = bench::BestMilliseconds([&] { IconPerEntry(folder); }, 1);
        Report("enumeration + icon per entry", perEntry, "bare FindFirstFileExW loop", bare);
    }

    const RuleSet rules = TypicalRules();
    std::vector<std::u16string> results(static_cast<std::size_t>(current.RowCount()));
    const double bareNames = bench::BestMilliseconds(
        [&] {
            NumberingState numbering = StartNumbering(rules);
            for (int row = 0; row < current.RowCount(); ++row) {
                const CFileItem& entry = current.Entry(row);
                results[static_cast<std::size_t>(row)] =
                    ComputePreviewName(entry.name, entry.IsFolder(), rules, numbering);
            }
        },
        rounds);
    VectorFileList preview;
    const double build = bench::BestMilliseconds(
        [&] {
            NumberingState numbering = StartNumbering(rules);
            BuildPreviewList(current, preview, rules, numbering);
        },
        rounds);
    Report("BuildPreviewList", build, "bare ComputePreviewName loop", bareNames);
    // The window keeps one rebuild for all keystrokes. Its marks are the
    // key of each row, taken as the name is computed, and the search over
    // the keys when the last name is there. The keys are timed a few
    // hundred at a time, right after their names are computed, as the
    // rebuild takes them; the search is timed alone; what a rebuild costs
    // without marks is the difference.
    PreviewRebuild kept;
    const double rebuild = bench::BestMilliseconds(
        [&] {
            NumberingState numbering = StartNumbering(rules);
            kept.Start(current, preview, rules, numbering);
            kept.Complete();
        },
        rounds);
    PreviewRules compiled(rules);
    std::vector<RowNameKey> keys(results.size());
    double keysTime = 1e300;
    for (int round = 0; round < rounds; ++round) {
        NumberingState numbering = StartNumbering(rules);
        double total = 0;
        constexpr int kBatch = 256;
        for (int first = 0; first < current.RowCount(); first += kBatch) {
            const int end = std::min(current.RowCount(), first + kBatch);
            for (int row = first; row < end; ++row) {
                const CFileItem& entry = current.Entry(row);
                results[static_cast<std::size_t>(row)] =
                    compiled.Compute(entry.name, entry.IsFolder(), numbering);
            }
            total += bench::BestMilliseconds(
                [&] {
                    for (int row = first; row < end; ++row) {
                        const std::size_t index = static_cast<std::size_t>(row);
                        keys[index] = KeyOfRow(current.Entry(row).name, results[index], true);
                    }
                },
                1);
        }
        keysTime = std::min(keysTime, total);
    }
    std::size_t marked = 0;
    const double search = bench::BestMilliseconds(
        [&] {
            const std::vector<NameConflict> conflicts =
                FindNameConflicts(keys, [&](std::size_t row) -> std::u16string_view {
                    const int index = static_cast<int>(row);
                    return HeldName(keys[row], current.Entry(index).name,
                                    preview.Entry(index).name);
                });
            marked = 0;
            for (int row = 0; row < preview.RowCount(); ++row) {
                const NameConflict conflict = conflicts[static_cast<std::size_t>(row)];
                if (conflict != NameConflict::None) {
                    preview.Entry(row).conflict = conflict;
                    ++marked;
                }
            }
        },
        rounds);
    const double marks = keysTime + search;
    Report("rebuild as the window runs it", rebuild, "the same without marks", rebuild - marks);
    std::printf("  %-34s %10.2f ms   (keys %.2f ms, search %.2f ms; %zu rows marked)\n",
                "  of which the marks", marks, keysTime, search, marked);
    const bool same =
        preview.RowCount() == current.RowCount() &&
        (current.RowCount() == 0 || preview.Entry(current.RowCount() - 1).name == results.back());
    std::printf("  preview names %s the bare loop's\n", same ? "match" : "DIFFER FROM");
}

double PreviewPerRow(const VectorFileList& current, const RuleSet& rules, int rounds) {
    VectorFileList preview;
    const double total = bench::BestMilliseconds(
        [&] {
            NumberingState numbering = StartNumbering(rules);
            BuildPreviewList(current, preview, rules, numbering, nullptr, u"photos");
        },
        rounds);
    return total / std::max(1, current.RowCount());
}

// The scan of the tree below `tree` against the bare walk, and the preview
// per row of its rows against that of the folder `flat`.
void BenchTree(const std::wstring& tree, const std::wstring& flat) {
    const int rounds = 5;
    const OrderingOptions ordering{true, u"Folder"};
    int entries = 0;
    BareWalk(tree);  // warm the folders once
    const double bare = bench::BestMilliseconds([&] { entries = BareWalk(tree); }, rounds);
    ScanFilter everything;
    everything.subFolders = true;
    VectorFileList current;
    const double scan = bench::BestMilliseconds(
        [&] {
            ScanDirectory(std::u16string(tree.begin(), tree.end()), current, &everything, ordering);
        },
        rounds);
    const double sort = bench::BestMilliseconds([&] { current.SortRows(0, ordering); }, rounds);
    std::printf("%ls: %d entries (%d listed)\n", tree.c_str(), entries, current.RowCount());
    Report("ScanDirectory, sub-folders", scan, "bare recursive walk + icons", bare);
    std::printf("  %-34s %10.2f ms   (part of the scan)\n", "  of which the tree's sort", sort);

    VectorFileList flatRows;
    ScanDirectory(std::u16string(flat.begin(), flat.end()), flatRows, nullptr, ordering);
    const RuleSet rules = TypicalRules();
    const double treeRow = PreviewPerRow(current, rules, rounds);
    const double flatRow = PreviewPerRow(flatRows, rules, rounds);
    std::printf(
        "  preview per row: tree %.3f us (%d rows), flat folder %.3f us (%d rows), ratio %.2f\n",
        1000.0 * treeRow, current.RowCount(), 1000.0 * flatRow, flatRows.RowCount(),
        treeRow / flatRow);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool perEntryIcons = false;
    // --tree TREE FLAT: the scan of a whole tree and the preview of its rows.
    if (argc == 4 && std::wstring(argv[1]) == L"--tree") {
        BenchTree(argv[2], argv[3]);
        CoUninitialize();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--icon-per-entry") {
            perEntryIcons = true;
            continue;
        }
        if (arg.back() != L'\\') arg += L'\\';
        BenchFolder(arg, perEntryIcons);
    }
    CoUninitialize();
    return 0;
}
