// vantoul convert: encodings, standard input and output, -c, --bom, --repair,
// exit codes, and that a file named by -o is replaced only by a complete
// conversion.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "command_runner.h"
#include "temp_dir.h"
#include "test_bytes.h"
#include "vantoul/vantoul.h"

namespace {

using big5uao_streams_test::Bytes;
using vantoul_test::ReadFile;
using vantoul_test::TempDir;
using vantoul_test::Vantoul;
using vantoul_test::WriteFile;

// kBig5 and kUtf8 hold the same text in two encodings, and their last character has no code in
// code page 950. Converting kUtf8 to big5-uao therefore fails without -c, and with -c it loses
// exactly one part.
const std::string kBig5 = Bytes({0xA4, 0xA4, 0xA4, 0xE5, 0x20, 0xC6, 0xE8, 0x0A});  // 中文 あ
const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87 \xE3\x81\x82\n";
// Unlike the pair above, this pair converts both ways with status 0, so it serves the cases that
// must succeed toward Big5.
const std::string kPlainUtf8 = "\xE4\xB8\xAD\xE6\x96\x87 A\n";  // 中文 A: all in code page 950
const std::string kPlainBig5 = Bytes({0xA4, 0xA4, 0xA4, 0xE5, 0x20, 0x41, 0x0A});

// One run of the command: args follow the program name, input is fed on standard input, and out
// must match standard output byte for byte. With the default empty errorPart, std::string::find
// returns 0, so the standard error check passes for any text.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string errorPart = "";  // in the messages on standard error
};

// The statuses the table expects are 0 for a complete conversion and 1 when -c left parts out.
// Command line mistakes give 2, and conversions or opens that cannot be done give 3. Every case
// with status 2 or 3 expects empty standard output.
TEST(ConvertCommand, ConvertsFromStandardInputToStandardOutput) {
    const std::vector<Case> cases = {
        {"Big5ToUtf8", {"convert", "-f", "big5-uao", "-t", "utf-8"}, kBig5, 0, kUtf8},
        {"LongOptions", {"convert", "--from=BIG5-UAO", "--to", "UTF8"}, kBig5, 0, kUtf8},
        {"JoinedShortOptions", {"convert", "-fbig5", "-tutf-8", "-"}, kBig5, 0, kUtf8},
        {"Big5ToUtf16",
         {"convert", "-f", "big5-uao", "-t", "utf-16le"},
         Bytes({0xA4, 0x40}),
         0,
         Bytes({0x00, 0x4E})},
        {"Utf8ToBig5", {"convert", "-f", "utf-8", "-t", "big5-uao"}, kPlainUtf8, 0, kPlainBig5},
        {"MarkedUtf8ToBig5",
         {"convert", "-f", "utf-8", "-t", "big5-uao"},
         "\xEF\xBB\xBF" + kPlainUtf8,
         0,
         kPlainBig5},
        {"Utf16ToBig5",
         {"convert", "-f", "utf-16le", "-t", "big5-uao"},
         Bytes({0xFF, 0xFE, 0x00, 0x4E}),
         0,
         Bytes({0xA4, 0x40})},
        {"AutoFollowsTheMark",
         {"convert", "-f", "auto", "-t", "big5-uao"},
         "\xEF\xBB\xBF" + kPlainUtf8,
         0,
         kPlainBig5},
        {"AutoWithoutMarkIsBig5", {"convert", "-f", "auto", "-t", "utf-8"}, kBig5, 0, kUtf8},
        {"BomOnRequest",
         {"convert", "-f", "big5-uao", "-t", "utf-8", "--bom"},
         kBig5,
         0,
         "\xEF\xBB\xBF" + kUtf8},
        {"LastOfBomAndNoBom",
         {"convert", "-f", "big5-uao", "-t", "utf-8", "--bom", "--no-bom"},
         kBig5,
         0,
         kUtf8},
        {"Utf16Bom",
         {"convert", "-f", "big5-uao", "-t", "utf-16le", "--bom"},
         "A",
         0,
         Bytes({0xFF, 0xFE, 0x41, 0x00})},
        {"RepairUtf8",
         {"convert", "--repair", "-f", "utf-8", "-t", "utf-8"},
         "\xEF\x9B\xB8",
         0,
         "\xE3\x81\x82"},
        {"RepairUtf16ToUtf8",
         {"convert", "--repair", "-f", "utf-16le", "-t", "utf-8"},
         Bytes({0xF8, 0xF6}),
         0,
         "\xE3\x81\x82"},
        {"NoCodeFails",
         {"convert", "-f", "utf-8", "-t", "big5-uao"},
         kUtf8,
         3,
         "",
         "cannot convert standard input"},
        {"NoCodeLeftOut",
         {"convert", "-c", "-f", "utf-8", "-t", "big5-uao"},
         kUtf8,
         1,
         Bytes({0xA4, 0xA4, 0xA4, 0xE5, 0x20, 0x0A}),
         "1 part of standard input"},
        {"IllFormedLeftOut",
         {"convert", "-c", "-f", "utf-8", "-t", "big5-uao"},
         "A\xE4\xB8"
         "B\xFF",
         1,
         "AB",
         "2 parts"},
        {"CodeWithoutCharacterBecomesReplacement",
         {"convert", "-f", "big5", "-t", "utf-8"},
         Bytes({0xA1, 0x80}),
         0,
         "\xEF\xBF\xBD"},
        {"CodeWithoutCharacterLeftOut",
         {"convert", "-c", "-f", "big5", "-t", "utf-8"},
         Bytes({0xA1, 0x80, 0x41}),
         1,
         "A"},
        {"MarkContradictsFrom",
         {"convert", "-f", "big5-uao", "-t", "utf-8"},
         "\xEF\xBB\xBF"
         "A",
         3,
         "",
         "byte-order mark does not match"},
        {"Utf16BigEndianRefused",
         {"convert", "-f", "auto", "-t", "utf-8"},
         Bytes({0xFE, 0xFF}),
         3,
         "",
         "cannot be converted this way"},
        {"BothUnicode", {"convert", "-f", "utf-8", "-t", "utf-16le"}, "A", 2, "", "--repair"},
        {"BothBig5", {"convert", "-f", "big5", "-t", "big5"}, "A", 2, ""},
        {"RepairToBig5", {"convert", "--repair", "-f", "utf-8", "-t", "big5"}, "A", 2, ""},
        {"BomForBig5", {"convert", "-f", "utf-8", "-t", "big5", "--bom"}, "A", 2, "", "--bom"},
        {"UnknownEncoding", {"convert", "-f", "latin1", "-t", "utf-8"}, "A", 2, "", "-f and -t"},
        {"MissingTo", {"convert", "-f", "big5"}, "A", 2, "", "needs -f and -t"},
        {"MissingValue", {"convert", "-t", "utf-8", "-f"}, "A", 2, "", "-f needs a value"},
        {"UnknownOption",
         {"convert", "-f", "big5", "-t", "utf-8", "--fast"},
         "A",
         2,
         "",
         "unknown option --fast"},
        {"TwoInputs", {"convert", "-f", "big5", "-t", "utf-8", "a", "b"}, "", 2, "", "one input"},
        {"MissingInput",
         {"convert", "-f", "big5", "-t", "utf-8", "/nonexistent/in"},
         "",
         3,
         "",
         "cannot open /nonexistent/in"},
    };
    // Each case starts a fresh process, so no state carries over between cases. Standard error
    // must be empty exactly when the status is 0, which catches both a warning on success and a
    // failure without a message.
    for (const Case& c : cases) {
        const vantoul_test::ProcessResult result = Vantoul(c.args, c.input);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.err.empty(), c.status == 0) << c.name << ": " << result.err;
    }
}

TEST(ConvertCommand, OutputFileIsReplacedOnlyByACompleteConversion) {
    TempDir folder;
    const std::string in = folder.Path("in.txt");
    const std::string out = folder.Path("out.txt");
    ASSERT_TRUE(WriteFile(out, "old"));
    ASSERT_EQ(chmod(out.c_str(), 0640), 0);

    // This conversion fails, so out must still read "old". The folder must hold only the two
    // names, which shows that no temporary or partial file was left behind.
    ASSERT_TRUE(WriteFile(in, kUtf8));  // あ has no code in code page 950
    auto result = Vantoul({"convert", "-f", "utf-8", "-t", "big5-uao", in, "-o", out});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(ReadFile(out), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.txt", "out.txt"}));

    // Here -o comes before the "-" operand, so options and operands may be mixed. The "-" operand
    // reads standard input.
    result = Vantoul({"convert", "-f", "utf-8", "-t", "big5-uao", "-o", out, "-"}, kPlainUtf8);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadFile(out), kPlainBig5);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits that st_mode also carries.
    struct stat info {};
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // In place: the input is read whole before its name gets the new text.
    ASSERT_TRUE(WriteFile(in, kBig5));
    // The same name serves as both output and input. The result can only be kUtf8 if the whole
    // input is read before the file is replaced.
    result = Vantoul({"convert", "-f", "big5-uao", "-t", "utf-8", "-o", in, in});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadFile(in), kUtf8);
    // No leftover file may stay beside in.txt after the in-place run.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.txt", "out.txt"}));

    // A folder is no output file.
    result = Vantoul({"convert", "-f", "big5-uao", "-t", "utf-8", "-o", folder.Path(), in});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("write the output"), std::string::npos) << result.err;
}

// outPart is searched for in standard output, so an empty outPart only checks the status. Running
// with no arguments gives status 2 and still prints the usage to standard output.
TEST(Command, HelpVersionAndBadCommands) {
    struct Run {
        std::vector<std::string> args;
        int status;
        std::string outPart;
    };
    // The --version line must match in full, including the library's own version string from
    // vantoul_version().
    const Run runs[] = {
        {{"--version"},
         0,
         std::string("vantoul ") + VANTOUL_VERSION_STRING + " (libvantoul " + vantoul_version() +
             ")\n"},
        {{"-V"}, 0, "vantoul "},
        {{"--help"}, 0, "Usage: vantoul COMMAND"},
        {{"help", "names"}, 0, "Usage: vantoul names"},
        {{"convert", "--help"}, 0, "Usage: vantoul convert"},
        {{"names", "-h"}, 0, "--undo"},
        {{}, 2, "Usage: vantoul COMMAND"},
        {{"rename"}, 2, ""},
    };
    for (const Run& run : runs) {
        const vantoul_test::ProcessResult result = Vantoul(run.args);
        EXPECT_EQ(result.status, run.status) << testing::PrintToString(run.args);
        EXPECT_NE(result.out.find(run.outPart), std::string::npos) << result.out;
    }
}

}  // namespace
