// Computes the preview names of 100,000 realistic file names the way one
// rebuild of the preview list does. tools/bench-rules.sh runs it under
// callgrind, collecting only inside ComputeAllPreviews, and divides.
//
//   rules_bench plain|regex [count]
//     plain: filename pattern with tokens, extension lower case, case First,
//            numbering (Big5 and full-width corrections on, as by default)
//     regex: the same plus a regular-expression replace with two groups
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "preview_name.h"

namespace {

using namespace norvalex;

struct Entry {
    std::u16string name;
    bool isFolder;
};

// A small linear congruential generator: the same names on every run.
class NameSource {
public:
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }
    std::u16string Digits(int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(u'0' + Next(10)));
        return text;
    }

private:
    uint32_t state_ = 12345;
};

std::vector<Entry> MakeEntries(size_t count) {
    static const std::u16string kWords[] = {
        u"Holiday", u"beach",  u"Report",       u"final",        u"draft",     u"Trip",
        u"family",  u"Budget", u"\u65C5\u884C", u"\u7167\u7247", u"Caf\u00E9", u"notes"};
    static const std::u16string kExtensions[] = {u".JPG",  u".jpg", u".png", u".mp3",
                                                 u".docx", u".txt", u".PDF", u".mkv"};
    NameSource source;
    std::vector<Entry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto& word = kWords[source.Next(std::size(kWords))];
        const auto& extension = kExtensions[source.Next(std::size(kExtensions))];
        switch (source.Next(6)) {
            case 0:
                entries.push_back({u"IMG_" + source.Digits(4) + extension, false});
                break;
            case 1:
                entries.push_back({u"DSC" + source.Digits(5) + extension, false});
                break;
            case 2:
                entries.push_back({word + u" " + source.Digits(2) + extension, false});
                break;
            case 3:
                entries.push_back(
                    {word + u"-20" + source.Digits(2) + u"-" + source.Digits(2) + extension,
                     false});
                break;
            case 4:
                entries.push_back({word + u"_" + kWords[source.Next(std::size(kWords))] + u"_" +
                                       source.Digits(3) + extension,
                                   false});
                break;
            default:
                entries.push_back({word + u" " + source.Digits(4), true});
                break;
        }
    }
    return entries;
}

RuleSet BenchRules(bool withRegex) {
    RuleSet rules;
    rules.FilenameMode = FilenameModes::Replace;
    rules.FilenameInput = u"Trip_:title";
    rules.ExtensionMode = ExtensionModes::LowerCase;
    rules.CaseMode = CaseModes::First;
    rules.NumberEnable = true;
    rules.NumberWidth = 5;
    if (withRegex) {
        rules.ReplaceEnable = true;
        rules.RXEnable = true;
        rules.ReplaceFind = u"(\\w+)_(\\d+)";
        rules.ReplaceReplace = u"$2-$1";
    }
    return rules;
}

}  // namespace

// The measured part: one rebuild's worth of preview names.
extern "C" __attribute__((noinline)) size_t ComputeAllPreviews(const RuleSet* rules,
                                                               const Entry* entries, size_t count) {
    PreviewRules prepared(*rules);
    NumberingState numbering = StartNumbering(*rules);
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::u16string name =
            prepared.Compute(entries[i].name, entries[i].isFolder, numbering);
        total += name.size();
    }
    return total;
}

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "plain") != 0 && std::strcmp(argv[1], "regex") != 0)) {
        std::fprintf(stderr, "usage: %s plain|regex [count]\n", argv[0]);
        return 2;
    }
    const size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
    const RuleSet rules = BenchRules(std::strcmp(argv[1], "regex") == 0);
    const std::vector<Entry> entries = MakeEntries(count);
    const size_t total = ComputeAllPreviews(&rules, entries.data(), entries.size());
    std::printf("%zu names, %zu units of output\n", count, total);
    return 0;
}
