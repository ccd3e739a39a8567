// The journal files on disk and the rotations of the store, in a real
// program folder.
#include "journal_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_ops.h"
#include "rename_test_files.h"
#include "undo_journal.h"
#include "wide_path.h"

namespace norvalex {
namespace {

using test::CurrentDirectory;
using test::ListNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class JournalStore : public ::testing::Test {
protected:
    // Converts the store's relative journal path to a wide string for the Win32 calls; the
    // fixture's current directory makes it resolve inside the temporary program folder.
    std::wstring Level(int level) { return ToWide(UndoJournalPath(level)); }
    // Writes "journal N" as level N for every N in `levels`.
    void PutLevels(std::initializer_list<int> levels) {
        // The result is ignored so the folder may already exist, as when a test calls PutLevels a
        // second time.
        CreateDirectoryW(L"undo", nullptr);
        for (int level : levels) {
            // ASSERT_TRUE in a void helper only returns from the helper, so a failed write still
            // lets the calling test go on.
            ASSERT_TRUE(WriteBytes(Level(level), "journal " + std::to_string(level)));
        }
    }
    // What stands at each level 1 ... 10 ("" when missing).
    std::vector<std::string> Levels() {
        std::vector<std::string> contents;
        // Reads levels 1 through kJournalLevels, which the ten-element expectations below take to
        // be 10.
        for (int level = 1; level <= kJournalLevels; ++level) {
            // A missing level reads as "", so the tests always write non-empty contents to tell a
            // present journal from a gap.
            contents.push_back(ReadBytes(Level(level)).value_or(""));
        }
        return contents;
    }

    TempFolder program;
    CurrentDirectory inProgram{program.Path()};
};

TEST_F(JournalStore, JournalNamesHaveTwoDigitLevels) {
    // The level number is zero-padded to two digits.
    EXPECT_EQ(UndoJournalPath(1), u"undo\\undo01.undo");
    EXPECT_EQ(UndoJournalPath(10), u"undo\\undo10.undo");
}

TEST_F(JournalStore, CountCreatesTheFolderAndCountsEveryMatchingFile) {
    EXPECT_EQ(CountUndoJournals(), 0);
    // The first count must create the undo folder even though it finds nothing.
    EXPECT_EQ(GetFileAttributesW((program.Path() + L"undo").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    PutLevels({1, 2});
    ASSERT_TRUE(WriteBytes(L"undo\\tmp", "scratch"));
    ASSERT_TRUE(WriteBytes(L"undo\\undo-old.undo", "stray"));
    ASSERT_TRUE(WriteBytes(L"undo\\other.undo", "not ours"));
    // Of the five files, only three are counted: the two levels and undo-old.undo. So tmp and
    // other.undo fall outside the names that are counted.
    EXPECT_EQ(CountUndoJournals(), 3);
}

TEST_F(JournalStore, CountStopsAt255) {
    CreateDirectoryW(L"undo", nullptr);
    // 256 files that match, one more than the count may report.
    for (int file = 0; file < 256; ++file) {
        ASSERT_TRUE(WriteBytes(L"undo\\undo-" + std::to_wstring(file) + L".undo", ""));
    }
    EXPECT_EQ(CountUndoJournals(), 255);
}

TEST_F(JournalStore, NewBatchMovesEveryLevelUp) {
    PutLevels({1, 3});
    EXPECT_TRUE(ShiftForNewBatch());
    // Every journal moves up one level and the gaps move with it, so level 1 is free for the new
    // batch's journal.
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"", "journal 1", "", "journal 3", "", "", "", "", "", ""}));
}

TEST_F(JournalStore, NewBatchDropsTheOldestOfTen) {
    PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With all ten levels taken, journal 10 has nowhere to go and is dropped, so nine remain.
    EXPECT_TRUE(ShiftForNewBatch());
    EXPECT_EQ(Levels(), (std::vector<std::string>{"", "journal 1", "journal 2", "journal 3",
                                                  "journal 4", "journal 5", "journal 6",
                                                  "journal 7", "journal 8", "journal 9"}));
    EXPECT_EQ(CountUndoJournals(), 9);
}

TEST_F(JournalStore, NewBatchCreatesAMissingFolder) {
    ShiftForNewBatch();
    EXPECT_EQ(ListNames(program.Path()), std::vector<std::wstring>{L"undo"});
}

TEST_F(JournalStore, UndoDropsTheNewestAndMovesTheRestDown) {
    PutLevels({1, 3});
    ShiftAfterUndo();
    // Level 1 is deleted and every other level moves down one: with {1, 3}, journal 3 lands at
    // level 2.
    EXPECT_EQ(Levels(),
              (std::vector<std::string>{"", "journal 3", "", "", "", "", "", "", "", ""}));

    // PutLevels overwrites the remaining level 2 and fills the rest, so this second check starts
    // from a full store.
    PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ShiftAfterUndo();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"journal 2", "journal 3", "journal 4",
                                                  "journal 5", "journal 6", "journal 7",
                                                  "journal 8", "journal 9", "journal 10", ""}));
}

// A file held open without delete sharing can be neither renamed nor deleted.
class HeldOpen {
public:
    // The share mode leaves out FILE_SHARE_DELETE, so renaming or deleting the file fails while
    // this handle is open.
    explicit HeldOpen(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() { CloseHandle(handle_); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST_F(JournalStore, RotationThatCannotMoveAJournalLeavesTheStoreAsItWas) {
    struct Case {
        bool newBatch;
        int heldLevel;
    };
    // Holds the oldest, a middle and the newest level for each kind of rotation; each case
    // rebuilds a full store first.
    for (const Case c : {Case{true, 10}, Case{true, 5}, Case{true, 1}, Case{false, 1},
                         Case{false, 6}, Case{false, 10}}) {
        SCOPED_TRACE((c.newBatch ? "new batch, level " : "undo, level ") +
                     std::to_string(c.heldLevel));
        PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        const std::vector<std::string> before = Levels();
        {
            HeldOpen held(Level(c.heldLevel));
            ASSERT_TRUE(held.IsOpen());
            // Either the whole rotation happens or none of it: on failure it returns false, and
            // all ten levels must be byte-identical to before.
            EXPECT_FALSE(c.newBatch ? ShiftForNewBatch() : ShiftAfterUndo());
        }
        EXPECT_EQ(Levels(), before);
        EXPECT_EQ(CountUndoJournals(), 10);
    }
}

TEST_F(JournalStore, RepairPutsRightWhatAStoppedRotationLeft) {
    // Stopped inside an undo's rotation: the used journal waits, levels 2
    // and 3 moved down, a gap at 3.
    PutLevels({1, 2, 4, 5});
    ASSERT_TRUE(WriteBytes(L"undo\\consumed", "used"));
    // Stopped inside a batch's rotation, before level 9 moved up: the oldest
    // waits and level 10 is free.
    ASSERT_TRUE(WriteBytes(L"undo\\leaving", "oldest"));
    RepairStore();
    // A second repair must find nothing left to do and change nothing.
    RepairStore();  // nothing more to do
    // The used journal is deleted, levels 4 and 5 close the gap down to 3 and 4, and the waiting
    // oldest journal goes behind them at level 5.
    EXPECT_EQ(Levels(), (std::vector<std::string>{"journal 1", "journal 2", "journal 4",
                                                  "journal 5", "oldest", "", "", "", "", ""}));
    EXPECT_EQ(ListNames(program.Path() + L"undo\\").size(), 5u) << "nothing waits any more";

    // When every level is taken, the oldest waiting goes.
    PutLevels({6, 7, 8, 9, 10});
    ASSERT_TRUE(WriteBytes(L"undo\\leaving", "oldest"));
    RepairStore();
    EXPECT_EQ(CountUndoJournals(), 10);
    EXPECT_FALSE(JournalExists(kLeavingJournal));
}

// A rotation whose k-th journal move fails and whose first move back fails
// too leaves the store closed up in order at once (no gap, nothing waiting):
// as before the rotation for a new batch, rotated for an undo (whose journal
// is done with).
TEST_F(JournalStore, RotationThatCannotGoBackLeavesNoGap) {
    for (const bool newBatch : {true, false}) {
        for (int failing = 2; failing <= 6; ++failing) {
            SCOPED_TRACE((newBatch ? "new batch, move " : "undo, move ") + std::to_string(failing));
            PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
            int moves = 0;
            // Counts store moves and fails the failing-th one and the one after it, the first move
            // back.
            SetFileFaultHook([&](FileOp op) {
                moves += op == FileOp::StoreMove ? 1 : 0;
                return op == FileOp::StoreMove && (moves == failing || moves == failing + 1);
            });
            EXPECT_FALSE(newBatch ? ShiftForNewBatch() : ShiftAfterUndo());
            SetFileFaultHook(nullptr);
            std::vector<std::string> expected;
            // Expected result: a new batch leaves journals 1 to 10 where they were, while an undo
            // leaves journals 2 to 10 at levels 1 to 9. For example, an undo failing at move 2
            // still expects "journal 2" at level 1.
            for (int level = newBatch ? 1 : 2; level <= kJournalLevels; ++level) {
                expected.push_back("journal " + std::to_string(level));
            }
            // Pads the undo case with "" so level 10 is expected empty.
            expected.resize(kJournalLevels);
            EXPECT_EQ(Levels(), expected);
            EXPECT_EQ(ListNames(program.Path() + L"undo\\").size(), newBatch ? 10u : 9u)
                << "nothing waits";
        }
    }
}

TEST_F(JournalStore, CorruptNewestLeavesAlsoWhenAnotherLevelIsHeld) {
    PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    {
        HeldOpen held(Level(5));
        ASSERT_TRUE(held.IsOpen());
        // While level 5 is held, the newest journal must still go: level 1 ends up empty and
        // journal 5 stays at level 5.
        EXPECT_TRUE(DropCorruptNewest());
        EXPECT_EQ(Levels()[0], "");
        EXPECT_EQ(Levels()[4], "journal 5");
    }
    // Once the handle is closed, the repair closes the gap, moving journals 2 to 10 down to levels
    // 1 to 9.
    RepairStore();
    EXPECT_EQ(Levels(), (std::vector<std::string>{"journal 2", "journal 3", "journal 4",
                                                  "journal 5", "journal 6", "journal 7",
                                                  "journal 8", "journal 9", "journal 10", ""}));
}

TEST_F(JournalStore, ReadOnlyJournalsLeaveTheStoreAllTheSame) {
    PutLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    for (int level = 1; level <= kJournalLevels; ++level) {
        SetFileAttributesW(Level(level).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // The read-only attribute does not stop the rotation: journal 10 is dropped and journal 9
    // reaches level 10.
    EXPECT_TRUE(ShiftForNewBatch());
    EXPECT_EQ(Levels()[0], "");
    EXPECT_EQ(Levels()[9], "journal 9");
    // The first undo drops the now empty level 1 and moves journals 1 to 9 down. The second drops
    // journal 1, leaving journals 2 to 9 at levels 1 to 8.
    EXPECT_TRUE(ShiftAfterUndo());
    EXPECT_TRUE(ShiftAfterUndo());
    EXPECT_EQ(Levels()[0], "journal 2");
    EXPECT_EQ(CountUndoJournals(), 8);
    EXPECT_EQ(ListNames(program.Path() + L"undo\\").size(), 8u) << "nothing parked is left";
    for (int level = 1; level <= kJournalLevels; ++level) {
        SetFileAttributesW(Level(level).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(JournalStore, JournalFileOnDiskHasTheExactLayout) {
    CreateDirectoryW(L"undo", nullptr);
    {
        UndoJournal writer;
        ASSERT_TRUE(writer.Open(kScratchJournal, true));
        // A writer that is already open refuses a second Open.
        EXPECT_FALSE(writer.Open(kScratchJournal, true)) << "open already";
        ASSERT_TRUE(writer.WriteFolder(u"C:\\A\\"));
        ASSERT_TRUE(writer.WriteMove(u"a.txt", u"b.txt"));
        ASSERT_TRUE(writer.Close());
    }
    const std::string expected(
        "UD\0\0\x08\0\0\0C\0:\0\\\0A\0\\\0\0\0a\0.\0t\0x\0t\0\0\0b\0.\0t\0x\0t\0\0\0UD", 46);
    // kScratchJournal is the file undo\tmp.
    EXPECT_EQ(ReadBytes(L"undo\\tmp"), expected);

    UndoJournal reader;
    ASSERT_TRUE(reader.Open(kScratchJournal, false));
    ASSERT_TRUE(reader.ReadFolder());
    EXPECT_EQ(reader.folder(), u"C:\\A\\");
    std::u16string from;
    std::u16string to;
    EXPECT_EQ(reader.ReadMove(from, to), ReadMoveResult::Record);
    EXPECT_EQ(from + u">" + to, u"a.txt>b.txt");
    // After the only record, the closing marker makes ReadMove report End.
    EXPECT_EQ(reader.ReadMove(from, to), ReadMoveResult::End);
}

TEST_F(JournalStore, DamagedOrMissingFilesDoNotOpenForReading) {
    CreateDirectoryW(L"undo", nullptr);
    // Empty, one byte, the marker alone, and a header with the folder "C" but no closing marker;
    // each must fail to open and leave the reader closed.
    const std::vector<std::string> damaged = {"", "U", "UD",
                                              std::string("UD\0\0\x08\0\0\0C\0\0\0", 12)};
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(WriteBytes(L"undo\\undo01.undo", bytes));
        UndoJournal reader;
        EXPECT_FALSE(reader.Open(kNewestJournal, false)) << bytes.size() << " bytes";
        EXPECT_FALSE(reader.IsOpen());
    }
    UndoJournal reader;
    // A level that does not exist, a null path, and a writer whose folder is missing all fail to
    // open.
    EXPECT_FALSE(reader.Open(u"undo\\undo02.undo", false));
    EXPECT_FALSE(reader.Open(nullptr, false));
    UndoJournal writer;
    EXPECT_FALSE(writer.Open(u"missing\\undo01.undo", true));
}

TEST_F(JournalStore, DiscardedWriterLeavesAJournalThatDoesNotOpen) {
    CreateDirectoryW(L"undo", nullptr);
    UndoJournal writer;
    ASSERT_TRUE(writer.Open(kNewestJournal, true));
    ASSERT_TRUE(writer.WriteFolder(u"C:\\A\\"));
    writer.Discard();
    // Discard leaves only the 8-byte header and the 12-byte folder, without the closing marker, so
    // the journal is not opened for reading.
    EXPECT_EQ(ReadBytes(L"undo\\undo01.undo")->size(), 8u + 12u);
    UndoJournal reader;
    EXPECT_FALSE(reader.Open(kNewestJournal, false));
}

}  // namespace
}  // namespace norvalex
