#include "refresh_file_lists.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "vector_file_list.h"

namespace norvalex {
namespace {

using test::TempFolder;

// Stands in for the file pane and the option panel: the panel's mask and
// rules are applied when asked, and every call is counted.
class TestHost final : public FileSetHost {
public:
    // The panel's rules put ":num_" before each name; the tests expect this to give "01_a.txt",
    // "02_b.txt" and so on, numbered in row order.
    explicit TestHost(std::u16string path) : lastPath(std::move(path)) {
        panelRules.FilenameMode = FilenameModes::InsertBefore;
        panelRules.FilenameInput = u":num_";
    }

    bool IsRefreshLocked() const override { return locked; }
    // Restarting the numbering here means each applied refresh numbers from 01 again. Changes to
    // panelRules or panelMask stay unseen until this runs again, which the locked test relies on.
    void ApplyPanelValues() override {
        ++applied;
        rules = panelRules;
        filter.Mask = panelMask;
        numbering = StartNumbering(rules);
    }
    RefreshInputs Inputs() override {
        return {lastPath, autoDeleteThumbsDB, filter, OrderingOptions{true, u"Folder"},
                rules,    numbering};
    }
    // Counted so that a test can tell a preview-only refresh, which syncs, from a rescan, which
    // the first test expects not to sync.
    void SyncPartnerScroll() override { ++synced; }

    std::u16string lastPath;
    bool locked = false;
    bool autoDeleteThumbsDB = false;
    std::u16string panelMask = u"*.*";
    RuleSet panelRules;
    RuleSet rules;
    ScanFilter filter;
    NumberingState numbering;
    int applied = 0;
    int synced = 0;
};

// Keeps row order, unlike a set, because the tests check sorting and which rows got numbers.
std::vector<std::u16string> Rows(const FileList& list) {
    std::vector<std::u16string> rows;
    for (int row = 0; row < list.RowCount(); ++row) rows.push_back(list.Entry(row).name);
    return rows;
}

class RefreshFileListsTest : public ::testing::Test {
protected:
    // The files are created in an order unlike the listed one, so the expected a, b, c order shows
    // that the scan sorted them.
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder.AddFile(L"b.txt");
        folder.AddFile(L"a.txt");
        folder.AddFile(L"c.jpg");
    }
    void TearDown() override { CoUninitialize(); }

    TempFolder folder;
    // folder is declared before host, so it exists by the time its path is read here.
    TestHost host{folder.Path16()};
    VectorFileList current;
    VectorFileList preview;
};

// The mask "*.txt" leaves out c.jpg, and the preview numbers the two remaining rows in their
// sorted order.
TEST_F(RefreshFileListsTest, RescanAppliesThePanelFirstThenListsAndPreviews) {
    host.panelMask = u"*.txt";
    EXPECT_TRUE(RefreshFileLists(current, preview, host, true));
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(Rows(current), (std::vector<std::u16string>{u"a.txt", u"b.txt"}));
    EXPECT_EQ(Rows(preview), (std::vector<std::u16string>{u"01_a.txt", u"02_b.txt"}));
    EXPECT_EQ(host.synced, 0);
}

TEST_F(RefreshFileListsTest, WithoutRescanOnlyThePreviewIsRebuilt) {
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    // new.txt is created after the first scan, so it stays unlisted unless a later call rescans.
    folder.AddFile(L"new.txt");
    current.SetSelected(2, true);

    // Without a rescan the current list keeps its three rows, and new.txt does not appear.
    EXPECT_TRUE(RefreshFileLists(current, preview, host, false));
    EXPECT_EQ(Rows(current), (std::vector<std::u16string>{u"a.txt", u"b.txt", u"c.jpg"}));
    // Only the selected row is previewed, and it takes the first number.
    EXPECT_EQ(Rows(preview), (std::vector<std::u16string>{u"a.txt", u"b.txt", u"01_c.jpg"}));
    EXPECT_EQ(host.synced, 1);

    // The numbering starts again with every refresh.
    current.SetSelected(2, false);
    EXPECT_TRUE(RefreshFileLists(current, preview, host, false));
    EXPECT_EQ(Rows(preview), (std::vector<std::u16string>{u"01_a.txt", u"02_b.txt", u"03_c.jpg"}));
}

// The refresh returns false. applied stays at 1, so the panel's new "x" rule is never taken up.
// The row count stays at 3 and the preview keeps its old numbering, although a row was selected
// and a file added.
TEST_F(RefreshFileListsTest, LockedRefreshDoesNothing) {
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    folder.AddFile(L"new.txt");
    current.SetSelected(0, true);
    host.locked = true;
    host.panelRules.FilenameInput = u"x";

    EXPECT_FALSE(RefreshFileLists(current, preview, host, true));
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(current.RowCount(), 3);
    EXPECT_EQ(Rows(preview), (std::vector<std::u16string>{u"01_a.txt", u"02_b.txt", u"03_c.jpg"}));
}

// The first pass leaves the flag unset, so Thumbs.db counts as a fourth row. Setting the flag
// removes it from the disk before the scan, so it is not listed.
TEST_F(RefreshFileListsTest, ThumbsDbIsDeletedBeforeTheScanWhenSet) {
    folder.AddFile(L"Thumbs.db");
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    EXPECT_EQ(current.RowCount(), 4);  // not set: kept and listed
    EXPECT_TRUE(folder.Exists(L"Thumbs.db"));

    host.autoDeleteThumbsDB = true;
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    EXPECT_FALSE(folder.Exists(L"Thumbs.db"));
    EXPECT_EQ(Rows(current), (std::vector<std::u16string>{u"a.txt", u"b.txt", u"c.jpg"}));
    EXPECT_EQ(preview.RowCount(), 3);

    // Without one to delete, the refresh goes on as usual.
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    EXPECT_EQ(current.RowCount(), 3);
}

// A failed deletion does not fail the refresh: it still returns true, and the file is listed in
// both lists.
TEST_F(RefreshFileListsTest, ThumbsDbThatCannotBeDeletedIsListed) {
    folder.AddFile(L"Thumbs.db");
    // Held open without delete sharing, so the deletion fails.
    HANDLE held = CreateFileW((folder.Path() + L"Thumbs.db").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    host.autoDeleteThumbsDB = true;
    EXPECT_TRUE(RefreshFileLists(current, preview, host, true));
    // The handle is closed only after the refresh, so the deletion was tried while the file was
    // still held.
    CloseHandle(held);
    EXPECT_TRUE(folder.Exists(L"Thumbs.db"));
    EXPECT_EQ(current.RowCount(), 4);
    EXPECT_EQ(preview.RowCount(), 4);
}

// Once the folder is gone, a rescan still reports success but leaves both lists with no rows.
TEST_F(RefreshFileListsTest, DeletedCurrentFolderEmptiesBothLists) {
    ASSERT_TRUE(RefreshFileLists(current, preview, host, true));
    ASSERT_EQ(current.RowCount(), 3);
    folder.Remove();
    ASSERT_FALSE(folder.Exists(L""));

    EXPECT_TRUE(RefreshFileLists(current, preview, host, true));
    EXPECT_EQ(current.RowCount(), 0);
    EXPECT_EQ(preview.RowCount(), 0);
}

}  // namespace
}  // namespace norvalex
