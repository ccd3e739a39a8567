// The scan of a whole tree on real folders under Wine: the order, the paths
// from the current folder, the mask and the filters below it, links that are
// never followed, and paths longer than the old limit.
#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "entry_path.h"
#include "file_list.h"
#include "folder_identity.h"
#include "long_path.h"
#include "scan_directory.h"
#include "symbolic_link.h"
#include "temp_folder.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

using test::TempFolder;
using Paths = std::vector<std::u16string>;

Paths RowPaths(const FileList& list) {
    Paths paths;
    for (int row = 0; row < list.RowCount(); ++row) paths.push_back(RelativePath(list.Entry(row)));
    return paths;
}

class ScanTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        tree.subFolders = true;
    }
    void TearDown() override { CoUninitialize(); }

    // Three levels, added in an order unlike the listed one.
    void AddThreeLevels() {
        folder.AddFile(L"top.txt");
        folder.AddFolder(L"c");
        folder.AddFile(L"c\\1.txt");
        folder.AddFolder(L"a");
        folder.AddFile(L"a\\z.txt");
        folder.AddFolder(L"a\\y");
        folder.AddFile(L"a\\y\\deep.txt");
        folder.AddFile(L"a\\y\\c.txt");
        folder.AddFile(L"b.txt");
    }

    VectorFileList Scan(int column = 0, bool ascending = true) {
        VectorFileList list;
        list.SetSortOrder(column, ascending);
        ScanDirectory(folder.Path16(), list, &tree, OrderingOptions{true, u"Folder"});
        return list;
    }

    TempFolder folder;
    ScanFilter tree;
};

TEST_F(ScanTreeTest, EveryFolderFollowsItsRowInTheOrderOfItsColumn) {
    AddThreeLevels();
    const Paths ascending = {u"a", u"a\\y",     u"a\\y\\c.txt", u"a\\y\\deep.txt", u"a\\z.txt",
                             u"c", u"c\\1.txt", u"b.txt",       u"top.txt"};
    VectorFileList list = Scan();
    EXPECT_EQ(RowPaths(list), ascending);
    // The leaf name and the folder it is in are kept apart.
    EXPECT_EQ(list.Entry(2).name, u"c.txt");
    EXPECT_EQ(list.Entry(2).folder, u"a\\y");
    EXPECT_EQ(list.Entry(0).folder, u"");

    // Descending: within each folder files before folders, names backwards;
    // a folder's contents still follow it.
    const Paths descending = {u"top.txt",    u"b.txt",    u"c",    u"c\\1.txt",
                              u"a",          u"a\\z.txt", u"a\\y", u"a\\y\\deep.txt",
                              u"a\\y\\c.txt"};
    EXPECT_EQ(RowPaths(Scan(0, false)), descending);

    // A second click on the column mirrors each folder, not the whole list.
    OnColumnClick(list, 0, OrderingOptions{true, u"Folder"});
    EXPECT_EQ(RowPaths(list), descending);
    EXPECT_FALSE(list.SortAscending());
}

TEST_F(ScanTreeTest, WithoutTheOptionOnlyTheFolderItselfIsListed) {
    AddThreeLevels();
    tree.subFolders = false;
    EXPECT_EQ(RowPaths(Scan()), (Paths{u"a", u"c", u"b.txt", u"top.txt"}));
}

TEST_F(ScanTreeTest, MaskAndFiltersApplyInEveryFolderAndEveryFolderIsLookedInto) {
    folder.AddFolder(L"photos");
    folder.AddFile(L"photos\\x.txt");
    folder.AddFile(L"photos\\y.jpg");
    folder.AddFile(L"photos\\gone.txt", FILE_ATTRIBUTE_HIDDEN);
    folder.AddFolder(L"photos\\deep");
    folder.AddFile(L"photos\\deep\\z.txt");
    folder.AddFile(L"photos\\deep\\kept.txt", FILE_ATTRIBUTE_READONLY);
    folder.AddFolder(L"secret", FILE_ATTRIBUTE_HIDDEN);
    folder.AddFile(L"secret\\s.txt");
    folder.AddFolder(L"notes.txt");
    folder.AddFile(L"notes.txt\\n.txt");
    const struct {
        const char* what;
        std::u16string mask;
        std::uint16_t excluded;
        Paths expected;
    } cases[] = {
        {"everything",
         u"*.*",
         0,
         {u"notes.txt", u"notes.txt\\n.txt", u"photos", u"photos\\deep", u"photos\\deep\\kept.txt",
          u"photos\\deep\\z.txt", u"photos\\gone.txt", u"photos\\x.txt", u"photos\\y.jpg",
          u"secret", u"secret\\s.txt"}},
        // Folders the mask hides are still looked into.
        {"mask",
         u"*.txt",
         0,
         {u"notes.txt", u"notes.txt\\n.txt", u"photos\\deep\\kept.txt", u"photos\\deep\\z.txt",
          u"photos\\gone.txt", u"photos\\x.txt", u"secret\\s.txt"}},
        {"hidden and read-only",
         u"*",
         ATTR_HIDDEN | ATTR_READONLY,
         {u"notes.txt", u"notes.txt\\n.txt", u"photos", u"photos\\deep", u"photos\\deep\\z.txt",
          u"photos\\x.txt", u"photos\\y.jpg", u"secret\\s.txt"}},
        {"no folders",
         u"*.txt",
         ATTR_FOLDER,
         {u"notes.txt\\n.txt", u"photos\\deep\\kept.txt", u"photos\\deep\\z.txt",
          u"photos\\gone.txt", u"photos\\x.txt", u"secret\\s.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tree.Mask = c.mask;
        tree.excluded = c.excluded;
        EXPECT_EQ(RowPaths(Scan()), c.expected);
    }
}

TEST_F(ScanTreeTest, ALinkBackToAFolderAboveIsListedButNotLookedInto) {
    folder.AddFolder(L"a");
    folder.AddFile(L"a\\f.txt");
    folder.AddFolder(L"a\\b");
    folder.AddFile(L"a\\b\\g.txt");
    // Under Wine a link of the host. This Wine marks it as a reparse point,
    // which alone keeps the scan out; where a link looks like a plain folder
    // its identity does (the next test).
    ASSERT_TRUE(test::MakeSymbolicLink(folder.Path(L"a\\b\\up"), folder.Path(L"a")));
    ASSERT_TRUE(test::MakeSymbolicLink(folder.Path(L"a\\root"), folder.Path(L"")));
    EXPECT_EQ(RowPaths(Scan()),
              (Paths{u"a", u"a\\b", u"a\\b\\up", u"a\\b\\g.txt", u"a\\root", u"a\\f.txt"}));
}

// What stops a link that does not say it is one: the folder it leads to is
// known by its identity, whatever path reaches it.
TEST_F(ScanTreeTest, ALinkAndItsTargetAreOneFolderByIdentity) {
    folder.AddFolder(L"a");
    folder.AddFolder(L"b");
    ASSERT_TRUE(test::MakeSymbolicLink(folder.Path(L"b\\to-a"), folder.Path(L"a")));
    const auto a = IdentityOfFolder(folder.Path(L"a"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(IdentityOfFolder(folder.Path(L"b\\to-a\\")), a);
    EXPECT_NE(IdentityOfFolder(folder.Path(L"b")), a);
    EXPECT_EQ(IdentityOfFolder(folder.Path(L"missing")), std::nullopt);
    // The scan's cheaper question gives the same answer on the same volume.
    const DWORD volume = std::get<0>(*a);
    EXPECT_EQ(IdentityOnVolume(folder.Path(L"b\\to-a\\"), volume), a);
    EXPECT_EQ(IdentityOnVolume(folder.Path(L"a"), volume), a);
    EXPECT_EQ(IdentityOnVolume(folder.Path(L"b"), volume), IdentityOfFolder(folder.Path(L"b")));
}

TEST_F(ScanTreeTest, PathsBeyondTheOldLimitAreListed) {
    // Nine folders of 48 units: the deepest file's path is far beyond 400.
    const std::wstring part(48, L'd');
    std::wstring relative;
    for (int level = 0; level < 9; ++level) {
        relative += (level ? L"\\" : L"") + part + std::to_wstring(level);
        ASSERT_TRUE(CreateDirectoryW(LongPathForm(folder.Path(relative)).c_str(), nullptr))
            << GetLastError();
    }
    const std::wstring file = folder.Path(relative + L"\\last.txt");
    ASSERT_GT(file.size(), 400u);
    HANDLE handle = CreateFileW(LongPathForm(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(handle);

    const VectorFileList list = Scan();
    ASSERT_EQ(list.RowCount(), 10);
    EXPECT_EQ(RelativePath(list.Entry(9)),
              std::u16string(relative.begin(), relative.end()) + u"\\last.txt");

    // The folder itself may be that long too.
    VectorFileList inner;
    const std::wstring deepest = folder.Path(relative + L"\\");
    ScanDirectory(std::u16string(deepest.begin(), deepest.end()), inner, &tree,
                  OrderingOptions{true, u"Folder"});
    EXPECT_EQ(RowPaths(inner), Paths{u"last.txt"});
}

}  // namespace
}  // namespace norvalex
