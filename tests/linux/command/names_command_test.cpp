// vantoul names on a real tree whose names are Big5-UAO bytes (Linux takes
// any bytes but '/' and NUL): the listing, --apply, --undo and a census of
// the tree after each, names that clash, and renames that cannot be taken
// back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "command_runner.h"
#include "names_journal.h"
#include "temp_dir.h"

namespace {

using vantoul_test::ReadFile;
using vantoul_test::TempDir;
using vantoul_test::Vantoul;
using vantoul_test::WriteFile;

// Every path below root, folders marked with a final '/', sorted by bytes.
std::vector<std::string> Census(const std::string& root, const std::string& under = "") {
    std::vector<std::string> paths;
    for (const std::string& name : vantoul_test::ListNames(root + "/" + under)) {
        const std::string path = under + name;
        struct stat info {};
        lstat((root + "/" + path).c_str(), &info);
        if (S_ISDIR(info.st_mode)) {
            paths.push_back(path + "/");
            for (const std::string& inner : Census(root, path + "/")) paths.push_back(inner);
        } else {
            paths.push_back(path);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The tree the tests start from: names of Big5-UAO bytes in folders of such
// names, a UTF-8 name decoded with the plain code page, names to leave alone,
// and names whose new names clash.
const std::vector<std::string> kTree = {
    "\xA4\xA4\xA4\xE5/",                // 中文
    "\xA4\xA4\xA4\xE5/\xC6\xE8.txt",    // 中文/あ.txt (a UAO character)
    "\xA4\xA4\xA4\xE5/\x81\x40/",       // 中文/丗 (a UAO code)
    "\xA4\xA4\xA4\xE5/\x81\x40/a.txt",  //
    "\xA4\x40.txt",                     // 一.txt, which exists: skipped
    "\xC6\xE8",                         // あ, which the next one would become too
    "\xEF\x9B\xB8",                     // U+F6F8: repaired to あ
    "\xEF\x9B\xB8x.txt",                // U+F6F8 x.txt: repaired to あx.txt
    "caf\xE9.txt",                      // Latin-1: neither UTF-8 nor Big5-UAO
    "plain.txt",
    "\xE4\xB8\x80.txt",  // 一.txt
};

// What --apply makes of it.
const std::vector<std::string> kRenamed = {
    "\xA4\x40.txt",
    "\xC6\xE8",
    "\xE3\x81\x82x.txt",  // あx.txt
    "\xE4\xB8\x80.txt",
    "\xE4\xB8\xAD\xE6\x96\x87/",                    // 中文
    "\xE4\xB8\xAD\xE6\x96\x87/\xE3\x81\x82.txt",    // 中文/あ.txt
    "\xE4\xB8\xAD\xE6\x96\x87/\xE4\xB8\x97/",       // 中文/丗
    "\xE4\xB8\xAD\xE6\x96\x87/\xE4\xB8\x97/a.txt",  //
    "\xEF\x9B\xB8",
    "caf\xE9.txt",
    "plain.txt",
};

std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

class NamesCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(tree_.Path("tree").c_str(), 0755), 0);
        root_ = tree_.Path("tree");
        for (const std::string& path : kTree) {
            if (path.back() == '/') {
                ASSERT_EQ(mkdir((root_ + "/" + path).c_str(), 0755), 0);
            } else {
                ASSERT_TRUE(WriteFile(root_ + "/" + path, path));
            }
        }
        ASSERT_EQ(Census(root_), Sorted(kTree));
    }

    vantoul_test::ProcessResult Names(std::vector<std::string> args) {
        args.insert(args.begin(), "names");
        return Vantoul(args, "", {{"XDG_STATE_HOME", state_.Path()}});
    }
    std::string JournalPath() const { return state_.Path("vantoul/names.journal"); }

    TempDir tree_;
    TempDir state_;
    std::string root_;
};

TEST_F(NamesCommand, DryRunListsApplyRenamesUndoTakesBack) {
    const auto listed = Names({"-r", root_});
    EXPECT_EQ(listed.status, 1) << listed.err;  // some are skipped
    const std::string arrow = " \xE2\x86\x92 ";
    for (const std::string& line : std::vector<std::string>{
             "\\xA4\\xA4\\xA4\\xE5/\\x81@" + arrow + "\\xA4\\xA4\\xA4\\xE5/\xE4\xB8\x97\n",
             "\\xA4\\xA4\\xA4\\xE5" + arrow + "\xE4\xB8\xAD\xE6\x96\x87\n",
             "\\xA4@.txt" + arrow + "\xE4\xB8\x80.txt   [skipped: the new name exists]\n",
             "\\xC6\\xE8" + arrow +
                 "\xE3\x81\x82   [skipped: another name in the folder would become the same]\n",
             "caf\\xE9.txt   [left as it is: neither UTF-8 nor Big5-UAO]\n",
             "4 to rename, 4 skipped. Nothing was changed",
         }) {
        EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\n" << listed.out;
    }
    // Deepest first: a folder's entries before the folder.
    EXPECT_LT(listed.out.find("\\xA4\\xA4\\xA4\\xE5/\\x81@" + arrow),
              listed.out.find("\\xA4\\xA4\\xA4\\xE5" + arrow));
    EXPECT_EQ(Census(root_), Sorted(kTree)) << "a dry run changed the tree";
    EXPECT_FALSE(ReadFile(JournalPath()));

    const auto applied = Names({"--apply", "-r", root_});
    EXPECT_EQ(applied.status, 1) << applied.err;
    EXPECT_NE(applied.out.find("4 renamed, 4 skipped"), std::string::npos) << applied.out;
    EXPECT_EQ(Census(root_), Sorted(kRenamed));
    // Contents went with their names.
    EXPECT_EQ(ReadFile(root_ + "/\xE4\xB8\xAD\xE6\x96\x87/\xE3\x81\x82.txt"),
              "\xA4\xA4\xA4\xE5/\xC6\xE8.txt");
    const std::optional<std::string> journal = ReadFile(JournalPath());
    ASSERT_TRUE(journal);
    const std::optional<vantoul_command::Journal> parsed = vantoul_command::ParseJournal(*journal);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entries.size(), 4u);

    const auto undone = Names({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_NE(undone.out.find("4 taken back, 0 could not be."), std::string::npos) << undone.out;
    EXPECT_EQ(Census(root_), Sorted(kTree));
    EXPECT_FALSE(ReadFile(JournalPath())) << "an undone run stays undoable";

    const auto again = Names({"--undo"});
    EXPECT_EQ(again.status, 3);
    EXPECT_NE(again.err.find("no run to undo"), std::string::npos) << again.err;
}

TEST_F(NamesCommand, WithoutRecursionOnlyTheFoldersOwnNames) {
    const auto applied = Names({"--apply", root_});
    EXPECT_EQ(applied.status, 1) << applied.err;
    std::vector<std::string> expected = kTree;
    for (std::string& path : expected) {
        if (path.rfind("\xA4\xA4\xA4\xE5/", 0) == 0) path.replace(0, 4, "\xE4\xB8\xAD\xE6\x96\x87");
        if (path == "\xEF\x9B\xB8x.txt") path = "\xE3\x81\x82x.txt";
    }
    EXPECT_EQ(Census(root_), Sorted(expected));
}

TEST_F(NamesCommand, UndoLeavesWhatItCannotTakeBackAndMayFinishLater) {
    ASSERT_EQ(Names({"--apply", "-r", root_}).status, 1);
    // The old name of one entry is taken meanwhile, and another renamed entry
    // is replaced by a new file under its new name.
    ASSERT_TRUE(WriteFile(root_ + "/\xEF\x9B\xB8x.txt", "in the way"));
    // (The new file is made before the old one goes, so that it cannot get
    // the old one's inode.)
    const std::string replaced = root_ + "/\xE4\xB8\xAD\xE6\x96\x87/\xE3\x81\x82.txt";
    ASSERT_TRUE(WriteFile(replaced + ".new", "someone else's"));
    ASSERT_EQ(rename((replaced + ".new").c_str(), replaced.c_str()), 0);

    const auto undone = Names({"--undo"});
    EXPECT_EQ(undone.status, 1) << undone.err;
    EXPECT_NE(undone.out.find("[cannot take back: the old name is taken]"), std::string::npos)
        << undone.out;
    EXPECT_NE(undone.out.find("[cannot take back: gone, or no longer the same entry]"),
              std::string::npos)
        << undone.out;
    EXPECT_NE(undone.out.find("2 taken back, 2 could not be."), std::string::npos) << undone.out;
    EXPECT_EQ(ReadFile(root_ + "/\xA4\xA4\xA4\xE5/\xC6\xE8.txt"), std::nullopt);
    EXPECT_EQ(ReadFile(root_ + "/\xA4\xA4\xA4\xE5/\xE3\x81\x82.txt"), "someone else's");
    EXPECT_EQ(ReadFile(root_ + "/\xE3\x81\x82x.txt"), "\xEF\x9B\xB8x.txt");

    // What may still be taken back stays in the journal.
    const auto journal = vantoul_command::ParseJournal(ReadFile(JournalPath()).value_or(""));
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->entries.size(), 1u);
    EXPECT_EQ(journal->entries[0].newName, "\xE3\x81\x82x.txt");
    ASSERT_EQ(unlink((root_ + "/\xEF\x9B\xB8x.txt").c_str()), 0);
    const auto finished = Names({"--undo"});
    EXPECT_EQ(finished.status, 0) << finished.out;
    EXPECT_EQ(ReadFile(root_ + "/\xEF\x9B\xB8x.txt"), "\xEF\x9B\xB8x.txt");
}

TEST_F(NamesCommand, NothingIsRenamedWithoutAJournal) {
    TempDir other;
    ASSERT_TRUE(WriteFile(other.Path("file"), ""));
    const auto applied =
        Vantoul({"names", "--apply", "--journal", other.Path("file/names.journal"), root_});
    EXPECT_EQ(applied.status, 3);
    EXPECT_NE(applied.err.find("nothing was renamed"), std::string::npos) << applied.err;
    EXPECT_EQ(Census(root_), Sorted(kTree));
}

TEST(NamesCommandLine, BadCommandLinesAndFolders) {
    struct Run {
        std::vector<std::string> args;
        int status;
        std::string errorPart;
    };
    const Run runs[] = {
        {{"names"}, 2, "one folder"},
        {{"names", "a", "b"}, 2, "one folder"},
        {{"names", "--undo", "-r"}, 2, "--undo goes alone"},
        {{"names", "--undo", "/tmp"}, 2, "takes no folder"},
        {{"names", "--journal"}, 2, "--journal needs a value"},
        {{"names", "/nonexistent/folder"}, 3, "cannot open the folder"},
    };
    for (const Run& run : runs) {
        const auto result = Vantoul(run.args);
        EXPECT_EQ(result.status, run.status) << testing::PrintToString(run.args);
        EXPECT_NE(result.err.find(run.errorPart), std::string::npos) << result.err;
    }
}

}  // namespace
