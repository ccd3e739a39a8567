/*
 * Tests CProfileFile, which keeps settings in an INI-style file that must be UTF-16LE with its FF
 * FE mark. SetFile takes a marked file as it is and creates a mark-only file when none exists. Any
 * unmarked file is moved aside to the first free name of Norvalex.ini.UTF8.bak, .UTF8.2.bak,
 * .UTF8.3.bak and so on, and a fresh marked file replaces it. When the move or the folder fails,
 * reads give their defaults and writes return false, until a later write can do the move. Other
 * tests cover the text each typed write produces, case-insensitive names, in-place replacement and
 * how reads parse hand-edited values.
 */
#include "profile_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "settings_test_files.h"
#include "temp_folder.h"

namespace norvalex {
namespace {

using test::FileExists;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using testing::Lines;
using testing::ReadUnicodeText;
using testing::WriteUnicodeText;

// The UTF-16LE mark alone: the whole content of a settings file before any value is written.
const std::string kMarkOnly = "\xFF\xFE";
// A plain 8-bit text file with no mark, which SetFile treats as foreign even though its text is
// valid.
const std::string kUtf8File = "[Norvalex]\r\nMaximize=1\r\n";

TEST(ProfileFileSetFile, FirstStartLeavesOnlyTheMark) {
    TempFolder folder;
    CProfileFile profile;
    profile.SetFile(folder.Path(L"Norvalex.ini"));
    EXPECT_EQ(profile.GetFile(), folder.Path(L"Norvalex.ini"));
    // With no file present, SetFile creates one holding just the mark and makes no backup.
    EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini")), kMarkOnly);
    EXPECT_FALSE(FileExists(folder.Path(L"Norvalex.ini.UTF8.bak")));
}

TEST(ProfileFileSetFile, MarkedFileIsUsedUnchanged) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    WriteUnicodeText(path, L"[Norvalex]\r\nMaximize=1\r\n");
    const std::optional<std::string> before = ReadBytes(path);
    ASSERT_TRUE(before);
    CProfileFile profile;
    profile.SetFile(path);
    // Comparing the bytes before and after proves SetFile neither rewrites nor moves a marked
    // file.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(profile.GetBool(L"Norvalex", L"Maximize", false));
}

TEST(ProfileFileSetFile, FilesWithoutTheMarkGoToTheBackupName) {
    // Each content lacks FF FE as its first two bytes, including an empty file and a lone FF. The
    // big-endian entry is a character list so its NUL byte stays in the string, where a string
    // literal would end at it.
    const std::string unmarked[] = {
        kUtf8File,
        "",                           // empty
        {'\xFE', '\xFF', '\0', '['},  // big-endian mark
        "\xEF\xBB\xBF[x]",            // UTF-8 mark
        "\xFF",                       // half a mark
    };
    for (const auto& content : unmarked) {
        // A fresh folder per case, so each backup lands on the base backup name.
        TempFolder folder;
        const std::wstring path = folder.Path(L"Norvalex.ini");
        ASSERT_TRUE(WriteBytes(path, content));
        CProfileFile profile;
        profile.SetFile(path);
        EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini.UTF8.bak")), content);
        EXPECT_EQ(ReadBytes(path), kMarkOnly);
        // The old value is not read from the moved content, so the default false comes back.
        EXPECT_FALSE(profile.GetBool(L"Norvalex", L"Maximize", false));
    }
}

// The base name and .UTF8.2 are both taken, so the file goes to .UTF8.3, and the existing backups
// keep their bytes.
TEST(ProfileFileSetFile, TakenBackupNamesAreKeptAndTheNextNumberIsUsed) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    const std::string oldBackup = "old";
    const std::string secondBackup = "2nd";
    ASSERT_TRUE(WriteBytes(folder.Path(L"Norvalex.ini.UTF8.bak"), oldBackup));
    ASSERT_TRUE(WriteBytes(folder.Path(L"Norvalex.ini.UTF8.2.bak"), secondBackup));
    ASSERT_TRUE(WriteBytes(path, kUtf8File));

    CProfileFile profile;
    profile.SetFile(path);
    EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini.UTF8.bak")), oldBackup);
    EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini.UTF8.2.bak")), secondBackup);
    EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini.UTF8.3.bak")), kUtf8File);
    EXPECT_EQ(ReadBytes(path), kMarkOnly);
    EXPECT_FALSE(profile.GetBool(L"Norvalex", L"Maximize", false));
}

TEST(ProfileFileSetFile, UnmovableFileIsIgnoredUntilItCanBeMoved) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    ASSERT_TRUE(WriteBytes(path, kUtf8File));
    // Another program holds the file open without delete sharing: it cannot be moved.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Opened with FILE_SHARE_READ only, so the rename SetFile needs fails while this handle is
    // open.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    CProfileFile profile;
    profile.SetFile(path);
    EXPECT_FALSE(FileExists(folder.Path(L"Norvalex.ini.UTF8.bak")));
    EXPECT_FALSE(profile.GetBool(L"Norvalex", L"Maximize", false));
    EXPECT_FALSE(profile.WriteUInt(L"Norvalex", L"Version", 7));
    CloseHandle(holder);
    // The failed SetFile and the failed write both left the foreign file untouched.
    EXPECT_EQ(ReadBytes(path), kUtf8File);

    // Once the file is free, the next write keeps it as a backup and starts a proper file.
    EXPECT_TRUE(profile.WriteUInt(L"Norvalex", L"Version", 7));
    EXPECT_EQ(ReadBytes(folder.Path(L"Norvalex.ini.UTF8.bak")), kUtf8File);
    // The new file holds only the value just written: nothing from the old 8-bit file is carried
    // over.
    EXPECT_EQ(Lines(ReadUnicodeText(path)),
              (std::vector<std::wstring>{L"[Norvalex]", L"Version=7"}));
}

TEST(ProfileFileSetFile, MissingFolderIsIgnored) {
    TempFolder folder;
    CProfileFile profile;
    profile.SetFile(folder.Path(L"absent\\Norvalex.ini"));
    // A missing folder gives the default 3 and a failing write, not an error.
    EXPECT_EQ(profile.GetUInt(L"Norvalex", L"Version", 3), 3u);
    EXPECT_FALSE(profile.WriteUInt(L"Norvalex", L"Version", 7));
}

TEST(ProfileFileWrite, VanishedFileComesBackWithTheMark) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    CProfileFile profile;
    profile.SetFile(path);
    // The file disappears after SetFile; the next write must recreate it with its mark, which
    // ReadUnicodeText checks, and keep the non-ASCII path characters intact.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_TRUE(profile.WriteString(L"FileWnd", L"LastPath", L"C:\\\x4E2D\x6587\\"));
    EXPECT_EQ(ReadUnicodeText(path), L"[FileWnd]\r\nLastPath=C:\\\x4E2D\x6587\\\r\n");
}

TEST(ProfileFileWrite, NothingBeforeSetFile) {
    CProfileFile profile;
    // Before any SetFile, writes fail and reads give their defaults.
    EXPECT_FALSE(profile.WriteBool(L"Norvalex", L"Maximize", true));
    EXPECT_EQ(profile.GetString(L"Norvalex", L"Maximize", L"none"), L"none");
}

TEST(ProfileFileWrite, TextFormsInTheFile) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    CProfileFile profile;
    profile.SetFile(path);
    const std::array<std::uint8_t, 4> bytes = {0x00, 0xAB, 0x0F, 0xFF};
    EXPECT_TRUE(profile.WriteBool(L"S", L"Bool", true));
    EXPECT_TRUE(profile.WriteBool(L"S", L"False", false));
    EXPECT_TRUE(profile.WriteUInt(L"S", L"UInt", 4294967295u));
    EXPECT_TRUE(profile.WriteInt(L"S", L"Int", -9999999));
    EXPECT_TRUE(profile.WriteBytes(L"S", L"Bytes", bytes.data(), bytes.size()));
    EXPECT_TRUE(profile.WriteUIntList(L"S", L"List", {120, 0, 80}));
    EXPECT_TRUE(profile.WriteUIntList(L"S", L"Empty", {}));
    EXPECT_TRUE(profile.WriteString(L"S", L"String", L"a=b;c"));
    // Bytes become two uppercase hex digits each, in order, so 00 AB 0F FF gives 00AB0FFF. Lists
    // are comma-joined with an empty list leaving nothing after the =, and a string's own = and ;
    // are written as they are.
    EXPECT_EQ(Lines(ReadUnicodeText(path)),
              (std::vector<std::wstring>{L"[S]", L"Bool=1", L"False=0", L"UInt=4294967295",
                                         L"Int=-9999999", L"Bytes=00AB0FFF", L"List=120,0,80",
                                         L"Empty=", L"String=a=b;c"}));
}

TEST(ProfileFileWrite, PlatformSyntaxReplaceInPlaceAndAppend) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    WriteUnicodeText(path,
                     L"[Norvalex]\r\nVersion=1\r\nMaximize=0\r\n[FileWnd]\r\nSmartSort=1\r\n");
    CProfileFile profile;
    profile.SetFile(path);
    // Section and key names match regardless of letter case.
    EXPECT_TRUE(profile.WriteUInt(L"NORVALEX", L"version", 5));
    EXPECT_EQ(profile.GetUInt(L"norvalex", L"VERSION", 0), 5u);
    EXPECT_TRUE(profile.WriteBool(L"Norvalex", L"Confirm", true));
    EXPECT_TRUE(profile.WriteBool(L"Filter", L"Folder", true));
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(path));
    // The new key Confirm goes to the end of its own section, before [FileWnd], and the new
    // section [Filter] goes to the end of the file.
    EXPECT_EQ(lines,
              (std::vector<std::wstring>{L"[Norvalex]", L"Version=5", L"Maximize=0", L"Confirm=1",
                                         L"[FileWnd]", L"SmartSort=1", L"[Filter]", L"Folder=1"}));
}

TEST(ProfileFileRead, TypedValuesAsTheUserMayHaveWrittenThem) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    const std::wstring longNumber(65, L'1');
    WriteUnicodeText(path,
                     L"[S]\r\nyes=yes\r\nTRUE=TRUE\r\ntwo=2\r\nno=no\r\nabc=abc\r\n"
                     L"empty=\r\nlongBool=" +
                         longNumber +
                         L"\r\nminus=-5\r\n"
                         L"big=99999999999\r\nlongUInt=" +
                         longNumber +
                         L"\r\n"
                         L"list=120,,80,\r\nrect=6400000032000000840300008A020000\r\n"
                         L"short=6400000032000000840300008A02000\r\n"
                         L"  spaced  =   7   \r\n");
    CProfileFile profile;
    profile.SetFile(path);
    EXPECT_TRUE(profile.GetBool(L"S", L"yes", false));
    EXPECT_TRUE(profile.GetBool(L"S", L"TRUE", false));
    // yes, TRUE and 2 read as true, while no and abc read as false, so only unrecognised text is
    // false, not the default.
    EXPECT_TRUE(profile.GetBool(L"S", L"two", false));
    EXPECT_FALSE(profile.GetBool(L"S", L"no", true));
    EXPECT_FALSE(profile.GetBool(L"S", L"abc", true));
    // An empty value counts as absent: both it and the missing key give the default true.
    EXPECT_TRUE(profile.GetBool(L"S", L"empty", true));
    EXPECT_TRUE(profile.GetBool(L"S", L"missing", true));
    EXPECT_FALSE(profile.GetBool(L"S", L"longBool", false));
    // Negative text comes back as its 32-bit two's complement, 4294967291, so the cast gives -5.
    EXPECT_EQ(static_cast<std::int32_t>(profile.GetUInt(L"S", L"minus", 0)), -5);
    // 99999999999 exceeds 32 bits and is clamped to 4294967295.
    EXPECT_EQ(profile.GetUInt(L"S", L"big", 0), 4294967295u);
    // A 65-digit number is rejected and the default 9 returned, unlike the clamped 11-digit one.
    EXPECT_EQ(profile.GetUInt(L"S", L"longUInt", 9), 9u);
    EXPECT_EQ(profile.GetUInt(L"S", L"empty", 9), 9u);
    EXPECT_EQ(profile.GetUInt(L"S", L"spaced", 0), 7u);
    std::vector<std::uint32_t> list = {1, 2, 3};
    profile.GetUIntList(L"S", L"list", list);
    // Empty items are dropped, so 120,,80, yields {120, 80}, and the list's old contents are
    // replaced, not appended to.
    EXPECT_EQ(list, (std::vector<std::uint32_t>{120, 80}));
    profile.GetUIntList(L"S", L"missing", list);
    // A missing key clears the list rather than leaving the caller's values.
    EXPECT_TRUE(list.empty());
    std::array<std::uint8_t, 16> rect{};
    // The 32 hex digits fill all 16 bytes, and the return value is that count. rect[0] comes from
    // the first pair, 64, and rect[12] from the thirteenth pair, 8A.
    EXPECT_EQ(profile.GetBytes(L"S", L"rect", rect.data(), rect.size()), 16u);
    EXPECT_EQ(rect[0], 0x64);
    EXPECT_EQ(rect[12], 0x8A);
    // 31 digits cannot fill 16 bytes, so the read returns 0.
    EXPECT_EQ(profile.GetBytes(L"S", L"short", rect.data(), rect.size()), 0u);
    EXPECT_EQ(profile.GetBytes(L"S", L"missing", rect.data(), rect.size()), 0u);
}

TEST(ProfileFileString, AnyTextReadsBackUnchanged) {
    TempFolder folder;
    const std::wstring path = folder.Path(L"Norvalex.ini");
    CProfileFile profile;
    profile.SetFile(path);
    std::wstring longText;
    // 3000 letters cycling a to z, then two non-ASCII characters, giving a value far longer than
    // the 511 and 512 entries.
    for (int i = 0; i < 3000; ++i) longText += static_cast<wchar_t>(L'a' + i % 26);
    longText += L"\x4E2D\x6587";
    // Leading and trailing spaces, quotes, a tab and ideographic spaces at both ends must all
    // survive, so whatever form the writer stores them in, GetString has to undo it exactly.
    const std::wstring texts[] = {
        L"",
        L"*.*",
        L"C:\\Photos\\2024\\",
        L" leading and trailing ",
        L"\"quoted\"",
        L"'single'",
        L"\"",
        L"x'",
        L"\t",
        L"\x3000\x6587\x3000",
        std::wstring(511, L'x'),
        std::wstring(512, L'y'),
        longText,
    };
    for (const std::wstring& text : texts) {
        // The same key is overwritten on each pass, so each read must see only the latest value.
        EXPECT_TRUE(profile.WriteString(L"ControlPanel", L"ReplaceFind", text));
        EXPECT_EQ(profile.GetString(L"ControlPanel", L"ReplaceFind", L"default"), text);
    }
    EXPECT_EQ(profile.GetString(L"ControlPanel", L"Missing", L"*.*"), L"*.*");
}

}  // namespace
}  // namespace norvalex
