// nvx.exe run as a process on real files: the batch and its undo through the
// same store, a conflict and a refused answer that stop before anything
// moves, both answers to a failed move, Ctrl+C in the middle of a large
// batch, and command lines that are refused. Each ends with a census.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "capture_fixtures.h"
#include "console_fixture.h"

namespace console_test {
namespace {

using Files = std::map<std::wstring, std::string>;

// Exit codes nvx is expected to return: 0 done, 1 partly done (a skipped file), 2 refused command
// line, 3 stopped with nothing or everything rolled back.
constexpr DWORD kDone = 0;
constexpr DWORD kPartly = 1;
constexpr DWORD kUsage = 2;
constexpr DWORD kStopped = 3;

// Splits at each '\n' and leaves the '\n' out of each line. Text after the last '\n' is dropped,
// so "a\nb\n" gives {"a", "b"}.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// A command line: `command`, the `rules` (the folder first) and `more`.
std::vector<std::wstring> CommandLine(const wchar_t* command,
                                      const std::vector<std::wstring>& rules,
                                      std::initializer_list<const wchar_t*> more = {}) {
    std::vector<std::wstring> line = {command};
    line.insert(line.end(), rules.begin(), rules.end());
    line.insert(line.end(), more.begin(), more.end());
    return line;
}

// A settings file of the window as it saves one: UTF-16LE with its mark.
std::string Utf16File(const std::wstring& text) {
    // Starts with the byte order mark FF FE. Each 16-bit wchar_t is then written low byte first,
    // so L"[" (0x5B) becomes 5B 00.
    std::string bytes = "\xFF\xFE";
    for (const wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// One set of rules goes through preview, rename, history and undo. All of these share the undo
// store in program_, which Journals() reads.
TEST_F(ConsoleTest, RenameThenUndoThroughTheSameStore) {
    const Files before = {{L"b.txt", "B"}, {L"a.txt", "A"}, {L"c.JPG", "C"}, {L"z", "Z"}};
    AddFiles(before);
    const std::vector<std::wstring> rules = {
        Work(),      L"--name-mode",      L"replace",    L"--name", L"p_:title",
        L"--number", L"--number-width=3", L"--ext-mode", L"lower"};
    const auto shown = Run(CommandLine(L"preview", rules));
    EXPECT_EQ(shown.exitCode, kDone) << shown.err;
    // Each line is the current name, a tab, the new name, a tab and a status, which is empty when
    // there is no conflict. Numbering follows the sorted names, and --ext-mode lower turns JPG
    // into jpg.
    EXPECT_EQ(Lines(shown.Out()),
              (std::vector<std::wstring>{L"a.txt\tp_a001.txt\t", L"b.txt\tp_b002.txt\t",
                                         L"c.JPG\tp_c003.jpg\t", L"z\tp_z004\t"}));
    EXPECT_EQ(Census(Work()), before);  // a preview changes nothing

    const auto renamed = Run(CommandLine(L"rename", rules, {L"--yes"}));
    EXPECT_EQ(renamed.exitCode, kDone) << renamed.err;
    EXPECT_EQ(
        Census(Work()),
        (Files{
            {L"p_a001.txt", "A"}, {L"p_b002.txt", "B"}, {L"p_c003.jpg", "C"}, {L"p_z004", "Z"}}));
    // The first batch's journal is undo01.undo, and its number shows up again as "01" in history.
    EXPECT_EQ(Journals(), std::vector<std::wstring>{L"undo01.undo"});
    const auto history = Run({L"history"});
    EXPECT_EQ(history.exitCode, kDone);
    const std::vector<std::wstring> lines = Lines(history.Out());
    ASSERT_EQ(lines.size(), 1u) << history.err;
    // Cuts off the last two tab-separated fields. The first three are the number, the folder and
    // the count of 4 files; the next-to-last field is not checked, and the last one must be
    // "finished".
    EXPECT_EQ(lines[0].substr(0, lines[0].rfind(L'\t', lines[0].rfind(L'\t') - 1)),
              L"01\t" + Work() + L"\t4");
    EXPECT_EQ(lines[0].substr(lines[0].rfind(L'\t') + 1), L"finished");

    const auto undone = Run({L"undo", L"--yes"});
    EXPECT_EQ(undone.exitCode, kDone) << undone.err;
    EXPECT_EQ(Census(Work()), before);
    EXPECT_TRUE(Journals().empty());
    // After the undo, history prints nothing at all.
    EXPECT_EQ(Run({L"history"}).out, "");
    // Nothing is left to undo.
    const auto again = Run({L"undo", L"--yes"});
    EXPECT_EQ(again.exitCode, kStopped);
    EXPECT_NE(again.Err().find(L"no batch to undo"), std::wstring::npos);
    EXPECT_EQ(Census(Work()), before);
}

TEST_F(ConsoleTest, AConflictStopsTheRunBeforeAnythingMoves) {
    const Files before = {{L"x1.txt", "1"}, {L"x2.txt", "2"}, {L"y3.txt", "3"}};
    AddFiles(before);
    // Removing the digits maps both x1.txt and x2.txt to x.txt. Both rows are reported as
    // same-new-name, and the whole run stops with exit code 3, so y3.txt is not renamed either.
    const auto run = Run({L"rename", Work(), L"--find", L"\\d", L"--regex", L"--yes"});
    EXPECT_EQ(run.exitCode, kStopped);
    EXPECT_NE(run.Err().find(L"x1.txt\tx.txt\tsame-new-name"), std::wstring::npos) << run.err;
    EXPECT_NE(run.Err().find(L"x2.txt\tx.txt\tsame-new-name"), std::wstring::npos);
    EXPECT_EQ(Census(Work()), before);
    EXPECT_TRUE(Journals().empty());
}

TEST_F(ConsoleTest, SkipConflictsRenamesTheOtherRows) {
    // y.txt already exists and keeps its name, so y3.txt's new name is taken. z4.txt has no
    // conflict and is the only file renamed. A journal is still written for that one move.
    AddFiles({{L"x1.txt", "1"},
              {L"x2.txt", "2"},
              {L"y3.txt", "3"},
              {L"y.txt", "old y"},
              {L"z4.txt", "4"}});
    // x1 and x2 both want x.txt, y3 wants the y.txt of another file: left out.
    const auto run =
        Run({L"rename", Work(), L"--find", L"\\d", L"--regex", L"--yes", L"--skip-conflicts"});
    EXPECT_EQ(run.exitCode, kDone) << run.err;
    EXPECT_EQ(Census(Work()), (Files{{L"x1.txt", "1"},
                                     {L"x2.txt", "2"},
                                     {L"y3.txt", "3"},
                                     {L"y.txt", "old y"},
                                     {L"z.txt", "4"}}));
    EXPECT_EQ(Journals(), std::vector<std::wstring>{L"undo01.undo"});
}

// A file held open without delete sharing cannot be moved.
class HeldFile {
public:
    // Only read sharing is granted, with no FILE_SHARE_DELETE. While this handle is open, an
    // attempt to rename or move the file fails.
    explicit HeldFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
    }
    ~HeldFile() { CloseHandle(handle_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    HANDLE handle_;
};

// Both answers to a move that fails: rollback gives every file its old name
// back (no temporary subfolder is left, no journal stays); skip leaves that
// file and renames the rest, and the batch is undone like any other.
TEST_F(ConsoleTest, OnErrorRollsBackOrSkipsAHeldFile) {
    const Files before = {{L"a.txt", "A"}, {L"b.txt", "B"}, {L"c.txt", "C"}, {L"d.txt", "D"}};
    struct Case {
        const wchar_t* onError;
        DWORD exitCode;
        const wchar_t* reported;
        Files after;
        std::size_t journals;
    };
    // With rollback the run stops (exit 3) and every name is back. With skip only c.txt keeps its
    // name, the run ends partly done (exit 1), and one journal remains to undo.
    const Case cases[] = {
        {L"rollback", kStopped, L"rolled back: every file has its old name again", before, 0},
        {L"skip",
         kPartly,
         L"",
         {{L"n_a.txt", "A"}, {L"n_b.txt", "B"}, {L"c.txt", "C"}, {L"n_d.txt", "D"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onError, c.onError + wcslen(c.onError)));
        AddFiles(before);
        Files after;
        {
            HeldFile held(Work() + L"c.txt");
            const auto run = Run({L"rename", Work(), L"--name-mode", L"before", L"--name", L"n_",
                                  L"--yes", L"--on-error", c.onError});
            EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
            EXPECT_NE(run.Err().find(L"cannot move \"" + Work() + L"c.txt\""), std::wstring::npos)
                << run.err;
            // In the skip case the expected text is empty, and find("") returns 0, so this check
            // only applies to rollback.
            EXPECT_NE(run.Err().find(c.reported), std::wstring::npos) << run.err;
            after = Census(Work());
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(Journals().size(), c.journals);
        if (c.journals > 0) {
            const auto undone = Run({L"undo", L"--yes"});
            EXPECT_EQ(undone.exitCode, kDone) << undone.err;
            EXPECT_EQ(Census(Work()), before);
            EXPECT_TRUE(Journals().empty());
        }
        // Both cases end with the original names, so deleting those names empties the work folder
        // for the next case.
        for (const auto& [name, contents] : before) DeleteFileW((Work() + name).c_str());
    }
}

TEST_F(ConsoleTest, UndoStopsWhileTheBatchsFolderIsGoneAndKeepsItsJournal) {
    work_.AddFolder(L"sub");
    work_.AddFile(L"sub\\a.txt", 0, "A");
    // The batch is made inside sub, so its journal records that folder's path.
    const auto renamed = Run({L"rename", Work() + L"sub", L"--case", L"upper", L"--yes"});
    ASSERT_EQ(renamed.exitCode, kDone) << renamed.err;
    // Moving sub away makes the batch's folder disappear before the undo.
    ASSERT_TRUE(MoveFileW((Work() + L"sub").c_str(), (Work() + L"away").c_str()));
    const auto stopped = Run({L"undo", L"--yes"});
    EXPECT_EQ(stopped.exitCode, kStopped);
    EXPECT_NE(stopped.Err().find(L"is not there: " + Work() + L"sub\\"), std::wstring::npos)
        << stopped.err;
    // The journal survives the failed undo, so it can run again once the folder is back.
    EXPECT_EQ(Journals().size(), 1u);
    ASSERT_TRUE(MoveFileW((Work() + L"away").c_str(), (Work() + L"sub").c_str()));
    const auto undone = Run({L"undo", L"--yes"});
    EXPECT_EQ(undone.exitCode, kDone) << undone.err;
    // The census now includes the folder entry "sub\" along with a.txt under its old lowercase
    // name.
    EXPECT_EQ(Census(Work()), (Files{{L"sub\\", ""}, {L"sub\\a.txt", "A"}}));
    EXPECT_TRUE(Journals().empty());
}

// ":taken" reads the moment each photo or movie was taken from the file, as
// the window does, for the preview and the batch alike.
TEST_F(ConsoleTest, TakenNamesComeFromTheFilesThemselves) {
    namespace fx = norvalex::fixtures;
    const Files before = {
        {L"beach.jpg", fx::PhotoFile("2021:07:04 18:30:15")},
        {L"clip.mp4", fx::AsText(fx::Movie(3'671'524'800ull, "mp4"))},  // 2020-05-05 12:00 UTC
        {L"snow.png", fx::PhotoFile("2022:12:31 23:59:59", true)},
    };
    AddFiles(before);
    const std::vector<std::wstring> rules = {Work(), L"--name-mode", L"replace", L"--name",
                                             L":taken(yyyyMMdd)"};
    const auto shown = Run(CommandLine(L"preview", rules));
    EXPECT_EQ(shown.exitCode, kDone) << shown.err;
    EXPECT_EQ(Lines(shown.Out()),
              (std::vector<std::wstring>{L"beach.jpg\t20210704.jpg\t", L"clip.mp4\t20200505.mp4\t",
                                         L"snow.png\t20221231.png\t"}));
    // In the order they were taken: from the option, or from a settings file
    // of a window sorted by its Date Taken column.
    program_.AddFile(L"taken.ini", 0,
                     Utf16File(L"[FileWnd]\r\nExtSortColumn=3\r\nExtSortAsc=1\r\n"));
    // Taken order is clip (2020), then beach (2021), then snow (2022). This is not name order,
    // which would put beach first. Width 1 numbers them 1, 2, 3.
    const std::vector<std::wstring> inTakenOrder = {L"clip.mp4\t1.mp4\t", L"beach.jpg\t2.jpg\t",
                                                    L"snow.png\t3.png\t"};
    const std::vector<std::wstring> orders = {L"--sort=taken",
                                              L"--settings=" + program_.Path(L"taken.ini")};
    // --sort=taken and the settings file must each give exactly the same three rows.
    for (const std::wstring& order : orders) {
        const auto sorted = Run({L"preview", Work(), order, L"--name-mode", L"replace", L"--name",
                                 L":num", L"--number-width", L"1"});
        EXPECT_EQ(Lines(sorted.Out()), inTakenOrder) << order << sorted.err;
    }
    const auto renamed = Run(CommandLine(L"rename", rules, {L"--yes"}));
    EXPECT_EQ(renamed.exitCode, kDone) << renamed.err;
    EXPECT_EQ(Census(Work()), (Files{{L"20210704.jpg", before.at(L"beach.jpg")},
                                     {L"20200505.mp4", before.at(L"clip.mp4")},
                                     {L"20221231.png", before.at(L"snow.png")}}));
}

// --sub-folders lists, renames and undoes the whole tree as Include
// Sub-folders does in the window: names are shown as paths from the folder,
// and names are compared within their own folder only (x2.txt may become
// x.txt beside a sub-folder's x.txt, 2020\x1.txt may not become the x.txt
// that 2020\x.txt keeps). Without it only the folder's own entries are listed.
TEST_F(ConsoleTest, SubFoldersTakeInTheWholeTree) {
    // The folders are created before AddFiles writes files into them.
    for (const wchar_t* folder : {L"2019", L"2019\\deep", L"2020"}) work_.AddFolder(folder);
    AddFiles({{L"a.txt", "A"},
              {L"x2.txt", "X2"},
              {L"2019\\a.txt", "A19"},
              {L"2019\\deep\\c1.txt", "C"},
              {L"2020\\x1.txt", "X1"},
              {L"2020\\x.txt", "X"}});
    // The census of the tree also holds the entries "2019\", "2019\deep\" and "2020\", so they are
    // compared after the undo too.
    const Files before = Census(Work());
    const std::vector<std::wstring> rules = {Work(),    L"--sub-folders", L"--no-folders",
                                             L"--find", L"\\d",           L"--regex"};
    const auto shown = Run(CommandLine(L"preview", rules));
    EXPECT_EQ(shown.exitCode, kDone) << shown.err;
    // In the window's order for a tree; 2020\x.txt and 2020\x1.txt both end as x.txt.
    EXPECT_EQ(Lines(shown.Out()), (std::vector<std::wstring>{
                                      L"2019\\deep\\c1.txt\t2019\\deep\\c.txt\t",
                                      L"2019\\a.txt\t2019\\a.txt\t",
                                      L"2020\\x.txt\t2020\\x.txt\tsame-new-name",
                                      L"2020\\x1.txt\t2020\\x.txt\tsame-new-name",
                                      L"a.txt\ta.txt\t",
                                      L"x2.txt\tx.txt\t",
                                  }));
    // In --json output each backslash of a path is escaped as two.
    EXPECT_NE(
        Run(CommandLine(L"preview", rules, {L"--json"}))
            .Out()
            .find(L"{\"current\":\"2019\\\\deep\\\\c1.txt\",\"new\":\"2019\\\\deep\\\\c.txt\""),
        std::wstring::npos);
    // Without the option the tree is not entered, even from a settings file
    // of a window that lists sub-folders.
    program_.AddFile(L"tree.ini", 0, Utf16File(L"[Filter]\r\nSubFolders=1\r\n"));
    const auto flat = Run({L"preview", Work(), L"--settings", program_.Path(L"tree.ini"),
                           L"--no-folders", L"--find", L"\\d", L"--regex"});
    EXPECT_EQ(Lines(flat.Out()),
              (std::vector<std::wstring>{L"a.txt\ta.txt\t", L"x2.txt\tx.txt\t"}));

    // --skip-conflicts leaves the two flagged 2020 rows alone. Only c1.txt and x2.txt move; the
    // rest keep names that are unchanged anyway.
    const auto renamed = Run(CommandLine(L"rename", rules, {L"--yes", L"--skip-conflicts"}));
    EXPECT_EQ(renamed.exitCode, kDone) << renamed.err;
    Files after = before;
    after.erase(L"x2.txt");
    after[L"x.txt"] = "X2";
    after.erase(L"2019\\deep\\c1.txt");
    after[L"2019\\deep\\c.txt"] = "C";
    EXPECT_EQ(Census(Work()), after);
    const auto undone = Run({L"undo", L"--yes"});
    EXPECT_EQ(undone.exitCode, kDone) << undone.err;
    EXPECT_EQ(Census(Work()), before);
    EXPECT_TRUE(Journals().empty());
}

// A UTF-16 settings file in the work folder sets the rules. The expected output shows that its
// case setting turns x_a into X_A, and its mask lets only a.txt through. A relative --settings
// path is read from the work folder.
TEST_F(ConsoleTest, SettingsFileGivesTheRulesAndOptionsChangeThem) {
    AddFiles({{L"a.txt", "A"}, {L"b.jpg", "B"}});
    const std::string ini = Utf16File(
        L"[ControlPanel]\r\nFilenameMode=1015\r\nFilenameInput=x_\r\nCaseMode=1032\r\n"
        L"NumberEnable=1\r\nNumberWidth=3\r\n[Filter]\r\nMask=*.txt\r\n");
    work_.AddFolder(L"conf");
    work_.AddFile(L"conf\\Norvalex.ini", 0, ini);
    work_.AddFile(L"conf\\plain.ini", 0, "[ControlPanel]\r\nFilenameMode=1014\r\n");
    const auto fromFile = Run({L"preview", Work(), L"--settings", L"conf\\Norvalex.ini"});
    EXPECT_EQ(fromFile.exitCode, kDone) << fromFile.err;
    EXPECT_EQ(fromFile.Out(), L"a.txt\t001X_A.txt\t\n");
    // Options after or before --settings change what the file sets.
    const auto changed = Run({L"preview", Work(), L"--case=keep", L"--settings",
                              Work() + L"conf\\Norvalex.ini", L"--mask", L"*.*", L"--no-folders"});
    EXPECT_EQ(changed.exitCode, kDone) << changed.err;
    EXPECT_EQ(changed.Out(), L"a.txt\t001x_a.txt\t\nb.jpg\t002x_b.jpg\t\n");
    // A file without the mark is refused, and left where it is as it was.
    const auto plain = Run({L"preview", Work(), L"--settings", L"conf\\plain.ini"});
    EXPECT_EQ(plain.exitCode, kUsage);
    EXPECT_NE(plain.Err().find(L"not a settings file of Norvalex"), std::wstring::npos);
    EXPECT_EQ(Census(Work()),
              (Files{{L"a.txt", "A"},
                     {L"b.jpg", "B"},
                     {L"conf\\", ""},
                     {L"conf\\Norvalex.ini", ini},
                     {L"conf\\plain.ini", "[ControlPanel]\r\nFilenameMode=1014\r\n"}}));
}

// Without --yes, per the test's name, nvx has no terminal to ask on. It stops with exit code 3,
// names --yes in its message, and leaves no journal.
TEST_F(ConsoleTest, WithoutYesAndWithoutATerminalNothingIsRenamed) {
    const Files before = {{L"a.txt", "A"}};
    AddFiles(before);
    const auto run = Run({L"rename", Work(), L"--case", L"upper"});
    EXPECT_EQ(run.exitCode, kStopped);
    EXPECT_NE(run.Err().find(L"--yes"), std::wstring::npos) << run.err;
    EXPECT_EQ(Census(Work()), before);
    EXPECT_TRUE(Journals().empty());
}

// One refused or failing command line, with the exit code and a piece of the message expected on
// standard error.
struct BadLine {
    std::vector<std::wstring> arguments;  // "@" stands for the work folder
    DWORD exitCode;
    std::wstring message;
};

TEST_F(ConsoleTest, BadCommandLinesAndAMissingFolderTouchNothing) {
    const Files before = {{L"a.txt", "A"}, {L"b.txt", "B"}};
    AddFiles(before);
    // No arguments at all prints the overview on standard output with exit code 0. That is the
    // only row expected to succeed.
    const std::vector<BadLine> lines = {
        {{}, kDone, L""},  // the overview, on standard output
        {{L"frobnicate"}, kUsage, L"unknown command"},
        {{L"rename"}, kUsage, L"takes 1 operand"},
        {{L"rename", L"@", L"--yes", L"--bogus"}, kUsage, L"unknown option --bogus"},
        {{L"rename", L"@", L"--yes", L"--number-width", L"0"}, kUsage, L"from 1 to 256"},
        {{L"rename", L"@", L"--yes", L"--number-start", L"123456789"},
         kUsage,
         L"from -9999999 to 99999999"},
        {{L"rename", L"@", L"--yes", L"--case", L"shout"}, kUsage, L"keep|lower|upper|first"},
        {{L"rename", L"@", L"--yes", L"--on-error", L"maybe"}, kUsage, L"rollback or skip"},
        {{L"rename", L"@", L"--yes", L"--name"}, kUsage, L"--name needs a value"},
        {{L"rename", L"@", L"--json", L"--yes"}, kUsage, L"not an option of rename"},
        {{L"rename", L"@", L"--yes", L"--settings", L"@missing.ini"},
         kUsage,
         L"cannot read the settings file"},
        {{L"undo", L"--skip-conflicts"}, kUsage, L"not an option of undo"},
        {{L"convert", L"@a.txt", L"@b.txt", L"--from", L"utf-8", L"--to", L"utf-16le"},
         kUsage,
         L"one of --from and --to must be big5-uao"},
        {{L"convert", L"@a.txt", L"@b.txt", L"--from", L"latin1", L"--to", L"big5-uao"},
         kUsage,
         L"big5-uao, utf-8, utf-16le or utf-16be"},
        {{L"rename", L"@missing\\", L"--yes", L"--case", L"upper"}, kStopped, L"no such folder"},
        {{L"preview", L"@missing\\"}, kStopped, L"no such folder"},
        {{L"undo", L"--yes"}, kStopped, L"no batch to undo"},
    };
    for (const BadLine& line : lines) {
        std::vector<std::wstring> arguments;
        std::wstring shown;
        for (const std::wstring& argument : line.arguments) {
            // Only the first '@' is replaced, so "@missing\" becomes the work folder followed by
            // "missing\".
            const std::size_t at = argument.find(L'@');
            arguments.push_back(at == std::wstring::npos
                                    ? argument
                                    : argument.substr(0, at) + Work() + argument.substr(at + 1));
            shown += argument + L" ";
        }
        // Each wchar_t is narrowed to a char for the trace, which keeps these ASCII arguments
        // readable.
        SCOPED_TRACE(std::string(shown.begin(), shown.end()));
        const auto run = Run(arguments);
        EXPECT_EQ(run.exitCode, line.exitCode) << run.err;
        // A successful run must print the overview and nothing on standard error. A refused run
        // must print its message on standard error and nothing on standard output.
        if (line.exitCode == kDone) {
            EXPECT_NE(run.Out().find(L"nvx rename FOLDER"), std::wstring::npos);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.Err().find(line.message), std::wstring::npos) << run.err;
            EXPECT_EQ(run.out, "");
        }
        // Every row, including the failing ones, must leave the files and the undo store as they
        // were.
        EXPECT_EQ(Census(Work()), before);
        EXPECT_TRUE(Journals().empty());
    }
}

TEST_F(ConsoleTest, EveryCommandHasAHelpPage) {
    for (const wchar_t* command : {L"preview", L"rename", L"undo", L"history", L"convert"}) {
        const auto run = Run({command, L"--help"});
        EXPECT_EQ(run.exitCode, kDone);
        // Each help page must start with "nvx" and the command's name. "help COMMAND" must print
        // exactly the same bytes.
        EXPECT_EQ(run.Out().rfind(L"nvx " + std::wstring(command), 0), 0u) << run.out;
        EXPECT_EQ(Run({L"help", command}).out, run.out);
    }
}

}  // namespace
}  // namespace console_test
