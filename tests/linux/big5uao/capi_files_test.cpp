// libvantoul.so's whole-file conversions beyond Vantoul.dll's: UTF-8 output,
// a byte-order mark on request, leaving out, input from pipes, and how a
// destination is replaced on Linux (links, permissions, what is refused).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "stream_buffer.h"
#include "temp_dir.h"
#include "test_bytes.h"
#include "vantoul/vantoul.h"

namespace {

using big5uao_streams_test::Bytes;
using vantoul_test::ReadFile;
using vantoul_test::TempDir;
using vantoul_test::WriteFile;

const std::string kSourceBig5 = Bytes({0xC6, 0xE8, 0x41});  // U+3042 A
const std::string kConvertedUtf8 =
    "\xE3\x81\x82"
    "A";
// Put into a destination before a call, so that the test can tell whether the destination was
// replaced.
const std::string kOld = "older content";

// sourceType may be an automatic type that looks for a byte-order mark; converted is the expected
// destination content and dropped the expected count of what was left out, 0 unless given.
struct FileCase {
    const char* name;
    std::string source;
    int sourceType;
    int target;
    unsigned flags;
    int result;
    std::string converted;
    size_t dropped = 0;
};

TEST(CapiConvertFile, Utf8TargetMarksAndLeavingOut) {
    const std::string utf8Mark = "\xEF\xBB\xBF";
    // The mark cases show that an empty source with VANTOUL_WRITE_BOM still gets a mark, and that
    // a UTF-8 mark ahead of repaired UTF-8 is not copied. The flag value 4 is outside the known
    // bits and makes the call unsupported.
    const std::vector<FileCase> cases = {
        {"Big5ToUtf8", kSourceBig5, VANTOUL_BIG5, VANTOUL_UTF8, 0, VANTOUL_OK, kConvertedUtf8},
        {"Big5ToUtf8Marked", kSourceBig5, VANTOUL_AUTO_BIG5, VANTOUL_UTF8, VANTOUL_WRITE_BOM,
         VANTOUL_OK, utf8Mark + kConvertedUtf8},
        {"Big5ToUtf16Marked", kSourceBig5, VANTOUL_BIG5, VANTOUL_UTF16, VANTOUL_WRITE_BOM,
         VANTOUL_OK, Bytes({0xFF, 0xFE, 0x42, 0x30, 0x41, 0x00})},
        {"EmptyMarked", "", VANTOUL_BIG5, VANTOUL_UTF8, VANTOUL_WRITE_BOM, VANTOUL_OK, utf8Mark},
        {"RepairedUtf8FromMarkedUtf8", utf8Mark + "\xEF\x9B\xB8", VANTOUL_BIG5_UTF8, VANTOUL_UTF8,
         0, VANTOUL_OK, "\xE3\x81\x82"},
        {"AutoUtf8ToUtf8IsRepaired", "\xEF\x9B\xB8", VANTOUL_AUTO_UTF8, VANTOUL_UTF8, 0, VANTOUL_OK,
         "\xE3\x81\x82"},
        {"RepairedUtf16ToUtf8", Bytes({0xFF, 0xFE, 0xF8, 0xF6}), VANTOUL_BIG5_UTF16, VANTOUL_UTF8,
         0, VANTOUL_OK, "\xE3\x81\x82"},
        // The rules of target UTF-16: marked Unicode has no repair path.
        {"AutoBig5Utf8MarkToUtf8", utf8Mark + "A", VANTOUL_AUTO_BIG5, VANTOUL_UTF8, 0,
         VANTOUL_UNSUPPORTED, ""},
        {"Utf8ToUtf8", "A", VANTOUL_UTF8, VANTOUL_UTF8, 0, VANTOUL_UNSUPPORTED, ""},
        {"Big5MarkedIsNoTarget", "A", VANTOUL_UTF8, VANTOUL_BIG5, VANTOUL_WRITE_BOM,
         VANTOUL_UNSUPPORTED, ""},
        {"UnknownFlag", "A", VANTOUL_BIG5, VANTOUL_UTF8, 4, VANTOUL_UNSUPPORTED, ""},
        {"NoCode", "A\xE3\x81\x82", VANTOUL_UTF8, VANTOUL_BIG5, 0, VANTOUL_FAILED, ""},
        {"NoCodeLeftOut",
         "A\xE3\x81\x82"
         "B",
         VANTOUL_UTF8, VANTOUL_BIG5, VANTOUL_DISCARD, VANTOUL_OK, "AB", 1},
        {"CodeWithoutCharacterLeftOut", Bytes({0x41, 0xA1, 0x80, 0x42}), VANTOUL_BIG5, VANTOUL_UTF8,
         VANTOUL_DISCARD, VANTOUL_OK, "AB", 1},
    };
    for (const FileCase& c : cases) {
        // A fresh folder for each case, so that Names() sees only that case's files.
        TempDir folder;
        const std::string source = folder.Path("source");
        const std::string destination = folder.Path("destination");
        ASSERT_TRUE(WriteFile(source, c.source));
        // 99 shows whether the call sets the count at all, even where 0 is expected.
        size_t dropped = 99;
        EXPECT_EQ(vantoul_convert_file(source.c_str(), destination.c_str(), c.sourceType, c.target,
                                       c.flags, &dropped),
                  c.result)
            << c.name;
        // On success the folder holds exactly the destination and the source, with nothing left
        // over from writing. On any failure no destination is created at all.
        if (c.result == VANTOUL_OK) {
            EXPECT_EQ(ReadFile(destination), c.converted) << c.name;
            EXPECT_EQ(dropped, c.dropped) << c.name;
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"destination", "source"}));
        } else {
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"source"}) << c.name;
        }
    }
    // The DLL's function keeps to the DLL's targets.
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.Path("source"), kSourceBig5));
    // The Vantoul.dll-compatible entry point refuses UTF-8 output, and it refuses before it
    // creates anything.
    EXPECT_EQ(
        vantoul_file_conversion(folder.Path("source").c_str(), folder.Path("destination").c_str(),
                                VANTOUL_BIG5, VANTOUL_UTF8),
        VANTOUL_UNSUPPORTED);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"source"});
}

// A pipe cannot go back after its mark is read, nor tell its size.
TEST(CapiConvertFd, ReadsAPipeToItsEnd) {
    struct PipeCase {
        std::string input;
        int sourceType;
        int target;
        std::string expected;
    };
    // The first two cases begin with a mark that the automatic source types read and act on. The
    // last case is 300000 bytes, larger than a Linux pipe holds by default, so the reader has to
    // keep up with the writer.
    const PipeCase cases[] = {
        {"\xEF\xBB\xBF"
         "A\xE4\xB8\x80",
         VANTOUL_AUTO_UTF8, VANTOUL_BIG5, Bytes({0x41, 0xA4, 0x40})},
        {Bytes({0xFF, 0xFE, 0x41, 0x00}), VANTOUL_AUTO_BIG5, VANTOUL_BIG5, "A"},
        {kSourceBig5, VANTOUL_AUTO_BIG5, VANTOUL_UTF8, kConvertedUtf8},
        {std::string(300000, 'x') + kSourceBig5, VANTOUL_BIG5, VANTOUL_UTF8,
         std::string(300000, 'x') + kConvertedUtf8},
    };
    for (const PipeCase& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The writer runs on its own thread because a write larger than the pipe's capacity blocks
        // until the library reads. Closing the write end is what gives the library end of input.
        std::thread writer([&] {
            EXPECT_EQ(write(fds[1], c.input.data(), c.input.size()),
                      static_cast<ssize_t>(c.input.size()));
            close(fds[1]);
        });
        TempDir folder;
        const int out = open(folder.Path("out").c_str(), O_WRONLY | O_CREAT, 0600);
        // A null pointer for the dropped count is accepted, and the pipe gives no size, so the
        // library must read until end of input.
        EXPECT_EQ(vantoul_convert_fd(fds[0], out, c.sourceType, c.target, 0, nullptr), VANTOUL_OK);
        // The writer is joined only after the conversion returns, and the conversion can only
        // return after the writer has closed its end.
        writer.join();
        close(fds[0]);
        close(out);
        EXPECT_EQ(ReadFile(folder.Path("out")), c.expected);
    }
}

// The first input has a character with no Big5 code, so it fails and the old content stays. The
// second converts, and the file then holds the Big5 bytes. Neither attempt may leave another file
// behind.
TEST(CapiConvertToFile, ReplacesTheFileOnlyWhenTheInputConverted) {
    TempDir folder;
    const std::string out = folder.Path("out");
    ASSERT_TRUE(WriteFile(out, kOld));
    for (const auto& [input, result, content] :
         {std::tuple{std::string("A\xE3\x81\x82"), VANTOUL_FAILED, kOld},
          std::tuple{std::string("A\xE4\xB8\x80"), VANTOUL_OK, Bytes({0x41, 0xA4, 0x40})}}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // These inputs are small enough to fit in the pipe, so they can be written and the end
        // closed before the call reads.
        ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        close(fds[1]);
        EXPECT_EQ(
            vantoul_convert_to_file(fds[0], out.c_str(), VANTOUL_UTF8, VANTOUL_BIG5, 0, nullptr),
            result);
        close(fds[0]);
        EXPECT_EQ(ReadFile(out), content);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"out"});
    }
}

TEST(CapiConvertFd, ConvertsFromTheCurrentPosition) {
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.Path("in"),
                          "skip\xEF\xBB\xBF"
                          "A"));
    const int in = open(folder.Path("in").c_str(), O_RDONLY);
    const int out = open(folder.Path("out").c_str(), O_WRONLY | O_CREAT, 0600);
    // Reading starts at offset 4, just past "skip". The UTF-8 mark found there is not carried into
    // the Big5 output, so the output is only "A".
    ASSERT_EQ(lseek(in, 4, SEEK_SET), 4);
    EXPECT_EQ(vantoul_convert_fd(in, out, VANTOUL_UTF8, VANTOUL_BIG5, 0, nullptr), VANTOUL_OK);
    close(in);
    close(out);
    EXPECT_EQ(ReadFile(folder.Path("out")), "A");
}

TEST(CapiConvertFile, LinkedDestinationKeepsItsLinkAndPermissions) {
    TempDir folder;
    ASSERT_EQ(mkdir(folder.Path("elsewhere").c_str(), 0700), 0);
    const std::string target = folder.Path("elsewhere/target");
    ASSERT_TRUE(WriteFile(folder.Path("source"), kSourceBig5));
    ASSERT_TRUE(WriteFile(target, kOld));
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The link's target is relative, so it resolves against the link's own folder, to
    // elsewhere/target.
    ASSERT_EQ(symlink("elsewhere/target", folder.Path("link").c_str()), 0);

    EXPECT_EQ(vantoul_convert_file(folder.Path("source").c_str(), folder.Path("link").c_str(),
                                   VANTOUL_BIG5, VANTOUL_UTF8, 0, nullptr),
              VANTOUL_OK);

    // lstat looks at the link itself: it must still be a link and not a regular file put in its
    // place.
    struct stat link {};
    ASSERT_EQ(lstat(folder.Path("link").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(ReadFile(target), kConvertedUtf8);
    struct stat file {};
    ASSERT_EQ(stat(target.c_str(), &file), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
    // the target must keep exactly 0640.
    EXPECT_EQ(file.st_mode & 07777, 0640u);
    // Nothing else may be left beside the target, where a replacement file would be written.
    EXPECT_EQ(folder.Names("elsewhere"), std::vector<std::string>{"target"});
}

TEST(CapiConvertFile, InPlace) {
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.Path("text"), kSourceBig5));
    // Source and destination are the same path, so the converted text has to replace the very file
    // being read.
    EXPECT_EQ(vantoul_convert_file(folder.Path("text").c_str(), folder.Path("text").c_str(),
                                   VANTOUL_BIG5, VANTOUL_UTF8, 0, nullptr),
              VANTOUL_OK);
    EXPECT_EQ(ReadFile(folder.Path("text")), kConvertedUtf8);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"text"});
}

// What is not a regular file that anyone may write is never replaced.
TEST(CapiConvertFile, RefusedDestinationsStayAsTheyWere) {
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.Path("source"), kSourceBig5));
    ASSERT_EQ(mkdir(folder.Path("folder").c_str(), 0700), 0);
    ASSERT_TRUE(WriteFile(folder.Path("read-only"), kOld));
    ASSERT_EQ(chmod(folder.Path("read-only").c_str(), 0444), 0);
    ASSERT_EQ(symlink("missing", folder.Path("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    // A folder, a file that no one may write, a dangling link, a FIFO and a path through folders
    // that do not exist are each refused with a file error.
    for (const char* name : {"folder", "read-only", "dangling", "fifo", "no/such/folder"}) {
        EXPECT_EQ(vantoul_convert_file(folder.Path("source").c_str(), folder.Path(name).c_str(),
                                       VANTOUL_BIG5, VANTOUL_UTF8, 0, nullptr),
                  VANTOUL_FILE_ERROR)
            << name;
    }
    // A source that does not exist is a file error too, and "new" is never created.
    EXPECT_EQ(vantoul_convert_file(folder.Path("missing").c_str(), folder.Path("new").c_str(),
                                   VANTOUL_BIG5, VANTOUL_UTF8, 0, nullptr),
              VANTOUL_FILE_ERROR);
    EXPECT_EQ(ReadFile(folder.Path("read-only")), kOld);
    // None of the refused destinations has been changed or removed, and nothing has been added,
    // neither "new" nor a leftover file.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"dangling", "fifo", "folder", "read-only", "source"}));
}

TEST(CapiConvertFile, SourceOf4GiBIsRefused) {
    TempDir folder;
    const int huge = open(folder.Path("huge").c_str(), O_WRONLY | O_CREAT, 0600);
    // 1 << 32 bytes, 4 GiB, in a sparse file that takes almost no disk space. A source of exactly
    // this size is refused as unsupported before any destination is made.
    ASSERT_EQ(ftruncate(huge, off_t{1} << 32), 0);  // sparse
    close(huge);
    EXPECT_EQ(vantoul_convert_file(folder.Path("huge").c_str(), folder.Path("out").c_str(),
                                   VANTOUL_BIG5, VANTOUL_UTF8, 0, nullptr),
              VANTOUL_UNSUPPORTED);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"huge"});
}

// Big5 text longer than the pieces it is decoded in, to UTF-8: the same text
// as glibc's iconv makes of the library's UTF-16LE output.
TEST(CapiConvertFile, LongBig5TextToUtf8ComesOutWhole) {
    const size_t piece = vantoul::kBig5PieceBytes;
    // piece − 1 'A's put the lead byte of a two-byte code at the last byte of the first piece and
    // its trail byte at the first byte of the next. The 'C's then put the zero byte at the last
    // byte of the second piece, and the text ends with two two-byte codes and a single high byte,
    // 2 × piece + 5 bytes in all.
    std::string big5 = std::string(piece - 1, 'A') + Bytes({0xA4, 0x40}) + "B";
    big5 += std::string(piece - 3, 'C') + Bytes({0x00, 0xC6, 0xE8, 0xF9, 0xFE, 0x81});
    TempDir folder;
    ASSERT_TRUE(WriteFile(folder.Path("long.big5"), big5));
    for (const int target : {VANTOUL_UTF16, VANTOUL_UTF8}) {
        EXPECT_EQ(vantoul_convert_file(folder.Path("long.big5").c_str(),
                                       folder.Path(std::to_string(target)).c_str(), VANTOUL_BIG5,
                                       target, 0, nullptr),
                  VANTOUL_OK);
    }
    std::string utf16 = ReadFile(folder.Path(std::to_string(VANTOUL_UTF16))).value_or("");
    // Each byte gives one UTF-16 unit, except that the three two-byte codes give one unit each: (2
    // × piece + 5 − 3) units of 2 bytes.
    ASSERT_EQ(utf16.size(), 2 * (big5.size() - 3));  // three two-byte codes
    // UTF-8 needs at most 3 bytes for a 2-byte unit and 4 for a 4-byte pair, so twice the UTF-16
    // size is always enough room.
    std::string expected(utf16.size() * 2, '\0');
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-16LE");
    char* in = utf16.data();
    size_t inLeft = utf16.size();
    char* out = expected.data();
    size_t outLeft = expected.size();
    // iconv returns (size_t)-1 on failure. On success the unused room, outLeft, is trimmed off
    // below, leaving only what it wrote.
    ASSERT_NE(iconv(toUtf8, &in, &inLeft, &out, &outLeft), static_cast<size_t>(-1));
    iconv_close(toUtf8);
    expected.resize(expected.size() - outLeft);
    EXPECT_EQ(ReadFile(folder.Path(std::to_string(VANTOUL_UTF8))), expected);
}

}  // namespace
