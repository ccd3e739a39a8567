/*
 * Checks ScanDirectory on a real temporary folder. The tests cover how Win32 attributes become the
 * ATTR_ bits, how the exclusion bits and masks filter entries, how rows follow the list's stored
 * sort order, and what happens with a missing folder. Each entry's icon index is compared with
 * QueryShellIconIndex, and a case table covers ShellIconIndex::HasOwnIcon. RegisteredType writes
 * file-type registrations under HKEY_CLASSES_ROOT for the test's lifetime so that several types
 * with distinct icons exist. Names compares entries as sets where order is not under test; Rows
 * keeps order where it is.
 */
#include "scan_directory.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell_icons.h"
#include "temp_folder.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

using test::TempFolder;

using NameSet = std::set<std::u16string>;

NameSet Names(const FileList& list) {
    NameSet names;
    for (int row = 0; row < list.RowCount(); ++row) names.insert(list.Entry(row).name);
    return names;
}

std::vector<std::u16string> Rows(const FileList& list) {
    std::vector<std::u16string> rows;
    for (int row = 0; row < list.RowCount(); ++row) rows.push_back(list.Entry(row).name);
    return rows;
}

class ScanDirectoryTest : public ::testing::Test {
protected:
    // Every test initializes and uninitializes COM in pairs, so each test starts and ends in the
    // same apartment state.
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // Plain, hidden, read-only and system files and their combinations, and
    // two folders, one of them hidden.
    void AddAttributeFixture() {
        folder.AddFile(L"plain.txt");
        folder.AddFile(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
        folder.AddFile(L"readonly.txt", FILE_ATTRIBUTE_READONLY);
        folder.AddFile(L"system.txt", FILE_ATTRIBUTE_SYSTEM);
        folder.AddFile(L"hr.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        folder.AddFile(L"hrs.txt",
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
        folder.AddFolder(L"sub");
        folder.AddFolder(L"hsub", FILE_ATTRIBUTE_HIDDEN);
    }

    // A null filter lists everything, and the attribute test sees all eight fixture entries.
    VectorFileList Scan(const ScanFilter* filter) {
        VectorFileList list;
        ScanDirectory(folder.Path16(), list, filter, OrderingOptions{true, u"Folder"});
        return list;
    }

    TempFolder folder;
};

TEST_F(ScanDirectoryTest, AttributesComeFromTheSearch) {
    AddAttributeFixture();
    // The expectations show that only the hidden, read-only, system and folder kinds are carried
    // over; plain.txt maps to 0.
    const VectorFileList list = Scan(nullptr);
    std::map<std::u16string, std::uint16_t> attributes;
    for (int row = 0; row < list.RowCount(); ++row) {
        attributes[list.Entry(row).name] = list.Entry(row).attributes;
    }
    const std::map<std::u16string, std::uint16_t> expected = {
        {u"plain.txt", 0},
        {u"hidden.txt", ATTR_HIDDEN},
        {u"readonly.txt", ATTR_READONLY},
        {u"system.txt", ATTR_SYSTEM},
        {u"hr.txt", ATTR_HIDDEN | ATTR_READONLY},
        {u"hrs.txt", ATTR_HIDDEN | ATTR_READONLY | ATTR_SYSTEM},
        {u"sub", ATTR_FOLDER},
        {u"hsub", ATTR_FOLDER | ATTR_HIDDEN},
    };
    EXPECT_EQ(attributes, expected);
}

TEST_F(ScanDirectoryTest, ExcludedKindsAreLeftOut) {
    AddAttributeFixture();
    const NameSet all = {u"plain.txt", u"hidden.txt", u"readonly.txt", u"system.txt",
                         u"hr.txt",    u"hrs.txt",    u"sub",          u"hsub"};
    // An entry is left out when any of its bits is among the excluded ones. For example,
    // ATTR_FOLDER | ATTR_SYSTEM drops sub, hsub, system.txt and hrs.txt, and ATTR_ALL keeps only
    // plain.txt.
    const struct {
        std::uint16_t excluded;
        NameSet expected;
    } cases[] = {
        {0, all},
        {ATTR_FOLDER,
         {u"plain.txt", u"hidden.txt", u"readonly.txt", u"system.txt", u"hr.txt", u"hrs.txt"}},
        {ATTR_HIDDEN, {u"plain.txt", u"readonly.txt", u"system.txt", u"sub"}},
        {ATTR_READONLY, {u"plain.txt", u"hidden.txt", u"system.txt", u"sub", u"hsub"}},
        {ATTR_SYSTEM, {u"plain.txt", u"hidden.txt", u"readonly.txt", u"hr.txt", u"sub", u"hsub"}},
        // Either bit of a hidden read-only file is enough to leave it out.
        {ATTR_HIDDEN | ATTR_READONLY, {u"plain.txt", u"system.txt", u"sub"}},
        {ATTR_FOLDER | ATTR_SYSTEM, {u"plain.txt", u"hidden.txt", u"readonly.txt", u"hr.txt"}},
        {ATTR_ALL, {u"plain.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excluded);
        ScanFilter filter;
        filter.excluded = c.excluded;
        EXPECT_EQ(Names(Scan(&filter)), c.expected);
    }
}

// From the cases: matching ignores case ("note.TXT" matches "*.txt"), folders are filtered like
// files, both "*" and "*.*" match "README", which has no dot, "?" matches exactly one character,
// so "ac.txt" and "abcd.txt" fail "a?c.*", and an empty mask matches nothing.
TEST_F(ScanDirectoryTest, MasksMatchFilesAndFolders) {
    for (const wchar_t* name :
         {L"abc.txt", L"aXc.doc", L"ac.txt", L"abcd.txt", L"README", L"note.TXT"}) {
        folder.AddFile(name);
    }
    for (const wchar_t* name : {L"docs", L"old.txt", L"a1c.d"}) folder.AddFolder(name);
    const NameSet all = {u"abc.txt",  u"aXc.doc", u"ac.txt",  u"abcd.txt", u"README",
                         u"note.TXT", u"docs",    u"old.txt", u"a1c.d"};
    const struct {
        std::u16string mask;
        NameSet expected;
    } cases[] = {
        // The folder "docs" does not match and disappears; "old.txt" matches.
        {u"*.txt", {u"abc.txt", u"ac.txt", u"abcd.txt", u"note.TXT", u"old.txt"}},
        {u"*.*", all},
        {u"*", all},
        {u"a?c.*", {u"abc.txt", u"aXc.doc", u"a1c.d"}},
        {u"", {}},
        {u"*.none", {}},
    };
    for (const auto& c : cases) {
        // Narrows one unit at a time, which is enough for the ASCII masks used here.
        SCOPED_TRACE(std::string(c.mask.begin(), c.mask.end()));
        ScanFilter filter;
        filter.Mask = c.mask;
        EXPECT_EQ(Names(Scan(&filter)), c.expected);
    }
}

// The expected rows show that the first ordering option changes how digits compare. With it set,
// descending puts "file10.txt" before "file2.txt" (10 above 2). With it cleared, ascending also
// puts "file10.txt" first, comparing character by character. Folders come first ascending and last
// descending.
TEST_F(ScanDirectoryTest, RowsAreSortedByTheStoredOrder) {
    for (const wchar_t* name : {L"file10.txt", L"file2.txt", L"b.doc"}) folder.AddFile(name);
    folder.AddFolder(L"zeta");
    folder.AddFolder(L"alpha");
    VectorFileList list;
    list.SetSortOrder(0, false);
    ScanDirectory(folder.Path16(), list, nullptr, OrderingOptions{true, u"Folder"});
    EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"file10.txt", u"file2.txt", u"b.doc",
                                                       u"zeta", u"alpha"}));
    EXPECT_EQ(list.SortOrderShown(), 2);  // once by the test, once by the scan

    list.SetSortOrder(0, true);
    ScanDirectory(folder.Path16(), list, nullptr, OrderingOptions{false, u"Folder"});
    EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"alpha", u"zeta", u"b.doc", u"file10.txt",
                                                       u"file2.txt"}));
}

// A missing folder clears the list and skips the sort. An existing folder that yields no entries
// is still sorted once, so SortOrderShown rises by one.
TEST_F(ScanDirectoryTest, MissingFolderEmptiesTheListWithoutSorting) {
    folder.AddFile(L"a.txt");
    VectorFileList list = Scan(nullptr);
    ASSERT_EQ(list.RowCount(), 1);
    const int shown = list.SortOrderShown();

    // The appended name ends in a separator, and Path16 is expected to end in one too, so the two
    // join directly.
    const std::u16string missing = folder.Path16() + u"gone\\";
    ScanDirectory(missing, list, nullptr, OrderingOptions{});
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.SortOrderShown(), shown);

    // An existing folder where the search finds nothing is still sorted.
    ScanFilter nothing;
    nothing.Mask = u"";
    ScanDirectory(folder.Path16(), list, &nothing, OrderingOptions{});
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.SortOrderShown(), shown + 1);
}

// A file type of the test's own whose registered icon is `icon` (a module and
// index); removed again at the end.
class RegisteredType {
public:
    // The extension key's default value names the program id, and that id's DefaultIcon holds
    // `icon`. The destructor deletes both trees.
    RegisteredType(const std::wstring& extension, const std::wstring& icon)
        : extension_(L"." + extension), progId_(L"nvxtest" + extension) {
        SetValue(extension_, L"", L"nvxtest" + extension);
        SetValue(progId_ + L"\\DefaultIcon", L"", icon);
    }
    ~RegisteredType() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extension_.c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, progId_.c_str());
    }

private:
    // A failing ASSERT_EQ here returns only from this helper, not from the test. The data size
    // counts the terminating null, as REG_SZ data should.
    static void SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& data) {
        HKEY handle;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }

    std::wstring extension_;
    std::wstring progId_;
};

// 15 rows: the eight named files, notepad.exe, icons.nvxc, empty.nvxc, copy.exe, and the folders
// sub, other.nvxa and custom.
TEST_F(ScanDirectoryTest, IconIndexIsWhatTheShellReportsForTheEntry) {
    // Two types with icons of their own, so that sharing a query between
    // extensions would show.
    const RegisteredType first(L"nvxa", L"shell32.dll,3");
    const RegisteredType second(L"nvxb", L"shell32.dll,8");
    for (const wchar_t* name :
         {L"a.txt", L"b.TXT", L"c.nvxa", L"d.NVXA", L"e.nvxb", L"noext", L"f.ico", L"g.bat"}) {
        folder.AddFile(name);
    }
    // Programs are asked for one by one.
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\notepad.exe").c_str(),
                          (folder.Path() + L"notepad.exe").c_str(), TRUE));
    // So are files of a type whose registration takes each file's own icon.
    const RegisteredType perFile(L"nvxc", L"%1");
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\shell32.dll").c_str(),
                          (folder.Path() + L"icons.nvxc").c_str(), TRUE));
    folder.AddFile(L"empty.nvxc");
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A copy of the running test program, so a second executable with its own icon is present
    // besides notepad.exe.
    ASSERT_TRUE(CopyFileW(self, (folder.Path() + L"copy.exe").c_str(), TRUE));
    folder.AddFolder(L"sub");
    folder.AddFolder(L"other.nvxa");
    // A folder with an icon of its own: a desktop.ini (Windows also wants the
    // folder read-only; Wine keeps no such attribute on folders).
    folder.AddFolder(L"custom");
    {
        const std::wstring ini = folder.Path() + L"custom\\desktop.ini";
        WritePrivateProfileStringW(L".ShellClassInfo", L"IconResource", L"shell32.dll,5",
                                   ini.c_str());
        WritePrivateProfileStringW(L".ShellClassInfo", L"IconFile", L"shell32.dll", ini.c_str());
        WritePrivateProfileStringW(L".ShellClassInfo", L"IconIndex", L"5", ini.c_str());
        // The desktop.ini above is written before this attribute is set.
        SetFileAttributesW((folder.Path() + L"custom").c_str(), FILE_ATTRIBUTE_READONLY);
    }

    const VectorFileList list = Scan(nullptr);
    ASSERT_EQ(list.RowCount(), 15);
    std::map<std::u16string, int> icons;
    for (int row = 0; row < list.RowCount(); ++row) {
        const CFileItem& entry = list.Entry(row);
        const std::wstring path =
            folder.Path() + std::wstring(entry.name.begin(), entry.name.end());
        EXPECT_EQ(entry.iconIndex, QueryShellIconIndex(path.c_str()))
            << std::string(entry.name.begin(), entry.name.end());
        icons[entry.name] = entry.iconIndex;
    }
    // The fixture only tells something if the shell sets these apart.
    EXPECT_NE(icons[u"c.nvxa"], icons[u"a.txt"]);
    EXPECT_NE(icons[u"c.nvxa"], icons[u"e.nvxb"]);
    EXPECT_NE(icons[u"sub"], icons[u"a.txt"]);
    // The same registered type gives the same icon regardless of the extension's case.
    EXPECT_EQ(icons[u"c.nvxa"], icons[u"d.NVXA"]);
    EXPECT_NE(icons[u"custom"], icons[u"sub"]);
    EXPECT_NE(icons[u"icons.nvxc"], icons[u"empty.nvxc"]);
}

// For files, only the last extension counts, in any case: exe, ico, lnk, cur and url. "exe" with
// no dot, "a.exee" and "a.dll" do not count, and attributes make no difference. For folders, a
// plain or hidden folder does not count, while read-only, system, reparse points or a name ending
// in a braced class id do.
TEST(ShellIconIndex, EntriesThatCanHaveAnIconOfTheirOwn) {
    const struct {
        const wchar_t* name;
        DWORD attributes;
        bool own;
    } cases[] = {
        {L"a.exe", FILE_ATTRIBUTE_NORMAL, true},
        {L"A.EXE", FILE_ATTRIBUTE_ARCHIVE, true},
        {L"x.y.ico", FILE_ATTRIBUTE_NORMAL, true},
        {L"link.lnk", FILE_ATTRIBUTE_NORMAL, true},
        {L"c.Cur", FILE_ATTRIBUTE_NORMAL, true},
        {L"a.url", FILE_ATTRIBUTE_NORMAL, true},
        {L"exe", FILE_ATTRIBUTE_NORMAL, false},
        {L"a.exee", FILE_ATTRIBUTE_NORMAL, false},
        {L"a.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM, false},
        {L"a.dll", FILE_ATTRIBUTE_NORMAL, false},
        {L"plain", FILE_ATTRIBUTE_DIRECTORY, false},
        {L"hidden.exe", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, false},
        {L"custom", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, true},
        {L"system", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM, true},
        {L"mounted", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, true},
        {L"bin.{645FF040-5081-101B-9F08-00AA002F954E}", FILE_ATTRIBUTE_DIRECTORY, true},
    };
    for (const auto& c : cases) {
        // Streaming the name labels which case failed.
        EXPECT_EQ(ShellIconIndex::HasOwnIcon(c.name, c.attributes), c.own) << c.name;
    }
}

}  // namespace
}  // namespace norvalex
