/*
 * Runs ComputePreviewName and PreviewRules::Compute on RuleSet values built by small helpers, each
 * setting one group of fields. As the cases show, a name goes through normalisation (Big5 fix,
 * then full-width to half-width, both on by default), then the filename, extension and case steps,
 * numbering, and find-and-replace last. A NumberingState from StartNumbering is shared by every
 * computation of one list and advances once per entry, even with numbering off. Tokens such as
 * :name, :title, :ext and :num in rule texts expand from the entry being computed.
 */
#include "preview_name.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace norvalex {
namespace {

using FM = FilenameModes;
using EM = ExtensionModes;
using CM = CaseModes;

// A folder is never split at its dots, so it has no extension for the steps or the :ext token.
struct Entry {
    std::u16string name;
    bool isFolder = false;
};

struct PreviewCase {
    const char* what;
    RuleSet rules;
    Entry entry;
    std::u16string expected;
};

// A fresh numbering state per call, so every single preview gets the first number, 01 with the
// default start and width.
std::u16string Preview(const RuleSet& rules, const Entry& entry) {
    NumberingState numbering = StartNumbering(rules);
    return ComputePreviewName(entry.name, entry.isFolder, rules, numbering);
}

void ExpectPreviews(const std::vector<PreviewCase>& cases) {
    for (const PreviewCase& c : cases) {
        EXPECT_EQ(Preview(c.rules, c.entry), c.expected)
            << c.what << ": " << testing::PrintToString(c.entry.name);
    }
}

// The helpers leave every other field at its default; Numbered, Find and Normalising take an
// existing set so they stack, as in Numbered(Filename(...)).
RuleSet Filename(int32_t mode, std::u16string input) {
    RuleSet rules;
    rules.FilenameMode = mode;
    rules.FilenameInput = std::move(input);
    return rules;
}

RuleSet Extension(int32_t mode, std::u16string input = {}) {
    RuleSet rules;
    rules.ExtensionMode = mode;
    rules.ExtensionInput = std::move(input);
    return rules;
}

RuleSet Case(int32_t mode) {
    RuleSet rules;
    rules.CaseMode = mode;
    return rules;
}

RuleSet Numbered(RuleSet rules = {}) {
    rules.NumberEnable = true;
    return rules;
}

RuleSet Find(std::u16string find, std::u16string replacement, bool regex, bool matchCase,
             RuleSet rules = {}) {
    rules.ReplaceEnable = true;
    rules.RXEnable = regex;
    rules.ReplaceMatchCase = matchCase;
    rules.ReplaceFind = std::move(find);
    rules.ReplaceReplace = std::move(replacement);
    return rules;
}

RuleSet Normalising(bool big5Fix, bool full2Half, RuleSet rules = {}) {
    rules.Big5Fix = big5Fix;
    rules.Full2Half = full2Half;
    return rules;
}

// Default rules change nothing in plain ASCII names, files or folders, and the empty name stays
// empty.
TEST(ComputePreviewName, DefaultRulesKeepTheName) {
    ExpectPreviews({
        {"defaults", {}, {u"Report 1.TXT"}, u"Report 1.TXT"},
        {"defaults", {}, {u"dir.d", true}, u"dir.d"},
        {"empty", {}, {u""}, u""},
    });
}

// Replace keeps everything from the last dot, so an empty text leaves ".txt" for a file but
// nothing for a folder. InsertAfter puts its text before that dot, and ".htaccess" has an empty
// title. :num gives 01 with numbering off, and a mode value that is no filename mode does nothing.
TEST(ComputePreviewName, FilenameStep) {
    ExpectPreviews({
        {"replace", Filename(FM::Replace, u"2024_:title"), {u"report.txt"}, u"2024_report.txt"},
        {"replace empty", Filename(FM::Replace, u""), {u"report.txt"}, u".txt"},
        {"replace folder", Filename(FM::Replace, u""), {u"report.txt", true}, u""},
        {"replace no dot", Filename(FM::Replace, u"x"), {u"README"}, u"x"},
        {"replace last dot", Filename(FM::Replace, u"x"), {u"a.b.c"}, u"x.c"},
        {"insert before", Filename(FM::InsertBefore, u"new_"), {u"a.txt"}, u"new_a.txt"},
        {"insert before folder", Filename(FM::InsertBefore, u"_"), {u"a.b", true}, u"_a.b"},
        {"insert after", Filename(FM::InsertAfter, u"X"), {u"a.b.c"}, u"a.bX.c"},
        {"insert after folder",
         Filename(FM::InsertAfter, u"_old"),
         {u"photos.2020", true},
         u"photos.2020_old"},
        {"insert after no dot", Filename(FM::InsertAfter, u"_v2"), {u"README"}, u"README_v2"},
        {"insert after dot first", Filename(FM::InsertAfter, u"x"), {u".htaccess"}, u"x.htaccess"},
        {"tokens", Filename(FM::Replace, u"[:name|:title|:ext]"), {u"a.b.c"}, u"[a.b.c|a.b|c].c"},
        {"folder tokens",
         Filename(FM::Replace, u"[:name|:title|:ext]"),
         {u"a.b", true},
         u"[a.b|a.b|]"},
        {":name twice the extension",
         Filename(FM::Replace, u":num_:name"),
         {u"a.txt"},
         u"01_a.txt.txt"},
        {"unknown mode", Filename(999, u"zz"), {u"a.txt"}, u"a.txt"},
        {"mode of another group", Filename(EM::Replace, u"zz"), {u"a.txt"}, u"a.txt"},
    });
}

// The extension step splits the name the filename step made: "README" replaced by "notes.TXT" gets
// the extension "TXT", lowered to "txt". Only ASCII letters change case, an empty Replace text
// leaves the dot, and names without a dot, and folders, stay as they are.
TEST(ComputePreviewName, ExtensionStep) {
    RuleSet upperAfterInsert = Extension(EM::UpperCase);
    upperAfterInsert.FilenameMode = FM::InsertAfter;
    upperAfterInsert.FilenameInput = u".bak";
    RuleSet lowerAfterReplace = Extension(EM::LowerCase);
    lowerAfterReplace.FilenameMode = FM::Replace;
    lowerAfterReplace.FilenameInput = u"notes.TXT";
    ExpectPreviews({
        {"lower", Extension(EM::LowerCase), {u"IMG.JPG"}, u"IMG.jpg"},
        {"upper", Extension(EM::UpperCase), {u"img.jpg"}, u"img.JPG"},
        {"upper ascii only", Extension(EM::UpperCase), {u"a.\u00e9t\u00e9"}, u"a.\u00e9T\u00e9"},
        {"replace", Extension(EM::Replace, u"png"), {u"a.jpg"}, u"a.png"},
        {"replace empty", Extension(EM::Replace, u""), {u"a.jpg"}, u"a."},
        {"replace tokens", Extension(EM::Replace, u":ext.bak"), {u"a.jpg"}, u"a.jpg.bak"},
        {"replace last dot", Extension(EM::Replace, u"x"), {u"a.b.c"}, u"a.b.x"},
        {"no dot", Extension(EM::Replace, u"x"), {u"README"}, u"README"},
        {"folder", Extension(EM::UpperCase), {u"a.jpg", true}, u"a.jpg"},
        {"folder replace", Extension(EM::Replace, u"x"), {u"a.jpg", true}, u"a.jpg"},
        {"splits the new name", lowerAfterReplace, {u"README"}, u"notes.txt"},
        {"after insert", upperAfterInsert, {u"a.txt"}, u"a.bak.TXT"},
        {"unknown mode", Extension(1013, u"x"), {u"a.jpg"}, u"a.jpg"},
    });
}

// Case modes touch the title only, and a folder's whole name is its title. First upper-cases the
// first unit only if it is an ASCII letter and lowers the rest, so "1ABC" gives "1abc" and an
// accented first letter stays small.
TEST(ComputePreviewName, CaseStep) {
    RuleSet upperWithExtension = Case(CM::Upper);
    upperWithExtension.ExtensionMode = EM::Replace;
    upperWithExtension.ExtensionInput = u"Yz";
    ExpectPreviews({
        {"lower", Case(CM::Lower), {u"ABC.TXT"}, u"abc.TXT"},
        {"upper", Case(CM::Upper), {u"abc.txt"}, u"ABC.txt"},
        {"upper ascii only", Case(CM::Upper), {u"\u00e9t\u00e9.txt"}, u"\u00e9T\u00e9.txt"},
        {"first", Case(CM::First), {u"hELLO wORLD.TXT"}, u"Hello world.TXT"},
        {"first non-letter", Case(CM::First), {u"1ABC.x"}, u"1abc.x"},
        {"first empty title", Case(CM::First), {u".htaccess"}, u".htaccess"},
        {"first accented", Case(CM::First), {u"\u00e9COLE"}, u"\u00e9cole"},
        {"folder upper", Case(CM::Upper), {u"photos.2020", true}, u"PHOTOS.2020"},
        {"folder first", Case(CM::First), {u"hello.WORLD", true}, u"Hello.world"},
        {"extension untouched", upperWithExtension, {u"ab.x"}, u"AB.Yz"},
        {"unknown mode", Case(1016), {u"abc.TXT"}, u"abc.TXT"},
    });
}

// The number goes at the end of the title, before the last dot, except under InsertBefore, where
// it goes in front, ahead of the inserted text. Start 7 at width 4 gives "0007".
TEST(ComputePreviewName, NumberStep) {
    RuleSet before = Numbered(Filename(FM::InsertBefore, u"x_"));
    RuleSet wide = Numbered();
    wide.NumberStart = 7;
    wide.NumberWidth = 4;
    ExpectPreviews({
        {"end of title", Numbered(), {u"a.txt"}, u"a01.txt"},
        {"no dot", Numbered(), {u"README"}, u"README01"},
        {"folder", Numbered(), {u"a.b", true}, u"a.b01"},
        {"dot first", Numbered(), {u".htaccess"}, u"01.htaccess"},
        {"insert before", before, {u"a.txt"}, u"01x_a.txt"},
        {"insert before folder", before, {u"a.b", true}, u"01x_a.b"},
        {"after replace", Numbered(Filename(FM::Replace, u"img")), {u"a.jpg"}, u"img01.jpg"},
        {"width", wide, {u"a.txt"}, u"a0007.txt"},
    });
}

// Computes a whole list the way a rebuild does: one numbering state, one
// prepared rule set, entries in order.
std::vector<std::u16string> Rebuild(const RuleSet& rules, const std::vector<Entry>& entries) {
    // One state for the whole list, so the number moves on from entry to entry instead of
    // restarting.
    NumberingState numbering = StartNumbering(rules);
    // Prepared once from the rules and reused for every entry of the list.
    PreviewRules previewRules(rules);
    std::vector<std::u16string> names;
    for (const Entry& entry : entries) {
        names.push_back(previewRules.Compute(entry.name, entry.isFolder, numbering));
    }
    return names;
}

// Start -2, step 1, width 2 gives -2, -1, 00, because the minus sign takes one place of the width.
// From INT32_MAX the next number wraps to INT32_MIN.
TEST(ComputePreviewName, NumbersFollowTheOrderOfComputation) {
    struct Case {
        int32_t start, diff, width;
        bool enable;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {9, 1, 3, true, {u"x009", u"x010", u"x011"}},
        {-2, 1, 2, true, {u"x-2", u"x-1", u"x00"}},
        {3, -5, 2, true, {u"x03", u"x-2", u"x-7"}},
        {1, 0, 1, true, {u"x1", u"x1", u"x1"}},
        {INT32_MAX, 1, 1, true, {u"x2147483647", u"x-2147483648", u"x-2147483647"}},
        // Numbers advance even with numbering off, so ":num" counts entries.
        {1, 1, 2, false, {u"x", u"x", u"x"}},
    };
    for (const Case& c : cases) {
        RuleSet rules;
        rules.NumberEnable = c.enable;
        rules.NumberStart = c.start;
        rules.NumberDiff = c.diff;
        rules.NumberWidth = c.width;
        EXPECT_EQ(Rebuild(rules, {{u"x"}, {u"x"}, {u"x"}}), c.expected) << c.start;
    }
    // :num alone replaces the title and keeps each file's last extension: the folder "b" gets
    // none, and "c.d.e" keeps only "e".
    RuleSet tokens = Filename(FM::Replace, u":num");
    EXPECT_EQ(Rebuild(tokens, {{u"a.txt"}, {u"b", true}, {u"c.d.e"}}),
              (std::vector<std::u16string>{u"01.txt", u"02", u"03.e"}));
}

// Start 1 by default and step 10: one file and one folder leave numberNext at 21, with numbering
// itself off. The default width reads back as 2.
TEST(ComputePreviewName, NumberingStateAdvancesOncePerEntry) {
    RuleSet rules;
    rules.NumberDiff = 10;
    NumberingState numbering = StartNumbering(rules);
    ComputePreviewName(u"a", false, rules, numbering);
    ComputePreviewName(u"b", true, rules, numbering);
    EXPECT_EQ(numbering.numberNext, 21);
    EXPECT_EQ(numbering.numberStep, 10);
    EXPECT_EQ(numbering.numberWidth, 2);
}

TEST(ComputePreviewName, Normalisation) {
    ExpectPreviews({
        {"full2half", {}, {u"\uFF29\uFF2D\uFF27\uFF3F\uFF10\uFF10\uFF11.jpg"}, u"IMG_001.jpg"},
        {"ideographic space", {}, {u"a\u3000b"}, u"a b"},
        {"half-width kana stays",
         {},
         {u"\uFF76\uFF80\uFF76\uFF85\uFFE5"},
         u"\uFF76\uFF80\uFF76\uFF85\uFFE5"},
        {"both", {}, {u"\u301C"}, u"~"},
        {"big5fix alone", Normalising(true, false), {u"\u301C"}, u"\uFF5E"},
        {"full2half alone", Normalising(false, true), {u"\u301C\uFF21"}, u"\u301CA"},
        {"big5fix", {}, {u"\uE024\uF6F8.txt"}, u"\u7232\u3042.txt"},
        {"both off", Normalising(false, false), {u"\uE024\uFF21\u3000"}, u"\uE024\uFF21\u3000"},
        {"tokens before normalising",
         Filename(FM::Replace, u":title"),
         {u"\uFF21\uFF22.txt"},
         u"\uFF21\uFF22.txt"},
        {"no change normalises", {}, {u"\uFF21\uFF22.txt"}, u"AB.txt"},
        {"dots of the current name", Filename(FM::InsertAfter, u"Z"), {u"x\uFF0Ey"}, u"x.yZ"},
        {"extension of the normalised name", Extension(EM::UpperCase), {u"x\uFF0Ey"}, u"x.Y"},
        {"numbering on the normalised name", Numbered(), {u"x\uFF0Ey"}, u"x01.y"},
        // The rule texts come after the normalisation and keep their characters.
        {"replace text kept",
         Filename(FM::Replace, u"\uFF21\uE024"),
         {u"\uFF22.\uFF23"},
         u"\uFF21\uE024.C"},
        {"insert before text kept", Filename(FM::InsertBefore, u"\uFF21"), {u"\uFF22"}, u"\uFF21B"},
        {"insert after text kept",
         Filename(FM::InsertAfter, u"\uFF21"),
         {u"\uFF22.\uFF23"},
         u"B\uFF21.C"},
        {"extension text kept", Extension(EM::Replace, u"\u3000"), {u"\u3000.txt"}, u" .\u3000"},
    });
}

// Find works on the whole name, extension included. Tokens in both texts expand before matching
// and go in unescaped. A literal empty find changes nothing, but a regex find that expands to
// empty matches at every position. A pattern that fails to compile or runs away, or a regex find
// on an unpaired surrogate, leaves the name as the earlier steps made it. Plain mode still
// replaces beside the surrogate.
TEST(ComputePreviewName, FindAndReplaceStep) {
    // "(" cannot compile, so the result is the Replace step's "x.txt".
    RuleSet badAfterReplace = Find(u"(", u"y", true, false, Filename(FM::Replace, u"x"));
    RuleSet disabled = Find(u"a", u"b", false, false);
    disabled.ReplaceEnable = false;
    RuleSet numberedFind = Find(u":num", u"#", false, true, Numbered());
    // In "after numbering" the name is first "a0101.txt", and :num expands to "01", so both pairs
    // are replaced.
    ExpectPreviews({
        {"no case", Find(u"jpg", u"jpeg", false, false), {u"Photo.JPG"}, u"Photo.jpeg"},
        {"no case pairs", Find(u"aa", u"b", false, false), {u"aAaA"}, u"bb"},
        {"match case", Find(u"aA", u"b", false, true), {u"aAaA"}, u"bb"},
        {"match case misses", Find(u"jpg", u"x", false, true), {u"a.JPG"}, u"a.JPG"},
        {"regex",
         Find(u"(\\d+)-(\\d+)", u"$2-$1", true, false),
         {u"img12-34.png"},
         u"img34-12.png"},
        {"regex caseless", Find(u"abc", u"x", true, false), {u"ABC.txt"}, u"x.txt"},
        {"regex case", Find(u"abc", u"x", true, true), {u"ABC.txt"}, u"ABC.txt"},
        {"whole name", Find(u"txt", u"md", false, false), {u"txt.txt"}, u"md.md"},
        {"disabled", disabled, {u"a"}, u"a"},
        {"empty find", Find(u"", u"x", true, false), {u"ab"}, u"ab"},
        {"empty :ext plain", Find(u":ext", u"-", false, false), {u"README"}, u"README"},
        {"empty :ext exact", Find(u":ext", u"-", false, true), {u"README"}, u"README"},
        {"empty :ext regex", Find(u":ext", u"-", true, false), {u"README"}, u"-R-E-A-D-M-E"},
        {"token in find", Find(u":ext", u"[:title]", false, false), {u"a.b"}, u"a.[a]"},
        // Token values go into the pattern unescaped: "a+b" is a pattern here.
        {"unescaped token", Find(u":title", u"Z", true, false), {u"a+b.txt"}, u"a+b.txt"},
        {"unescaped token matches", Find(u":title", u"Z", true, false), {u"a+b.aab"}, u"a+b.Z"},
        // So does the replacement: the title "a$1" brings a group reference.
        {"token in regex replacement",
         Find(u"(a)", u"[:title]", true, false),
         {u"a$1.txt"},
         u"[aa]$1.txt"},
        {"bad pattern keeps earlier steps", badAfterReplace, {u"a.txt"}, u"x.txt"},
        {"after numbering", numberedFind, {u"a01.txt"}, u"a##.txt"},
        {"runaway pattern",
         Find(u"(a+)+$", u"x", true, false),
         {std::u16string(60, u'a') + u"!"},
         std::u16string(60, u'a') + u"!"},
        {"surrogate subject", Find(u"a", u"b", true, false), {u"a\xD800"}, u"a\xD800"},
        {"surrogate plain", Find(u"a", u"b", false, false), {u"a\xD800"}, u"b\xD800"},
    });
}

// The pattern is rebuilt from each entry's title. "^a$" misses "a.txt" because the whole name is
// searched. "(" fails for "(.x" without stopping later entries. The folder title "c.d" matches
// itself, its dot matching any unit. $& puts the whole match into the replacement.
TEST(PreviewRules, ATokenPatternIsCompiledPerEntry) {
    const RuleSet rules = Find(u"^:title$", u"<$&>", true, true);
    EXPECT_EQ(Rebuild(rules, {{u"a.txt"}, {u"b"}, {u"(.x"}, {u"c.d", true}}),
              (std::vector<std::u16string>{u"a.txt", u"<b>", u"(.x", u"<c.d>"}));
}

TEST(PreviewRules, ARuleSetForAWholeRebuild) {
    RuleSet rules = Numbered(Filename(FM::Replace, u"Holiday :title"));
    rules.ExtensionMode = EM::LowerCase;
    rules.CaseMode = CM::First;
    rules.NumberStart = 98;
    rules.NumberWidth = 3;
    // "IMG 1.JPG": Replace gives "Holiday IMG 1.JPG", the extension becomes "jpg", and First gives
    // "Holiday img 1". Number 098 makes "Holiday img 1098", then the regex swaps the first two
    // words. Numbers 98 to 101 follow list order, the folder included.
    rules = Find(u"(\\w+) (\\w+)", u"$2_$1", true, false, rules);
    EXPECT_EQ(Rebuild(rules, {{u"IMG 1.JPG"}, {u"Beach.Png"}, {u"notes"}, {u"Trip", true}}),
              (std::vector<std::u16string>{u"img_Holiday 1098.jpg", u"beach099_Holiday.png",
                                           u"notes100_Holiday", u"trip101_Holiday"}));
}

}  // namespace
}  // namespace norvalex
