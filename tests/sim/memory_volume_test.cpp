// The in-memory volume answers as Win32 on NTFS does where the engine's
// correctness depends on it: names found whatever their case and kept as
// given, no move over another entry, entries that someone holds open kept
// in place, streams and a full disk, and the process stopped or the power
// cut between any two calls, with exactly the bytes a disk may keep.
#include "memory_volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "file_content.h"
#include "file_system_name.h"
#include "fs_call.h"
#include "memory_file_system.h"
#include "memory_stream.h"
#include "utf_convert.h"

namespace norvalex::sim {

// AppendUtf8 appends to the empty string, giving the whole text in UTF-8 for trace messages and
// printed census entries.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string utf8;
    AppendUtf8(text, utf8);
    return utf8;
}

// gtest calls this to show a CensusEntry in a failed comparison: the path, a folder mark, the id
// after '#', and the bytes quoted as text.
void PrintTo(const CensusEntry& entry, std::ostream* out) {
    *out << Utf16ToUtf8(entry.path) << (entry.folder ? " (folder)" : "") << " #" << entry.id
         << " \"" << std::string(entry.bytes.begin(), entry.bytes.end()) << '"';
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies each char of the text as one byte, for FileContent's byte-vector calls.
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A call's result and the error it left: true, or false with `error`.
::testing::AssertionResult FailsWith(bool result, const FileSystem& fs, std::uint32_t error) {
    // A call that succeeded counts as a failure here, whatever LastError holds.
    if (result) return ::testing::AssertionFailure() << "the call succeeded";
    if (fs.LastError() != error) {
        return ::testing::AssertionFailure() << "error " << fs.LastError() << ", not " << error;
    }
    return ::testing::AssertionSuccess();
}

// Create makes or empties the file, so the text becomes its whole content. The checks stop at the
// first step that fails, and the result of Close counts too.
bool WriteWhole(FileSystem& fs, const std::u16string& path, std::string_view text) {
    std::unique_ptr<JournalStream> stream = fs.Open(path, OpenMode::Create);
    return stream != nullptr && stream->Write(text.data(), text.size()) && stream->Close();
}

// "(none)" stands for a missing path or a folder, both of which ReadFile returns as nullopt.
std::string ReadWhole(const MemoryVolume& volume, std::u16string_view path) {
    const std::optional<Bytes> bytes = volume.ReadFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

// All bits set marks a missing entry, which is distinct from the 0 that a volume keeping no ids
// gives every entry.
std::uint64_t IdOf(const MemoryVolume& volume, std::u16string_view path) {
    const std::optional<FsEntry> entry = volume.Look(path);
    return entry ? entry->id : ~std::uint64_t{0};
}

// The program's folder, a folder of files to rename with a subfolder, and an
// empty folder.
void Populate(MemoryVolume& volume) {
    // A fatal ASSERT in this void helper returns from Populate only. The failure is still recorded
    // against the test that called it.
    ASSERT_EQ(volume.MakeFolder(u"C:\\prog"), fs_error::kNone);
    ASSERT_EQ(volume.MakeFolder(u"C:\\d"), fs_error::kNone);
    ASSERT_EQ(volume.WriteFile(u"C:\\d\\a.txt", "aaa"), fs_error::kNone);
    ASSERT_EQ(volume.WriteFile(u"C:\\d\\b.txt", "bbb"), fs_error::kNone);
    ASSERT_EQ(volume.MakeFolder(u"C:\\d\\sub"), fs_error::kNone);
    ASSERT_EQ(volume.WriteFile(u"C:\\d\\sub\\c.txt", "ccc"), fs_error::kNone);
    ASSERT_EQ(volume.MakeFolder(u"C:\\d\\empty"), fs_error::kNone);
}

class VolumeTest : public ::testing::Test {
protected:
    void SetUp() override { Populate(volume); }

    MemoryVolume volume;
    MemoryFileSystem fs{volume, u"C:\\prog\\"};
};

// ---- names ----

TEST_F(VolumeTest, FindsNamesWhateverTheirCaseAndKeepsThemAsGiven) {
    // The folder is made as "Data", and the file is written through "DATA". Both spellings must
    // reach the same folder.
    ASSERT_TRUE(fs.MakeFolder(u"C:\\Data"));
    ASSERT_TRUE(WriteWhole(fs, u"C:\\DATA\\Photo.JPG", "jpg"));
    FsEntry entry;
    for (const std::u16string path :
         {u"C:\\Data\\Photo.JPG", u"c:\\data\\photo.jpg", u"C:\\DATA\\PHOTO.jpg",
          u"\\\\?\\C:\\data\\pHoTo.JpG", u"\\data\\photo.jpg"}) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        ASSERT_TRUE(fs.Look(path, entry));
        EXPECT_EQ(entry.name, u"Photo.JPG");
        EXPECT_FALSE(entry.folder);
    }
    // ".." is no way up, as in the "\\?\" form.
    EXPECT_TRUE(FailsWith(fs.Look(u"..\\Data\\Photo.JPG", entry), fs, fs_error::kInvalidName));
    // Listing through a lower-cased path still gives the name as it was first written.
    EXPECT_EQ(NamesIn(fs, u"c:\\data\\"), std::vector<std::u16string>{u"Photo.JPG"});
    // The order is by upper-cased name, D before DATA before PROG.
    EXPECT_EQ(NamesIn(fs, u"C:\\"), (std::vector<std::u16string>{u"d", u"Data", u"prog"}));
}

// Whether two names are one entry is exactly SameFileSystemName's answer.
TEST_F(VolumeTest, TakesNamesForTheSameAsTheFileSystemDoes) {
    // Some pairs are alike apart from case and some are not. The test fixes no answer itself and
    // compares each Look with SameFileSystemName.
    const std::vector<std::pair<std::u16string, std::u16string>> pairs{
        {u"abc.txt", u"ABC.TXT"},
        {u"a-b", u"a_b"},
        {u"abc", u"abcd"},
        {u"\u00FCber", u"\u00DCBER"},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9"},
        {u"stra\u00DFe", u"STRASSE"},
        {u"\uFF41", u"\uFF21"},
        {u"\u03C3", u"\u03A3"},
        {u"x\u0131", u"xI"},
        {u"\u6F22", u"\u6F22"},
    };
    for (const auto& [stored, asked] : pairs) {
        SCOPED_TRACE(Utf16ToUtf8(stored) + " / " + Utf16ToUtf8(asked));
        // Each pair starts from a fresh file, which is deleted at the end of the iteration, so
        // C:\prog holds only that file.
        ASSERT_TRUE(WriteWhole(fs, u"C:\\prog\\" + stored, "x"));
        FsEntry entry;
        EXPECT_EQ(fs.Look(u"C:\\prog\\" + asked, entry), SameFileSystemName(stored, asked));
        // A case-only rename, or a new name.
        EXPECT_TRUE(fs.Move(u"C:\\prog\\" + stored, u"C:\\prog\\" + asked));
        // Either way, the listing shows only the asked name. A case-only rename keeps one entry
        // under its new spelling, and a new name leaves nothing under the old one.
        EXPECT_EQ(NamesIn(fs, u"C:\\prog\\"), std::vector<std::u16string>{asked});
        ASSERT_TRUE(fs.Delete(u"C:\\prog\\" + asked));
    }
}

TEST_F(VolumeTest, RenamesAnEntryInPlaceWhenOnlyTheCaseChanges) {
    const std::uint64_t file = IdOf(volume, u"C:\\d\\a.txt");
    const std::uint64_t folder = IdOf(volume, u"C:\\d\\sub");
    ASSERT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\A.TXT"));
    // The source is given in other cases as well; the lookup folds case, and the target's spelling
    // becomes the name.
    ASSERT_TRUE(fs.Move(u"c:\\D\\SUB", u"C:\\d\\Sub"));
    // Upper-cased, the names are A.TXT, B.TXT, EMPTY, SUB, which is why Sub comes last though it
    // sorts first in plain ASCII.
    EXPECT_EQ(NamesIn(fs, u"C:\\d\\"),
              (std::vector<std::u16string>{u"A.TXT", u"b.txt", u"empty", u"Sub"}));
    EXPECT_EQ(IdOf(volume, u"C:\\d\\a.txt"), file);
    EXPECT_EQ(IdOf(volume, u"C:\\d\\sub"), folder);
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\A.TXT"), "aaa");
    // The folder's contents travel with the renamed folder.
    EXPECT_EQ(NamesIn(fs, u"C:\\d\\SUB\\"), std::vector<std::u16string>{u"c.txt"});
}

TEST_F(VolumeTest, ListsInTheOrderOfTheUpperCasedNamesWithNamesAsStored) {
    ASSERT_EQ(volume.MakeFolder(u"C:\\o"), fs_error::kNone);
    for (const std::u16string name : {u"b", u"\u00C4", u"_x", u"a1", u"c.TXT", u"B2"}) {
        ASSERT_EQ(volume.WriteFile(u"C:\\o\\" + name, ""), fs_error::kNone);
    }
    ASSERT_EQ(volume.MakeFolder(u"C:\\o\\A"), fs_error::kNone);

    // Counts the calls List makes to Between while it builds the listing.
    struct CountingPace : ListingPace {
        void Between() override { ++calls; }
        int calls = 0;
    } pace;
    std::vector<FsEntry> entries;
    ASSERT_TRUE(fs.List(u"C:\\o\\", entries, &pace));
    std::vector<std::u16string> names;
    for (const FsEntry& entry : entries) {
        names.push_back(entry.name);
        // Only the entry named A is a folder. Each listed id matches what the volume's Look
        // reports for that name, and is nonzero because ids are kept.
        EXPECT_EQ(entry.folder, entry.name == u"A");
        EXPECT_EQ(entry.id, IdOf(volume, u"C:\\o\\" + entry.name));
        EXPECT_NE(entry.id, 0u);
    }
    // 'A' 0x41 < '_' 0x5F < 0xC4; "C.TXT" after "B2".
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"A", u"a1", u"b", u"B2", u"c.TXT", u"_x", u"\u00C4"}));
    // Seven entries listed here give seven Between calls.
    EXPECT_EQ(pace.calls, 7);
    EXPECT_TRUE(fs.List(u"C:\\o", entries));  // the trailing '\' may be left out
    EXPECT_EQ(entries.size(), 7u);

    // A missing folder and a file used as a folder both give PathNotFound.
    EXPECT_TRUE(FailsWith(fs.List(u"C:\\nothing\\", entries), fs, fs_error::kPathNotFound));
    EXPECT_TRUE(FailsWith(fs.List(u"C:\\o\\b\\", entries), fs, fs_error::kPathNotFound));
}

// ---- moves ----

struct MoveCase {
    // Label shown by SCOPED_TRACE when the case fails.
    const char* what;
    std::u16string from;
    std::u16string to;
    // The LastError the move must leave.
    std::uint32_t error;
};

TEST_F(VolumeTest, MoveRefusesAndChangesNothing) {
    ASSERT_TRUE(volume.AddRoot(u"D:\\"));
    const std::vector<MoveCase> cases{
        {"onto another file", u"C:\\d\\a.txt", u"C:\\d\\b.txt", fs_error::kAlreadyExists},
        {"onto another file in another case", u"C:\\d\\a.txt", u"C:\\D\\B.TXT",
         fs_error::kAlreadyExists},
        {"onto a folder", u"C:\\d\\a.txt", u"C:\\d\\SUB", fs_error::kAlreadyExists},
        {"a folder onto a file", u"C:\\d\\sub", u"C:\\d\\A.txt", fs_error::kAlreadyExists},
        {"into a missing folder", u"C:\\d\\a.txt", u"C:\\d\\none\\a.txt", fs_error::kPathNotFound},
        {"into a file", u"C:\\d\\a.txt", u"C:\\d\\b.txt\\a.txt", fs_error::kPathNotFound},
        {"onto an unknown root", u"C:\\d\\a.txt", u"Q:\\a.txt", fs_error::kPathNotFound},
        {"a missing file", u"C:\\d\\none.txt", u"C:\\d\\x.txt", fs_error::kFileNotFound},
        {"out of a missing folder", u"C:\\none\\a.txt", u"C:\\d\\x.txt", fs_error::kPathNotFound},
        {"a folder into itself", u"C:\\d\\sub", u"C:\\d\\sub\\sub", fs_error::kAccessDenied},
        {"a folder into itself, other case", u"C:\\D", u"C:\\d\\SUB\\d", fs_error::kAccessDenied},
        {"a root", u"C:\\", u"C:\\x", fs_error::kAccessDenied},
        {"onto a root", u"C:\\d\\a.txt", u"D:\\", fs_error::kAlreadyExists},
        {"to another root", u"C:\\d\\a.txt", u"D:\\a.txt", kNotSameDevice},
        {"to a name with '?'", u"C:\\d\\a.txt", u"C:\\d\\a?.txt", fs_error::kInvalidName},
        {"to a name with ':'", u"C:\\d\\a.txt", u"C:\\d\\a:s", fs_error::kInvalidName},
        {"to a name with '/'", u"C:\\d\\a.txt", u"C:\\d\\x/a.txt", fs_error::kInvalidName},
        {"to a name with a control unit", u"C:\\d\\a.txt", u"C:\\d\\a\u0001",
         fs_error::kInvalidName},
        {"to an empty name", u"C:\\d\\a.txt", u"C:\\d\\\\a.txt", fs_error::kInvalidName},
        {"to '.'", u"C:\\d\\a.txt", u"C:\\d\\.", fs_error::kInvalidName},
        {"to a name of 256 units", u"C:\\d\\a.txt", u"C:\\d\\" + std::u16string(256, u'n'),
         fs_error::kPathTooLong},
        {"to a drive-relative path", u"C:\\d\\a.txt", u"C:x.txt", fs_error::kInvalidName},
    };
    // One census is taken before all the cases. Every refused move must leave it exactly equal, so
    // a half-applied move would show up.
    const std::vector<CensusEntry> before = volume.Census();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FailsWith(fs.Move(c.from, c.to), fs, c.error));
        EXPECT_EQ(volume.Census(), before);
    }
}

TEST_F(VolumeTest, MovesFilesAndFoldersAcrossFoldersKeepingTheirIds) {
    const std::uint64_t file = IdOf(volume, u"C:\\d\\a.txt");
    const std::uint64_t folder = IdOf(volume, u"C:\\d\\sub");
    const std::uint64_t inner = IdOf(volume, u"C:\\d\\sub\\c.txt");
    ASSERT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\sub\\moved.txt"));
    ASSERT_TRUE(fs.Move(u"C:\\d\\sub", u"C:\\prog\\Tree"));
    ASSERT_TRUE(fs.Move(u"\\\\?\\C:\\prog\\tree\\c.txt", u"c.txt"));  // into C:\prog
    EXPECT_EQ(IdOf(volume, u"C:\\prog\\Tree\\moved.txt"), file);
    EXPECT_EQ(IdOf(volume, u"C:\\prog\\Tree"), folder);
    EXPECT_EQ(IdOf(volume, u"C:\\prog\\c.txt"), inner);
    // The content and the name survive two moves and are found in any case.
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\tree\\MOVED.TXT"), "aaa");
    // The census lists every entry by full path in this order, with no entry for the root itself.
    const std::vector<CensusEntry> census = volume.Census();
    std::vector<std::u16string> paths;
    for (const CensusEntry& entry : census) paths.push_back(entry.path);
    EXPECT_EQ(paths, (std::vector<std::u16string>{
                         u"C:\\d", u"C:\\d\\b.txt", u"C:\\d\\empty", u"C:\\prog",
                         u"C:\\prog\\c.txt", u"C:\\prog\\Tree", u"C:\\prog\\Tree\\moved.txt"}));
    // Seven entries must give seven distinct ids.
    std::set<std::uint64_t> ids;
    for (const CensusEntry& entry : census) ids.insert(entry.id);
    EXPECT_EQ(ids.size(), census.size());
}

TEST(MemoryVolumeIds, AreZeroOnAVolumeThatKeepsNone) {
    VolumeOptions options;
    options.keepIds = false;
    MemoryVolume volume(options);
    MemoryFileSystem fs(volume, u"C:\\");
    ASSERT_TRUE(fs.MakeFolder(u"C:\\f"));
    ASSERT_TRUE(WriteWhole(fs, u"C:\\f\\x", "x"));
    // A move and a listing still work with every id zero.
    ASSERT_TRUE(fs.Move(u"C:\\f\\x", u"C:\\y"));
    std::vector<FsEntry> entries;
    ASSERT_TRUE(fs.List(u"C:\\", entries));
    // The two entries are the folder f and the moved file y.
    ASSERT_EQ(entries.size(), 2u);
    for (const FsEntry& entry : entries) EXPECT_EQ(entry.id, 0u);
    for (const CensusEntry& entry : volume.Census()) EXPECT_EQ(entry.id, 0u);
}

// ---- other calls ----

TEST_F(VolumeTest, ReplacePutsAFileOverAnotherInOneStep) {
    const std::uint64_t a = IdOf(volume, u"C:\\d\\a.txt");
    // The target is named in other cases. The listing below shows that the name comes from the
    // target's spelling, B.TXT, while the id and the content are a.txt's.
    ASSERT_TRUE(fs.Replace(u"C:\\d\\a.txt", u"C:\\D\\B.TXT"));
    EXPECT_EQ(NamesIn(fs, u"C:\\d\\"), (std::vector<std::u16string>{u"B.TXT", u"empty", u"sub"}));
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\b.txt"), "aaa");
    EXPECT_EQ(IdOf(volume, u"C:\\d\\b.txt"), a);
    // Before: a, b and c held 3 bytes each, 9 in all. After: b (now aaa) and c, 6 bytes, so bbb
    // was freed.
    EXPECT_EQ(volume.UsedBytes(), 6u);  // the replaced file's bytes are gone

    ASSERT_TRUE(fs.Replace(u"C:\\d\\b.txt", u"C:\\d\\sub\\new.txt"));  // to a new name
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\sub\\new.txt"), "aaa");
    EXPECT_FALSE(volume.Look(u"C:\\d\\b.txt"));

    // Refused: a file over a folder, a folder as source, a missing source, and a missing target
    // folder. None may change the census.
    const std::vector<CensusEntry> before = volume.Census();
    EXPECT_TRUE(
        FailsWith(fs.Replace(u"C:\\d\\sub\\new.txt", u"C:\\d\\sub"), fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(fs.Replace(u"C:\\d\\sub", u"C:\\d\\x"), fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(fs.Replace(u"C:\\d\\none", u"C:\\d\\x"), fs, fs_error::kFileNotFound));
    EXPECT_TRUE(
        FailsWith(fs.Replace(u"C:\\d\\sub\\new.txt", u"C:\\none\\x"), fs, fs_error::kPathNotFound));
    EXPECT_EQ(volume.Census(), before);
}

TEST_F(VolumeTest, FoldersAreMadeAndRemovedOnlyWhenTheyMay) {
    EXPECT_TRUE(FailsWith(fs.MakeFolder(u"C:\\d\\SUB"), fs, fs_error::kAlreadyExists));
    EXPECT_TRUE(FailsWith(fs.MakeFolder(u"C:\\d\\A.TXT"), fs, fs_error::kAlreadyExists));
    EXPECT_TRUE(FailsWith(fs.MakeFolder(u"C:\\none\\x"), fs, fs_error::kPathNotFound));
    // A folder with contents cannot be removed, and RemoveFolder on a file gives kNotAFolder.
    EXPECT_TRUE(FailsWith(fs.RemoveFolder(u"C:\\d\\sub"), fs, fs_error::kDirNotEmpty));
    EXPECT_TRUE(FailsWith(fs.RemoveFolder(u"C:\\d\\a.txt"), fs, kNotAFolder));
    EXPECT_TRUE(FailsWith(fs.RemoveFolder(u"C:\\d\\none"), fs, fs_error::kFileNotFound));
    // Delete refuses a folder with AccessDenied, and a missing name gives FileNotFound.
    EXPECT_TRUE(FailsWith(fs.Delete(u"C:\\d\\sub"), fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(fs.Delete(u"C:\\d\\none"), fs, fs_error::kFileNotFound));
    // The refused calls left c.txt in place.
    ASSERT_TRUE(volume.Look(u"C:\\d\\sub\\c.txt"));

    ASSERT_TRUE(fs.Delete(u"C:\\d\\sub\\C.TXT"));
    ASSERT_TRUE(fs.RemoveFolder(u"C:\\D\\Sub\\"));
    ASSERT_TRUE(fs.MakeFolder(u"C:\\d\\New"));
    EXPECT_EQ(NamesIn(fs, u"C:\\d\\"),
              (std::vector<std::u16string>{u"a.txt", u"b.txt", u"empty", u"New"}));
    // Only a.txt and b.txt hold bytes now, 3 each.
    EXPECT_EQ(volume.UsedBytes(), 6u);
}

TEST_F(VolumeTest, TakesPathsAsTheLongFormDoes) {
    // Relative to the program's folder, on its root, and literal names.
    ASSERT_TRUE(fs.MakeFolder(u"undo"));
    ASSERT_TRUE(WriteWhole(fs, u"undo\\undo01.undo", "j"));
    // \d\aux resolves against the current folder's root to C:\d\aux and is an ordinary file.
    // Trailing dots and spaces stay part of the name.
    ASSERT_TRUE(WriteWhole(fs, u"\\d\\aux", "device name"));
    ASSERT_TRUE(WriteWhole(fs, u"C:\\d\\dots...", "trailing dots"));
    ASSERT_TRUE(WriteWhole(fs, u"C:\\d\\space ", "trailing space"));
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\undo\\undo01.undo"), "j");
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\AUX"), "device name");
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\dots..."), "trailing dots");
    // Neither file can be reached with its trailing dots or space left off.
    EXPECT_FALSE(volume.Look(u"C:\\d\\dots"));
    EXPECT_FALSE(volume.Look(u"C:\\d\\space"));

    const std::u16string deep = u"C:\\" + std::u16string(200, u'x');
    std::u16string path = deep;
    while (path.size() + 201 <= kMaxPathUnits) path += u'\\' + std::u16string(200, u'x');
    FsEntry entry;
    EXPECT_TRUE(FailsWith(fs.Look(path, entry), fs, fs_error::kPathNotFound));
    EXPECT_TRUE(FailsWith(fs.Look(path + u"\\" + std::u16string(200, u'y'), entry), fs,
                          fs_error::kPathTooLong));
    // Relative to a deep current folder: the whole path counts.
    MemoryFileSystem deepFs(volume, path + u"\\");
    EXPECT_TRUE(
        FailsWith(deepFs.Look(std::u16string(200, u'y'), entry), deepFs, fs_error::kPathTooLong));
    // A one-unit name still fits after the deep folder, so it is merely missing.
    EXPECT_TRUE(FailsWith(deepFs.Look(u"y", entry), deepFs, fs_error::kPathNotFound));
    // A drive letter with no backslash is refused as a name, and an empty path is not found.
    EXPECT_TRUE(FailsWith(fs.Look(u"C:", entry), fs, fs_error::kInvalidName));
    EXPECT_TRUE(FailsWith(fs.Look(u"", entry), fs, fs_error::kPathNotFound));

    ASSERT_TRUE(volume.AddRoot(u"\\\\server\\share\\"));
    ASSERT_TRUE(fs.MakeFolder(u"\\\\Server\\SHARE\\f"));
    ASSERT_TRUE(fs.Look(u"\\\\?\\UNC\\server\\share\\F", entry));
    // The name is kept as made, lower-case f, though it was asked for as F.
    EXPECT_EQ(entry.name, u"f");
}

// ---- entries held open ----

struct CallCase {
    const char* what;
    std::function<bool(FileSystem&)> call;
};

// Every call that needs an entry nobody holds, on the held file
// C:\d\sub\c.txt or the held empty folder C:\d\empty.
std::vector<CallCase> CallsOnHeldEntries() {
    // Each call also runs on a freshly populated volume, where nothing is held, and must succeed
    // there. So a refusal comes only from the hold.
    return {
        {"move the file",
         [](FileSystem& fs) { return fs.Move(u"C:\\d\\sub\\c.txt", u"C:\\d\\x"); }},
        {"move the folder above it",
         [](FileSystem& fs) { return fs.Move(u"C:\\d\\sub", u"C:\\d\\moved"); }},
        {"move the folder two above it",
         [](FileSystem& fs) { return fs.Move(u"C:\\d", u"C:\\prog\\d"); }},
        {"delete it", [](FileSystem& fs) { return fs.Delete(u"C:\\d\\sub\\c.txt"); }},
        {"replace it",
         [](FileSystem& fs) { return fs.Replace(u"C:\\d\\a.txt", u"C:\\d\\sub\\c.txt"); }},
        {"replace with it",
         [](FileSystem& fs) { return fs.Replace(u"C:\\d\\sub\\c.txt", u"C:\\d\\a.txt"); }},
        {"open it to update",
         [](FileSystem& fs) { return fs.Open(u"C:\\d\\sub\\c.txt", OpenMode::Update) != nullptr; }},
        {"open it anew",
         [](FileSystem& fs) { return fs.Open(u"C:\\d\\sub\\c.txt", OpenMode::Create) != nullptr; }},
        {"remove the held folder", [](FileSystem& fs) { return fs.RemoveFolder(u"C:\\d\\empty"); }},
        {"move the held folder",
         [](FileSystem& fs) { return fs.Move(u"C:\\d\\empty", u"C:\\d\\e2"); }},
    };
}

TEST_F(VolumeTest, AnEntryAnotherProgramHoldsIsNeitherMovedNorDeleted) {
    // Held through an upper-cased path, the hold lands on the same entry.
    ASSERT_EQ(volume.Hold(u"C:\\D\\SUB\\C.TXT"), fs_error::kNone);
    ASSERT_EQ(volume.Hold(u"C:\\d\\empty"), fs_error::kNone);
    // Every refused call must leave this census unchanged.
    const std::vector<CensusEntry> before = volume.Census();
    for (const CallCase& c : CallsOnHeldEntries()) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FailsWith(c.call(fs), fs, fs_error::kSharingViolation));
        EXPECT_EQ(volume.Census(), before);
        // Where nothing is held, the same call goes through.
        MemoryVolume free;
        Populate(free);
        MemoryFileSystem other(free, u"C:\\");
        EXPECT_TRUE(c.call(other));
    }
    // Reading it and moving its neighbours is no trouble.
    std::unique_ptr<JournalStream> reader = fs.Open(u"C:\\d\\sub\\c.txt", OpenMode::Read);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->Close());
    // a.txt moves into sub and back out, though sub holds the held file. Only the held entry and
    // the folders above it are pinned in place.
    EXPECT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\sub\\a.txt"));
    EXPECT_TRUE(fs.Move(u"C:\\d\\sub\\a.txt", u"C:\\d\\a.txt"));
    // Another program meets the hold as well.
    EXPECT_EQ(volume.Rename(u"C:\\d\\sub", u"C:\\d\\x"), fs_error::kSharingViolation);
    EXPECT_EQ(volume.Remove(u"C:\\d\\empty"), fs_error::kSharingViolation);

    // Held twice, released twice.
    ASSERT_EQ(volume.Hold(u"C:\\d\\empty"), fs_error::kNone);
    ASSERT_EQ(volume.Release(u"C:\\d\\empty"), fs_error::kNone);
    EXPECT_TRUE(FailsWith(fs.RemoveFolder(u"C:\\d\\empty"), fs, fs_error::kSharingViolation));
    ASSERT_EQ(volume.Release(u"C:\\d\\empty"), fs_error::kNone);
    EXPECT_NE(volume.Release(u"C:\\d\\empty"), fs_error::kNone);
    EXPECT_TRUE(fs.RemoveFolder(u"C:\\d\\empty"));
    ASSERT_EQ(volume.Release(u"C:\\d\\sub\\c.txt"), fs_error::kNone);
    // With c.txt released, Update opens it. The returned stream is destroyed at the end of the
    // statement, which closes it, so the moves after it go through.
    EXPECT_NE(fs.Open(u"C:\\d\\sub\\c.txt", OpenMode::Update), nullptr);
    EXPECT_TRUE(fs.Move(u"C:\\d\\sub", u"C:\\d\\moved"));
    EXPECT_TRUE(fs.Delete(u"C:\\d\\moved\\c.txt"));
}

TEST_F(VolumeTest, AFileOpenInAStreamIsNeitherMovedNorDeletedUntilClosed) {
    std::unique_ptr<JournalStream> stream = fs.Open(u"C:\\d\\a.txt", OpenMode::Read);
    ASSERT_NE(stream, nullptr);
    // An open Read stream blocks moving and deleting the file and its folder, for the process and
    // for another program alike.
    EXPECT_TRUE(FailsWith(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"), fs, fs_error::kSharingViolation));
    EXPECT_TRUE(FailsWith(fs.Delete(u"C:\\d\\a.txt"), fs, fs_error::kSharingViolation));
    EXPECT_TRUE(FailsWith(fs.Move(u"C:\\d", u"C:\\e"), fs, fs_error::kSharingViolation));
    EXPECT_EQ(volume.Remove(u"C:\\d"), fs_error::kSharingViolation);
    // Streams share writing: another opens it to update.
    EXPECT_NE(fs.Open(u"C:\\d\\a.txt", OpenMode::Update), nullptr);
    ASSERT_TRUE(stream->Close());
    EXPECT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"));
    stream = fs.Open(u"C:\\d\\x", OpenMode::Update);
    stream.reset();  // a stream destroyed open is closed
    EXPECT_TRUE(fs.Delete(u"C:\\d\\x"));
}

// ---- streams ----

TEST_F(VolumeTest, StreamsWriteReadSeekCutAndMeasure) {
    // Relative, so the file is C:\prog\j.bin.
    std::unique_ptr<JournalStream> stream = fs.Open(u"j.bin", OpenMode::Create);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->Write("0123456789", 10));
    EXPECT_EQ(stream->Size(), 10u);
    ASSERT_TRUE(stream->SeekFromStart(2));
    char buffer[16] = {};
    // Reading 3 from offset 2 of 0123456789 gives 234 and leaves the position at 5.
    EXPECT_EQ(stream->Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_FALSE(stream->AtEnd());
    // ab overwrites 56, so the content becomes 01234ab789.
    ASSERT_TRUE(stream->Write("ab", 2));  // at 5
    // 4 before the end of 10 is offset 6, so even a 16-unit read returns only b789.
    ASSERT_TRUE(stream->SeekBeforeEnd(4));
    EXPECT_EQ(stream->Read(buffer, 16), 4u);
    EXPECT_EQ(std::string(buffer, 4), "b789");
    EXPECT_TRUE(stream->AtEnd());
    // 11 before the end of 10 would be offset -1.
    EXPECT_TRUE(FailsWith(stream->SeekBeforeEnd(11), fs, kNegativeSeek));
    ASSERT_TRUE(stream->SeekFromStart(0));
    EXPECT_FALSE(stream->AtEnd());
    // The cut leaves 01234ab and moves the position to the new end, 7.
    ASSERT_TRUE(stream->Truncate(7));
    ASSERT_TRUE(stream->Write("X", 1));  // at 7, where the cut left it
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\j.bin"), "01234abX");
    // Growing to 10 pads with zero bytes.
    ASSERT_TRUE(stream->Truncate(10));
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\j.bin"), std::string("01234abX\0\0", 10));
    // Seeking to 12 past the end of 10 and writing fills offsets 10 and 11 with zeros, giving 13
    // bytes.
    ASSERT_TRUE(stream->SeekFromStart(12));
    ASSERT_TRUE(stream->Write("Z", 1));
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\j.bin"), std::string("01234abX\0\0\0\0Z", 13));
    ASSERT_TRUE(stream->Sync());
    ASSERT_TRUE(stream->Close());
    // A second Close still succeeds, but afterwards Write fails with kInvalidHandle and Read
    // returns 0.
    EXPECT_TRUE(stream->Close());
    EXPECT_TRUE(FailsWith(stream->Write("y", 1), fs, kInvalidHandle));
    EXPECT_EQ(stream->Read(buffer, 1), 0u);

    // Update keeps the bytes, Read refuses to change them, Create empties.
    stream = fs.Open(u"j.bin", OpenMode::Update);
    ASSERT_NE(stream, nullptr);
    // Update keeps all 13 bytes.
    EXPECT_EQ(stream->Size(), 13u);
    stream = fs.Open(u"J.BIN", OpenMode::Read);
    ASSERT_NE(stream, nullptr);
    // A Read stream refuses Write, Truncate and Sync with AccessDenied.
    EXPECT_TRUE(FailsWith(stream->Write("y", 1), fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(stream->Truncate(0), fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(stream->Sync(), fs, fs_error::kAccessDenied));
    // The new Create opens while the Read stream is still alive until the assignment destroys it.
    // Only locks and holds refuse an open.
    stream = fs.Open(u"j.bin", OpenMode::Create);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Size(), 0u);
    EXPECT_EQ(NamesIn(fs, u"C:\\prog\\"), std::vector<std::u16string>{u"j.bin"});

    // Read and Update need the file to exist, a folder opens in no mode, and Create cannot make a
    // missing parent.
    EXPECT_TRUE(
        FailsWith(fs.Open(u"none", OpenMode::Read) != nullptr, fs, fs_error::kFileNotFound));
    EXPECT_TRUE(
        FailsWith(fs.Open(u"none", OpenMode::Update) != nullptr, fs, fs_error::kFileNotFound));
    EXPECT_TRUE(
        FailsWith(fs.Open(u"C:\\d\\sub", OpenMode::Read) != nullptr, fs, fs_error::kAccessDenied));
    EXPECT_TRUE(FailsWith(fs.Open(u"C:\\d\\sub", OpenMode::Create) != nullptr, fs,
                          fs_error::kAccessDenied));
    EXPECT_TRUE(
        FailsWith(fs.Open(u"none\\x", OpenMode::Create) != nullptr, fs, fs_error::kPathNotFound));
}

TEST(MemoryVolumeFull, WritesWhatFitsThenFailsAsAFullDisk) {
    VolumeOptions options;
    options.sizeLimit = 10;
    MemoryVolume volume(options);
    MemoryFileSystem fs(volume, u"C:\\");
    std::unique_ptr<JournalStream> first = fs.Open(u"first", OpenMode::Create);
    std::unique_ptr<JournalStream> second = fs.Open(u"second", OpenMode::Create);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // Limit 10 and first holds 6, so second's 6-byte write gets 4 bytes in (abcd) before failing
    // with kDiskFull, which brings the used bytes to 10.
    ASSERT_TRUE(first->Write("123456", 6));
    EXPECT_TRUE(FailsWith(second->Write("abcdef", 6), fs, fs_error::kDiskFull));
    EXPECT_EQ(ReadWhole(volume, u"C:\\second"), "abcd");
    EXPECT_EQ(volume.UsedBytes(), 10u);
    // With no room left, a 1-byte write and growing first to 7 both fail. first keeps its 6 bytes.
    EXPECT_TRUE(FailsWith(second->Write("e", 1), fs, fs_error::kDiskFull));
    EXPECT_TRUE(FailsWith(first->Truncate(7), fs, fs_error::kDiskFull));
    EXPECT_EQ(ReadWhole(volume, u"C:\\first"), "123456");
    // Over bytes already there a write needs no room.
    ASSERT_TRUE(first->SeekFromStart(0));
    EXPECT_TRUE(first->Write("ABCDEF", 6));
    // Cutting first to 2 frees 4 bytes, exactly what efgh needs: second reaches 8, and 2 + 8 = 10.
    ASSERT_TRUE(first->Truncate(2));
    EXPECT_TRUE(second->Write("efgh", 4));
    EXPECT_EQ(ReadWhole(volume, u"C:\\second"), "abcdefgh");
    EXPECT_EQ(ReadWhole(volume, u"C:\\first"), "AB");
    // second's stream is still open, so the Delete is refused until the stream is destroyed.
    EXPECT_TRUE(FailsWith(fs.Delete(u"second"), fs, fs_error::kSharingViolation));
    second.reset();
    ASSERT_TRUE(fs.Delete(u"second"));
    EXPECT_EQ(volume.UsedBytes(), 2u);
    // Only AB's 2 bytes remain, so an 8-byte write fits exactly.
    EXPECT_TRUE(first->Write("CDEFGHIJ", 8));
}

// ---- the hook ----

TEST_F(VolumeTest, AsksTheHookBeforeEveryCallWithWhatItIs) {
    std::vector<FsCall> calls;
    // Records every call the hook is asked about and lets each go through.
    fs.SetHook([&](const FsCall& call) {
        calls.push_back(call);
        return FsAnswer::Proceed();
    });
    FsEntry entry;
    std::vector<FsEntry> entries;
    fs.List(u"C:\\d\\", entries);
    fs.Look(u"a", entry);
    fs.Move(u"C:\\d\\a.txt", u"C:\\d\\m.txt", FileOp::StoreMove);
    fs.Replace(u"C:\\d\\m.txt", u"C:\\d\\b.txt");
    fs.MakeFolder(u"f");
    fs.RemoveFolder(u"f");
    fs.Delete(u"C:\\d\\b.txt");
    std::unique_ptr<StoreLock> lock = fs.LockStore(u"lock");
    std::unique_ptr<JournalStream> stream = fs.Open(u"j", OpenMode::Update);  // fails: none
    stream = fs.Open(u"j", OpenMode::Create);
    ASSERT_NE(stream, nullptr);
    char unit = 0;
    stream->Write("x", 1);
    stream->Sync();
    stream->SeekFromStart(0);
    stream->Read(&unit, 1);
    stream->SeekBeforeEnd(1);
    stream->Size();
    stream->Truncate(0);
    stream->AtEnd();
    stream->Close();
    stream->Close();  // closed already: nothing to ask

    struct Expected {
        FsMethod method;
        FileOp op;
        std::u16string path;
        std::u16string to;
    };
    // AtEnd and the second Close do not appear: neither asks the hook. Seeks, Read and Size report
    // JournalOpen as their op, and Truncate reports JournalWrite.
    const std::vector<Expected> expected{
        {FsMethod::List, FileOp::List, u"C:\\d\\", u""},
        {FsMethod::Look, FileOp::List, u"a", u""},
        {FsMethod::Move, FileOp::StoreMove, u"C:\\d\\a.txt", u"C:\\d\\m.txt"},
        {FsMethod::Replace, FileOp::StoreMove, u"C:\\d\\m.txt", u"C:\\d\\b.txt"},
        {FsMethod::MakeFolder, FileOp::CreateFolder, u"f", u""},
        {FsMethod::RemoveFolder, FileOp::RemoveFolder, u"f", u""},
        {FsMethod::Delete, FileOp::StoreDelete, u"C:\\d\\b.txt", u""},
        {FsMethod::LockStore, FileOp::StoreLock, u"lock", u""},
        {FsMethod::Open, FileOp::JournalOpen, u"j", u""},
        {FsMethod::Open, FileOp::JournalOpen, u"j", u""},
        {FsMethod::Write, FileOp::JournalWrite, u"j", u""},
        {FsMethod::Sync, FileOp::JournalSync, u"j", u""},
        {FsMethod::SeekFromStart, FileOp::JournalOpen, u"j", u""},
        {FsMethod::Read, FileOp::JournalOpen, u"j", u""},
        {FsMethod::SeekBeforeEnd, FileOp::JournalOpen, u"j", u""},
        {FsMethod::Size, FileOp::JournalOpen, u"j", u""},
        {FsMethod::Truncate, FileOp::JournalWrite, u"j", u""},
        {FsMethod::Close, FileOp::JournalClose, u"j", u""},
    };
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(MethodName(expected[i].method));
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].path, expected[i].path);
        EXPECT_EQ(calls[i].to, expected[i].to);
        // Sequence numbers run from 1 in the order this process asked.
        EXPECT_EQ(calls[i].sequence, i + 1);
        EXPECT_EQ(calls[i].process, fs.ProcessId());
    }
    // Relative paths come back in fullPath resolved against C:\prog\. calls[13] is the stream's
    // Read.
    EXPECT_EQ(calls[1].fullPath, u"C:\\prog\\a");
    EXPECT_EQ(calls[2].fullPath, u"C:\\d\\a.txt");
    EXPECT_EQ(calls[2].fullTo, u"C:\\d\\m.txt");
    EXPECT_EQ(calls[7].fullPath, u"C:\\prog\\lock");
    EXPECT_EQ(calls[13].fullPath, u"C:\\prog\\j");
    // The failed Update open and the Create open each record their mode.
    EXPECT_EQ(calls[8].mode, OpenMode::Update);
    EXPECT_EQ(calls[9].mode, OpenMode::Create);
    // Calls() counts every asked call, the failed Update open included.
    EXPECT_EQ(fs.Calls(), expected.size());
}

// Calls that change the volume when they go through.
std::vector<CallCase> ChangingCalls() {
    return {
        {"move", [](FileSystem& fs) { return fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"); }},
        {"replace", [](FileSystem& fs) { return fs.Replace(u"C:\\d\\a.txt", u"C:\\d\\b.txt"); }},
        {"make a folder", [](FileSystem& fs) { return fs.MakeFolder(u"C:\\d\\new"); }},
        {"remove a folder", [](FileSystem& fs) { return fs.RemoveFolder(u"C:\\d\\empty"); }},
        {"delete", [](FileSystem& fs) { return fs.Delete(u"C:\\d\\a.txt"); }},
        {"open anew",
         [](FileSystem& fs) { return fs.Open(u"C:\\d\\a.txt", OpenMode::Create) != nullptr; }},
        {"lock", [](FileSystem& fs) { return fs.LockStore(u"C:\\d\\lock") != nullptr; }},
        {"write",
         [](FileSystem& fs) {
             // The Update open is the one call the next test's hook lets through, so the write or
             // the cut is the call that fails.
             std::unique_ptr<JournalStream> stream = fs.Open(u"C:\\d\\a.txt", OpenMode::Update);
             return stream != nullptr && stream->Write("z", 1);
         }},
        {"cut",
         [](FileSystem& fs) {
             std::unique_ptr<JournalStream> stream = fs.Open(u"C:\\d\\a.txt", OpenMode::Update);
             return stream != nullptr && stream->Truncate(1);
         }},
    };
}

TEST_F(VolumeTest, AFailureTheHookAsksForChangesNothing) {
    const std::vector<CensusEntry> before = volume.Census();
    // The last call of each case fails; an Open before it goes through.
    fs.SetHook([](const FsCall& call) {
        // Every call except an Update open fails with 1117, so each case below fails at its
        // changing call.
        return call.method == FsMethod::Open && call.mode == OpenMode::Update
                   ? FsAnswer::Proceed()
                   : FsAnswer::Fail(1117);
    });
    for (const CallCase& c : ChangingCalls()) {
        SCOPED_TRACE(c.what);
        // Each case fails with the code the hook chose and leaves the census as it was.
        EXPECT_TRUE(FailsWith(c.call(fs), fs, 1117));
        EXPECT_EQ(volume.Census(), before);
        // On a fresh volume with no hook, the same call succeeds and changes the census, so each
        // case would have changed something.
        MemoryVolume other;
        Populate(other);
        MemoryFileSystem proceeding(other, u"C:\\");
        EXPECT_TRUE(c.call(proceeding));
        EXPECT_NE(other.Census(), before);
    }
    // A stream's Close that fails releases the stream all the same.
    fs.SetHook([](const FsCall& call) {
        return call.method == FsMethod::Close ? FsAnswer::Fail(1117) : FsAnswer::Proceed();
    });
    std::unique_ptr<JournalStream> stream = fs.Open(u"C:\\d\\a.txt", OpenMode::Update);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(FailsWith(stream->Close(), fs, 1117));
    // The Delete goes through, so the failed Close still dropped the file's open stream.
    EXPECT_TRUE(fs.Delete(u"C:\\d\\a.txt"));
}

TEST_F(VolumeTest, TheHookAimsAtCallsByTheirSequenceNumbers) {
    fs.SetHook([](const FsCall& call) {
        switch (call.sequence) {
            case 2:
                // The second call, the first Move, fails with the chosen error.
                return FsAnswer::Fail(fs_error::kLockViolation);
            case 4:
                // The fourth call, MakeFolder, stops the process.
                return FsAnswer::Kill();
            default:
                return FsAnswer::Proceed();
        }
    });
    FsEntry entry;
    EXPECT_TRUE(fs.Look(u"C:\\d\\a.txt", entry));
    EXPECT_TRUE(FailsWith(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"), fs, fs_error::kLockViolation));
    // The third call retries the move and goes through.
    EXPECT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"));
    EXPECT_THROW(fs.MakeFolder(u"C:\\d\\new"), ProcessStopped);
    // Four calls were asked, the one that killed the process included.
    EXPECT_EQ(fs.Calls(), 4u);
    EXPECT_TRUE(volume.Look(u"C:\\d\\x"));
    EXPECT_FALSE(volume.Look(u"C:\\d\\new"));
}

TEST_F(VolumeTest, TheHookMayChangeTheVolumeBetweenTwoCalls) {
    // Another program takes the name just before the move that wanted it.
    fs.SetHook([&](const FsCall& call) {
        // The hook runs before the Move's own checks, so the Move meets the new file. Its name is
        // Target.txt, and case folding makes it the target, hence AlreadyExists.
        if (call.method == FsMethod::Move) volume.WriteFile(u"C:\\d\\Target.txt", "other");
        return FsAnswer::Proceed();
    });
    EXPECT_TRUE(
        FailsWith(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\target.txt"), fs, fs_error::kAlreadyExists));
    // Neither file changed: the other program's bytes are kept, and a.txt is still in place.
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\target.txt"), "other");
    EXPECT_EQ(ReadWhole(volume, u"C:\\d\\a.txt"), "aaa");
}

// ---- stops ----

// Every call a stopped process might still make; none may throw or change
// anything.
void EveryCallFailsQuietly(MemoryFileSystem& fs, JournalStream* stream) {
    FsEntry entry;
    std::vector<FsEntry> entries;
    // All the calls run inside one NO_THROW block. Afterwards LastError must hold
    // kProcessStoppedError, the code the last of them left.
    EXPECT_NO_THROW({
        EXPECT_FALSE(fs.List(u"C:\\d\\", entries));
        EXPECT_FALSE(fs.Look(u"C:\\d\\a.txt", entry));
        EXPECT_FALSE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"));
        EXPECT_FALSE(fs.Replace(u"C:\\d\\a.txt", u"C:\\d\\b.txt"));
        EXPECT_FALSE(fs.MakeFolder(u"C:\\d\\new"));
        EXPECT_FALSE(fs.RemoveFolder(u"C:\\d\\sub"));
        EXPECT_FALSE(fs.Delete(u"C:\\d\\b.txt"));
        EXPECT_EQ(fs.Open(u"C:\\d\\a.txt", OpenMode::Read), nullptr);
        EXPECT_EQ(fs.LockStore(u"lock"), nullptr);
        if (stream != nullptr) {
            char unit = 0;
            EXPECT_FALSE(stream->Write("x", 1));
            EXPECT_EQ(stream->Read(&unit, 1), 0u);
            EXPECT_FALSE(stream->SeekFromStart(0));
            EXPECT_FALSE(stream->Sync());
            EXPECT_FALSE(stream->Truncate(0));
            // Size reports 0 for a stopped process's stream, not the file's length.
            EXPECT_EQ(stream->Size(), 0u);
            EXPECT_FALSE(stream->Close());
        }
    });
    EXPECT_EQ(fs.LastError(), kProcessStoppedError);
}

TEST_F(VolumeTest, AKilledProcessThrowsOnceThenEveryCallFailsQuietly) {
    // The lock and the stream are made before the hook is set, so they are not counted in asked.
    std::unique_ptr<StoreLock> lock = fs.LockStore(u"lock");
    ASSERT_NE(lock, nullptr);
    std::unique_ptr<JournalStream> stream = fs.Open(u"journal", OpenMode::Create);
    ASSERT_NE(stream, nullptr);
    int asked = 0;
    int writes = 0;
    fs.SetHook([&](const FsCall& call) {
        ++asked;
        // Only the second Write kills the process, and asked counts both Writes.
        return call.method == FsMethod::Write && ++writes == 2 ? FsAnswer::Kill()
                                                               : FsAnswer::Proceed();
    });
    ASSERT_TRUE(stream->Write("first", 5));
    EXPECT_THROW(stream->Write("second", 6), ProcessStopped);
    EXPECT_FALSE(fs.Alive());
    const std::vector<CensusEntry> after = volume.Census();
    EveryCallFailsQuietly(fs, stream.get());
    EXPECT_EQ(asked, 2);  // a stopped process asks nothing
    EXPECT_EQ(volume.Census(), after);
    // The write before the stop stays; the stopped one never happened.
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\journal"), "first");

    // Its lock and its stream went with it.
    MemoryFileSystem next(volume, u"C:\\prog\\");
    std::unique_ptr<StoreLock> nextLock = next.LockStore(u"LOCK");
    EXPECT_NE(nextLock, nullptr);
    EXPECT_TRUE(next.Delete(u"journal"));
    // Destroying the stopped process's lock does not take the new one.
    lock.reset();
    stream.reset();
    MemoryFileSystem third(volume, u"C:\\prog\\");
    // next's lock is still alive, so a third process is refused. Destroying the dead process's
    // StoreLock released nothing.
    EXPECT_EQ(third.LockStore(u"lock"), nullptr);
}

TEST_F(VolumeTest, AProcessStoppedFromOutsideThrowsAtItsNextCall) {
    FsEntry entry;
    ASSERT_TRUE(fs.Look(u"C:\\d", entry));
    // Killed between calls: the next call throws once, and the calls after it fail quietly.
    fs.Kill();
    EXPECT_THROW(fs.Look(u"C:\\d", entry), ProcessStopped);
    EveryCallFailsQuietly(fs, nullptr);
}

TEST_F(VolumeTest, AStopMetWhileUnwindingDoesNotThrow) {
    std::unique_ptr<JournalStream> stream = fs.Open(u"journal", OpenMode::Create);
    ASSERT_NE(stream, nullptr);
    fs.SetHook([](const FsCall& call) {
        return call.method == FsMethod::Write ? FsAnswer::Kill() : FsAnswer::Proceed();
    });
    struct WritesWhenDestroyed {
        JournalStream& stream;
        bool* wrote;
        // Runs while the runtime_error unwinds. A throw from this destructor would end the program
        // with std::terminate, so the kill must come back as false.
        ~WritesWhenDestroyed() { *wrote = stream.Write("late", 4); }
    };
    bool wrote = true;
    try {
        WritesWhenDestroyed guard{*stream, &wrote};
        throw std::runtime_error("the engine gives up");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(fs.Alive());
    EveryCallFailsQuietly(fs, stream.get());
    // The journal stays empty: the killed write never happened.
    EXPECT_EQ(ReadWhole(volume, u"C:\\prog\\journal"), "");
}

TEST_F(VolumeTest, AProcessThatDoesNotThrowRunsOnWithEveryCallFailing) {
    // With throwing turned off, even the call that kills the process returns false instead of
    // throwing.
    fs.SetThrowWhenStopped(false);
    fs.SetHook([](const FsCall& call) {
        return call.sequence == 1 ? FsAnswer::Kill() : FsAnswer::Proceed();
    });
    EXPECT_FALSE(fs.MakeFolder(u"C:\\d\\new"));
    EveryCallFailsQuietly(fs, nullptr);
    EXPECT_FALSE(volume.Look(u"C:\\d\\new"));
}

// ---- power cuts ----

// Every content the disk may keep of `durable` followed by `changes`
// (writes as offset and text, cuts as a size and no text).
struct Change {
    // The offset of a write, or the new size of a cut.
    std::uint64_t at;
    std::string text;
    // True for a write. False for a cut, whose text is empty.
    bool write;
};

// Walks the changes in order, with bytes holding the fully applied result so far. Before each
// write it adds every state where only the first torn units landed, from 0 up to size-1, and
// before each cut it adds the state just before the cut. The full result is added last. Example:
// durable "ab" then "cd" written at 1 gives ab (torn 0), ac (torn 1) and acd.
std::set<std::string> Outcomes(const std::string& durable, const std::vector<Change>& changes) {
    std::set<std::string> outcomes;
    std::string bytes = durable;
    for (const Change& change : changes) {
        if (change.write) {
            for (std::size_t torn = 0; torn < change.text.size(); ++torn) {
                std::string partial = bytes;
                if (torn > 0) {
                    // std::string::resize pads with zero chars when a write starts or ends past
                    // the current end.
                    if (partial.size() < change.at + torn) partial.resize(change.at + torn);
                    partial.replace(change.at, torn, change.text.substr(0, torn));
                }
                outcomes.insert(partial);
            }
            if (bytes.size() < change.at + change.text.size()) {
                bytes.resize(change.at + change.text.size());
            }
            bytes.replace(change.at, change.text.size(), change.text);
        } else {
            // A cut is kept whole or not at all, so only the state before it is added.
            outcomes.insert(bytes);
            bytes.resize(change.at);
        }
    }
    outcomes.insert(bytes);
    return outcomes;
}

TEST(FileContentPowerCut, KeepsTheDurableBytesAndADrawnPrefixOfTheChangesSince) {
    // Applied to durable abcd: two writes, a cut to 6, a write at 9 past the end, then a cut to 3.
    const std::vector<Change> changes{
        {4, "efgh", true}, {2, "XY", true}, {6, "", false}, {9, "tail", true}, {3, "", false}};
    const std::set<std::string> allowed = Outcomes("abcd", changes);
    std::set<std::string> seen;
    // Over 2000 seeds, every kept content must be one that Outcomes allows.
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        FileContent content;
        content.Reset(B("abcd"));
        for (const Change& change : changes) {
            if (change.write) {
                content.Write(change.at, B(change.text));
            } else {
                content.Truncate(change.at);
            }
        }
        // Each Write and each Truncate counts as one unsynced change, five here.
        ASSERT_EQ(content.UnsyncedChanges(), changes.size());
        std::mt19937_64 random(seed);
        content.PowerCut(random);
        const std::string kept(content.Bytes().begin(), content.Bytes().end());
        ASSERT_TRUE(allowed.count(kept)) << "seed " << seed << ": " << kept;
        // After the cut, what was kept becomes durable and no changes remain.
        EXPECT_EQ(content.DurableBytes(), content.Bytes());
        EXPECT_EQ(content.UnsyncedChanges(), 0u);
        seen.insert(kept);
    }
    // Each outcome the model allows turns up for some seed.
    EXPECT_EQ(seen, allowed);
}

TEST(FileContentPowerCut, KeepsEverythingSyncedAndTearsAtTheDrawnByte) {
    // A seed whose draws keep none of the one write and tear it inside.
    const std::string write = "-0123456789";
    std::uint64_t seed = 0;
    std::uint64_t torn = 0;
    for (bool found = false; !found;) {
        std::mt19937_64 draws(++seed);
        // Copies the two draws this test expects PowerCut to make for one write: a draw below 2,
        // and on 0 a tear point below the write's 11 units. The search stops at the first seed
        // that tears above zero.
        torn = DrawBelow(draws, 2) == 0 ? DrawBelow(draws, write.size()) : 0;
        found = torn > 0;
    }
    FileContent content;
    // Synced, so these 6 bytes must survive any cut.
    content.Write(0, B("synced"));
    content.Sync();
    content.Write(6, B(write));
    std::mt19937_64 random(seed);
    content.PowerCut(random);
    EXPECT_EQ(std::string(content.Bytes().begin(), content.Bytes().end()),
              "synced" + write.substr(0, torn));
    // A generator at the same seed, advanced by two draws, must give the same next number as the
    // one PowerCut used.
    std::mt19937_64 draws(seed);
    draws.discard(2);
    EXPECT_EQ(random(), draws());  // it drew exactly those two numbers
}

TEST_F(VolumeTest, APowerCutStopsEveryProcessAndKeepsWhatTheDiskMayHave) {
    // Another program's hold, which the cut must release.
    ASSERT_EQ(volume.Hold(u"C:\\d\\b.txt"), fs_error::kNone);
    MemoryFileSystem other(volume, u"C:\\prog\\");
    std::unique_ptr<StoreLock> lock = other.LockStore(u"lock");
    ASSERT_NE(lock, nullptr);
    std::unique_ptr<JournalStream> synced = fs.Open(u"synced", OpenMode::Create);
    std::unique_ptr<JournalStream> fresh = fs.Open(u"fresh", OpenMode::Create);
    ASSERT_TRUE(synced != nullptr && fresh != nullptr);
    ASSERT_TRUE(synced->Write("kept", 4));
    ASSERT_TRUE(synced->Sync());
    // +maybe follows the sync, so it may be torn or lost.
    ASSERT_TRUE(synced->Write("+maybe", 6));
    ASSERT_TRUE(fresh->Write("maybe", 5));
    ASSERT_TRUE(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\moved.txt"));  // durable at once
    fs.SetHook([](const FsCall& call) {
        // The hook answers with a power cut at the MakeFolder, so that call never runs.
        return call.method == FsMethod::MakeFolder ? FsAnswer::PowerCut() : FsAnswer::Proceed();
    });
    EXPECT_THROW(fs.MakeFolder(u"C:\\d\\never"), ProcessStopped);
    EXPECT_FALSE(fs.Alive());
    EXPECT_FALSE(other.Alive());
    FsEntry entry;
    // The other process throws at its next call and then fails quietly like fs.
    EXPECT_THROW(other.Look(u"lock", entry), ProcessStopped);
    EveryCallFailsQuietly(other, nullptr);
    EveryCallFailsQuietly(fs, synced.get());

    EXPECT_FALSE(volume.Look(u"C:\\d\\never"));
    EXPECT_TRUE(volume.Look(u"C:\\d\\moved.txt"));
    // The allowed outcomes are kept, kept+, kept+m and so on up to kept+maybe.
    const std::set<std::string> syncedOutcomes = Outcomes("kept", {{4, "+maybe", true}});
    // Anything from the empty string up to maybe.
    const std::set<std::string> freshOutcomes = Outcomes("", {{0, "maybe", true}});
    EXPECT_TRUE(syncedOutcomes.count(ReadWhole(volume, u"C:\\prog\\synced")));
    EXPECT_TRUE(freshOutcomes.count(ReadWhole(volume, u"C:\\prog\\fresh")));
    // Nothing is held or locked after it.
    MemoryFileSystem next(volume, u"C:\\prog\\");
    EXPECT_NE(next.LockStore(u"lock"), nullptr);
    // b.txt's hold is gone, so a new process can delete it.
    EXPECT_TRUE(next.Delete(u"C:\\d\\b.txt"));
    EXPECT_TRUE(next.Delete(u"synced"));
}

TEST_F(VolumeTest, AHookThatCutsThePowerItselfStopsTheCallItWasAskedAbout) {
    MemoryFileSystem other(volume, u"C:\\prog\\");
    fs.SetHook([&](const FsCall&) {
        volume.PowerCut();
        return FsAnswer::Proceed();
    });
    // The cut inside the hook stops fs, so the Move throws and never runs, and a.txt stays.
    EXPECT_THROW(fs.Move(u"C:\\d\\a.txt", u"C:\\d\\x"), ProcessStopped);
    EXPECT_TRUE(volume.Look(u"C:\\d\\a.txt"));
    EXPECT_FALSE(volume.Look(u"C:\\d\\x"));
    EXPECT_FALSE(other.Alive());
    EveryCallFailsQuietly(fs, nullptr);
}

// The same seed gives the same volume; some other seed gives another.
std::vector<CensusEntry> AfterACut(std::uint64_t seed) {
    VolumeOptions options;
    options.seed = seed;
    MemoryVolume volume(options);
    MemoryFileSystem fs(volume, u"C:\\");
    for (const std::u16string name : {u"one", u"two", u"three"}) {
        std::unique_ptr<JournalStream> stream = fs.Open(name, OpenMode::Create);
        // Four unsynced 6-byte writes per file. The cut then draws from the volume's seeded
        // generator.
        for (int i = 0; i < 4; ++i) stream->Write("record", 6);
    }
    volume.PowerCut();
    return volume.Census();
}

TEST(MemoryVolumePowerCut, IsTheSameForTheSameSeed) {
    // The same seed gives the same census, and at least one seed from 8 to 19 gives another.
    EXPECT_EQ(AfterACut(7), AfterACut(7));
    bool differs = false;
    for (std::uint64_t seed = 8; seed < 20 && !differs; ++seed) {
        differs = AfterACut(seed) != AfterACut(7);
    }
    EXPECT_TRUE(differs);
    // A generator passed in draws instead of the volume's own.
    MemoryVolume volume;
    MemoryFileSystem fs(volume, u"C:\\");
    std::unique_ptr<JournalStream> stream = fs.Open(u"x", OpenMode::Create);
    ASSERT_TRUE(stream->Write("0123456789", 10));
    // A copy of the generator predicts the draws: a first draw below 2, and on 0 a tear point
    // below 10; otherwise all 10 bytes are kept.
    std::mt19937_64 random(3);
    std::mt19937_64 draws = random;
    const std::size_t torn = DrawBelow(draws, 2) == 0 ? DrawBelow(draws, 10) : 10;
    volume.PowerCut(random);
    EXPECT_EQ(ReadWhole(volume, u"C:\\x"), std::string("0123456789").substr(0, torn));
}

// ---- two processes and the store lock ----

TEST_F(VolumeTest, OneProcessAtATimeHoldsTheStoreLock) {
    MemoryFileSystem other(volume, u"C:\\prog\\");
    // LockStore makes the lock file but not its folder.
    EXPECT_TRUE(FailsWith(fs.LockStore(u"undo\\lock") != nullptr, fs, fs_error::kPathNotFound));
    ASSERT_TRUE(fs.MakeFolder(u"undo"));
    std::unique_ptr<StoreLock> lock = fs.LockStore(u"undo\\lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(volume.Look(u"C:\\prog\\undo\\lock"));  // made when missing
    // The lock refuses another process and also a second lock by the same process.
    EXPECT_TRUE(FailsWith(other.LockStore(u"C:\\PROG\\undo\\LOCK") != nullptr, other,
                          fs_error::kSharingViolation));
    EXPECT_TRUE(FailsWith(fs.LockStore(u"undo\\lock") != nullptr, fs, fs_error::kSharingViolation));
    // No sharing at all: not opened, not moved, nor its folder.
    EXPECT_TRUE(FailsWith(other.Open(u"undo\\lock", OpenMode::Read) != nullptr, other,
                          fs_error::kSharingViolation));
    EXPECT_TRUE(FailsWith(other.Move(u"undo", u"undo2"), other, fs_error::kSharingViolation));
    // Each process has its own sequence of calls.
    EXPECT_EQ(fs.Calls(), 4u);
    EXPECT_EQ(other.Calls(), 3u);
    EXPECT_NE(fs.ProcessId(), other.ProcessId());

    // Destroying fs's lock frees the store for other. fs is then refused until other is killed,
    // which drops other's lock.
    lock.reset();
    std::unique_ptr<StoreLock> taken = other.LockStore(u"undo\\lock");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(fs.LockStore(u"undo\\lock"), nullptr);
    other.Kill();
    EXPECT_NE(fs.LockStore(u"undo\\lock"), nullptr);
    EXPECT_TRUE(volume.Look(u"C:\\prog\\undo\\lock"));  // the file stays
}

TEST_F(VolumeTest, AProcessThatEndsReleasesItsLocksAndStreams) {
    // On the heap, so the file system can be destroyed while its lock and stream are still alive.
    auto ending = std::make_unique<MemoryFileSystem>(volume, u"C:\\prog\\");
    std::unique_ptr<StoreLock> lock = ending->LockStore(u"lock");
    std::unique_ptr<JournalStream> stream = ending->Open(u"C:\\d\\a.txt", OpenMode::Update);
    ASSERT_TRUE(lock != nullptr && stream != nullptr);
    // After this, fs can lock the store and delete a.txt, so neither the lock nor the stream still
    // holds.
    ending.reset();
    EXPECT_NE(fs.LockStore(u"lock"), nullptr);
    EXPECT_TRUE(fs.Delete(u"C:\\d\\a.txt"));
    // The stream outlives its file system: writing through it returns false and throws nothing.
    EXPECT_NO_THROW(EXPECT_FALSE(stream->Write("x", 1)));
}

}  // namespace
}  // namespace norvalex::sim
