// The parts of vantoul names on their own: what a name becomes, how a name
// is shown, the plan's marks and order, the journal's text, and the
// command line's forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "name_fix.h"
#include "name_plan.h"
#include "names_journal.h"
#include "shown_name.h"

namespace {

using namespace vantoul_command;

// Only Big5 and Repaired results carry a new name, so fixed is compared just for those kinds. A
// name counts as Unknown when it is neither UTF-8 nor Big5-UAO as a whole.
TEST(NameFix, WhatEachNameBecomes) {
    struct Case {
        std::string name;
        NameKind kind;
        std::string fixed;
    };
    // The last case starts with valid UTF-8, but its lone lead byte at the end makes the entire
    // name Unknown. No part of a name is fixed on its own.
    const Case cases[] = {
        {"plain.txt", NameKind::Unchanged, ""},
        {"\xE4\xB8\xAD.txt", NameKind::Unchanged, ""},  // 中.txt
        {"\xA4\xA4.txt", NameKind::Big5, "\xE4\xB8\xAD.txt"},
        {"\xC6\xE8\x81\x40", NameKind::Big5, "\xE3\x81\x82\xE4\xB8\x97"},  // UAO: あ丗
        {"\xF9\xFE", NameKind::Big5, "\xE2\x96\x93"},
        {"\xEF\x9B\xB8.txt", NameKind::Repaired, "\xE3\x81\x82.txt"},  // U+F6F8
        {"\xC2\xA2", NameKind::Repaired, "\xEF\xBF\xA0"},              // U+00A2 -> U+FFE0
        {"caf\xE9.txt", NameKind::Unknown, ""},                        // Latin-1: E9 then '.'
        {"\xA4", NameKind::Unknown, ""},                               // a lead byte at the end
        {"\xA1\x80", NameKind::Unknown, ""},                           // a code without a character
        {"\x80\x41", NameKind::Unknown, ""},                           // 80 leads nothing
        {"\xC3\xA9\xA4", NameKind::Unknown, ""},                       // UTF-8 é, then a lone lead
    };
    for (const Case& c : cases) {
        const NameFix fix = FixName(c.name);
        EXPECT_EQ(fix.kind, c.kind) << ShownName(c.name);
        if (c.kind == NameKind::Big5 || c.kind == NameKind::Repaired) {
            EXPECT_EQ(fix.name, c.fixed) << ShownName(c.name);
        }
    }
}

// Printable UTF-8 passes through unchanged, and every other byte is written as \x with two
// upper-case hex digits. The backslash is escaped too, so a shown name cannot be mistaken for an
// escape. Controls, encoded surrogates, out-of-range sequences and cut-short sequences are escaped
// byte by byte.
TEST(ShownName, EscapesWhatIsNotPrintableUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain.txt", "plain.txt"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"\xA4\xA4", "\\xA4\\xA4"},
        {"a\\b", "a\\x5Cb"},
        {"tab\there", "tab\\x09here"},
        {"\x7F", "\\x7F"},
        {"\xC2\x9B[31m", "\\xC2\\x9B[31m"},  // a C1 control
        {"\xC2\xA2", "\xC2\xA2"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // an encoded surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xE4\xB8", "\\xE4\\xB8"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ShownName(name), shown);
}

// The plan leaves out names that need nothing: "ok" (inode 8) and the name that is already UTF-8
// (inode 3) are absent. Entry 2 would take entry 3's name, so it is marked Exists. Entries 4 and 5
// would share one new name, so both are marked. The 181-byte result fits and the 300-byte result
// is TooLong, so the length limit lies between them.
TEST(NamePlan, MarksAndOrder) {
    const std::vector<NameEntry> entries = {
        {".", "\xA4\xA4", 1, 1, true},                       // 中: folder
        {"\xA4\xA4", "\xA4\x40", 1, 2, false},               // 中/一
        {"\xA4\xA4", "\xE4\xB8\x80", 1, 3, false},           // 中/一 exists
        {".", "\xC6\xE8", 1, 4, false},                      // あ
        {".", "\xEF\x9B\xB8", 1, 5, false},                  // あ too
        {".", std::string(120, '\xA4') + "x", 1, 6, false},  // 60 x 3 + 1 bytes: fits
        {".", std::string(200, '\xA4'), 1, 7, false},        // 100 x 3 bytes: too long
        {".", "ok", 1, 8, false},
        {".", "\xFF", 1, 9, false},
    };
    const std::vector<PlannedRename> plan = PlanRenames(entries);
    std::vector<std::pair<uint64_t, Mark>> got;
    for (const PlannedRename& rename : plan) got.push_back({rename.entry.inode, rename.mark});
    // Entry 2 sits inside folder 1, so it comes first. Apart from that ordering, the plan keeps
    // the order of the entries.
    const std::vector<std::pair<uint64_t, Mark>> expected = {
        {2, Mark::Exists},  // deepest first
        {1, Mark::None},   {4, Mark::SameNewName}, {5, Mark::SameNewName},
        {6, Mark::None},   {7, Mark::TooLong},     {9, Mark::Unknown},
    };
    EXPECT_EQ(got, expected);
}

// FormatJournal writes a version line, the root, one rename line for each entry and an "end" line
// with the count. Spaces, '%', controls and bytes above 0x7F become %HH in upper-case hex, while
// printable ASCII such as '@' stays plain. ParseJournal must give back an equal Journal, even for
// a journal with no entries.
TEST(NamesJournal, WritesAndReadsAnyBytes) {
    const Journal journal = {"/home/a b/%x",
                             {{64768, 12345, ".", "\xA4\xA4", "\xE4\xB8\xAD"},
                              {1, 0, "d/\xA4\x40 e", "%\n\x7F", "new name"}}};
    const std::string text = FormatJournal(journal);
    EXPECT_EQ(text,
              "vantoul-names-journal 1\n"
              "root /home/a%20b/%25x\n"
              "rename 64768 12345 . %A4%A4 %E4%B8%AD\n"
              "rename 1 0 d/%A4@%20e %25%0A%7F new%20name\n"
              "end 2\n");
    EXPECT_EQ(ParseJournal(text), journal);
    EXPECT_EQ(ParseJournal(FormatJournal({"/", {}})), (Journal{"/", {}}));
}

// ParseJournal accepts only text exactly as FormatJournal would write it. It refuses a missing or
// mismatched end, text after the end, another version or a relative root. It also refuses a wrong
// field count, numbers that are not decimal or exceed 64 bits (2^64 is one past the limit), folder
// paths that leave the root or have empty parts, and names with '/' or NUL or that are ".".
// Escapes of plain bytes, short or lower-case hex, tabs and double spaces are refused as well.
TEST(NamesJournal, RefusesWhatIsNotAWholeJournal) {
    const std::string head = "vantoul-names-journal 1\nroot /r\n";
    const std::string good = "rename 1 2 . a b\n";
    const std::string bad[] = {
        "",
        head,                     // no end: cut short
        head + good + "end 1",    // last line cut short
        head + good + "end 2\n",  // wrong count
        head + good + "end 01\n",
        head + good + "end 1\nmore\n",
        "vantoul-names-journal 2\nroot /r\nend 0\n",  // another format
        "vantoul-names-journal 1\nroot r\nend 0\n",   // a relative root
        "vantoul-names-journal 1\nroot /r%00\nend 0\n",
        head + "rename 1 2 . a\nend 1\n",  // a field missing
        head + "rename 1 2 . a b c\nend 1\n",
        head + "rename x 2 . a b\nend 1\n",
        head + "rename -1 2 . a b\nend 1\n",
        head + "rename 1 18446744073709551616 . a b\nend 1\n",
        head + "rename 1 2 .. a b\nend 1\n",  // outside the root
        head + "rename 1 2 d/../e a b\nend 1\n",
        head + "rename 1 2 /d a b\nend 1\n",
        head + "rename 1 2 d//e a b\nend 1\n",
        head + "rename 1 2 . a%2Fb c\nend 1\n",  // a '/' in a name
        head + "rename 1 2 . . b\nend 1\n",
        head + "rename 1 2 . a %00\nend 1\n",
        head + "rename 1 2 . a%41 b\nend 1\n",  // not as written: A is plain
        head + "rename 1 2 . a%4 b\nend 1\n",
        head + "rename 1 2 . a%e4 b\nend 1\n",  // lower-case hex
        head + "rename 1 2 . a\tb c\nend 1\n",
        head + "rename 1 2 . a  b\nend 1\n",
    };
    for (const std::string& text : bad) EXPECT_FALSE(ParseJournal(text)) << text;
    EXPECT_TRUE(ParseJournal(head + good + "end 1\n"));
}

// Each OptionForm gives a long name, a short letter and whether the option takes a value.
TEST(CommandLine, OptionForms) {
    static constexpr OptionForm kOptions[] = {{"from", 'f', true}, {"discard", 'c', false}};
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string from;
        bool discard;
        std::vector<std::string> operands;
    };
    // A short option's value may be joined to it, as in -fa, and --from=a=b splits at the first
    // '='. A value may begin with '-', the last of two --from options wins, and "--" turns the
    // rest into operands. A flag given a value, an abbreviated long name and an unknown letter are
    // all refused.
    const Case cases[] = {
        {{"-f", "a", "x"}, true, "a", false, {"x"}},
        {{"-fa", "-c", "-"}, true, "a", true, {"-"}},
        {{"--from=a=b"}, true, "a=b", false, {}},
        {{"--from", "-c"}, true, "-c", false, {}},
        {{"-f", "a", "--from", "b"}, true, "b", false, {}},
        {{"--", "-c", "--from"}, true, "", false, {"-c", "--from"}},
        {{"-f"}, false, "", false, {}},
        {{"-cx"}, false, "", false, {}},
        {{"--discard=1"}, false, "", false, {}},
        {{"--fro", "a"}, false, "", false, {}},
        {{"-x"}, false, "", false, {}},
    };
    // On failure ParseArgs returns no value and must leave a message in error. The other fields
    // are checked only for runs that succeed.
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ParsedArgs> parsed = ParseArgs(c.args, kOptions, error);
        ASSERT_EQ(parsed.has_value(), c.ok) << testing::PrintToString(c.args);
        if (!parsed) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(parsed->Value("from").value_or(""), c.from);
        EXPECT_EQ(parsed->Has("discard"), c.discard);
        EXPECT_EQ(parsed->operands, c.operands);
    }
}

}  // namespace
