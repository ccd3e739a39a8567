// UndoLastRename on real folders under Wine, with journals written by a batch
// or crafted byte for byte.
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "file_ops.h"
#include "journal_store.h"
#include "language.h"
#include "resource.h"

namespace norvalex::test {
namespace {

using FileMap = std::map<std::wstring, std::string>;

std::string Utf16(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes + std::string(2, '\0');
}

class UndoTest : public BatchTest {
protected:
    // Writes a journal as level `level`: folder, then (from, to) records.
    void PutJournal(int level, const std::wstring& folder,
                    const std::vector<std::pair<std::wstring, std::wstring>>& records,
                    bool trailer = true) {
        std::string bytes = std::string("UD\0\0\x08\0\0\0", 8) + Utf16(folder);
        for (const auto& [from, to] : records) {
            bytes += Utf16(from) + Utf16(to);
        }
        PutJournalBytes(level, trailer ? bytes + "UD" : bytes);
    }
    void PutJournalBytes(int level, const std::string& bytes) {
        CreateDirectoryW(Program(L"undo").c_str(), nullptr);
        ASSERT_TRUE(
            WriteBytes(Program(L"undo\\") + (level == 1 ? L"undo01.undo" : L"undo02.undo"), bytes));
    }
    std::wstring Text(UINT id) const { return LoadText(id); }
};

TEST_F(UndoTest, NoJournalDoesNothing) {
    Undo();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(UndoTest, RestoresAnExchangeOfTwoNames) {
    CreateFiles({{L"a", "A"}, {L"b", "B"}});
    SetRows({{L"a", L"b"}, {L"b", L"a"}});
    Rename();
    ASSERT_EQ(Files(), (FileMap{{L"a", "B"}, {L"b", "A"}}));
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b", "B"}}));
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"The undo operation is successful!"});
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(CountUndoJournals(), 0);
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_TRUE(TempFolders().empty());
}

TEST_F(UndoTest, AsksWithTheFolderAndCancelChangesNothing) {
    settings.ConfirmUndo = true;
    CreateFiles({{L"b", "B"}});
    PutJournal(1, work.Path(), {{L"a", L"b"}});
    Answer({{IDCANCEL}});
    Undo();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Do you want to recover last renamimg?\nPath: " + work.Path());
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Files(), (FileMap{{L"b", "B"}}));
    EXPECT_EQ(CountUndoJournals(), 1);
    EXPECT_EQ(host.refreshes, 0);

    Answer({{IDOK}, {IDOK}});
    Undo();
    EXPECT_EQ(Files(), (FileMap{{L"a", "B"}}));
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, WorksInItsOwnFolderWithoutRefreshingTheShownOne) {
    TempFolder shown;
    CreateFiles({{L"new", "N"}});
    PutJournal(1, work.Path(), {{L"old", L"new"}});
    settings.LastPath = shown.Path();
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(Files(), (FileMap{{L"old", "N"}}));
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_TRUE(ListNames(shown.Path()).empty());
}

TEST_F(UndoTest, JournalWithoutRecordsSucceeds) {
    CreateFiles({{L"a", "A"}});
    PutJournal(1, work.Path(), {});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, StoppedBatchIsUndoneLikeAnyOther) {
    // The working journal of a batch a->b, b->a, c->d that stopped in its
    // second stage after "a" came back: whole records, no trailer.
    const std::wstring temp = L"0123456789ABCDEF0123";
    ASSERT_TRUE(CreateDirectoryW((work.Path() + temp).c_str(), nullptr));
    CreateFiles({{L"a", "B"}, {temp + L"\\b", "A"}, {temp + L"\\d", "C"}});
    PutJournal(1, work.Path(),
               {{L"a", temp + L"\\b"},
                {L"b", temp + L"\\a"},
                {L"c", temp + L"\\d"},
                {temp + L"\\a", L"a"}},
               false);
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}));
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, FileTheJournalNeverNamedComesOutOfTheSubfolder) {
    // Stopped between a move and its record: the last file is in the
    // subfolder without a record; it comes out under its new name.
    const std::wstring temp = L"0123456789ABCDEF0123";
    ASSERT_TRUE(CreateDirectoryW((work.Path() + temp).c_str(), nullptr));
    CreateFiles({{temp + L"\\x", "A"}, {temp + L"\\y", "B"}});
    PutJournal(1, work.Path(), {{L"a", temp + L"\\x"}}, false);
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"y", "B"}}));
}

// Journals of batches stopped at the points where a record and its move
// part: the undo brings back every file the journal proves it moved, moves
// no file that never left its name and none that only holds one of its
// names, and reports what the folder shows.
struct StoppedBatch {
    const char* what;
    FileMap before;  // names relative to the work folder; "T\..." in the batch's subfolder
    std::vector<std::pair<std::wstring, std::wstring>> records;
    FileMap after;
    int moveAttempts;  // moves the undo tries, a failed one included
    bool allRestored = true;
};

const std::wstring kBatchFolder = L"0123456789ABCDEF0123";

std::wstring InBatchFolder(const std::wstring& name) {
    return name.rfind(L"T\\", 0) == 0 ? kBatchFolder + name.substr(1) : name;
}

class UndoOfStoppedBatch : public UndoTest, public testing::WithParamInterface<StoppedBatch> {};

TEST_P(UndoOfStoppedBatch, RestoresEveryFileAndSaysSo) {
    const StoppedBatch& batch = GetParam();
    SCOPED_TRACE(batch.what);
    ASSERT_TRUE(CreateDirectoryW((work.Path() + kBatchFolder).c_str(), nullptr));
    FileMap before;
    for (const auto& [name, contents] : batch.before) {
        before[InBatchFolder(name)] = contents;
    }
    CreateFiles(before);
    std::vector<std::pair<std::wstring, std::wstring>> records;
    for (const auto& [from, to] : batch.records) {
        records.emplace_back(InBatchFolder(from), InBatchFolder(to));
    }
    PutJournal(1, work.Path(), records, false);
    int moves = 0;
    SetFileFaultHook([&](FileOp op) {
        moves += op == FileOp::Move;
        return false;
    });
    Answer({{IDOK}});
    Undo();
    SetFileFaultHook(nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{
                              Text(batch.allRestored ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE)});
    EXPECT_EQ(Files(), batch.after);
    EXPECT_EQ(moves, batch.moveAttempts);
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(CountUndoJournals(), 0);
}

// a -> b, b -> a, c -> d, and a, b -> n with two files.
INSTANTIATE_TEST_SUITE_P(
    Journals, UndoOfStoppedBatch,
    testing::Values(
        StoppedBatch{"after the first record, before its move: b stays where it is",
                     {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}},
                     {{L"a", L"T\\b"}},
                     {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}},
                     0},
        StoppedBatch{"after the second record, before its move",
                     {{L"T\\b", "A"}, {L"b", "B"}, {L"c", "C"}},
                     {{L"a", L"T\\b"}, {L"b", L"T\\a"}},
                     {{L"a", "A"}, {L"b", "B"}, {L"c", "C"}},
                     2},
        // An earlier version recorded a move out of the subfolder after it:
        // the file that now holds the new name is not proved to be the
        // batch's, so it is left alone and the undo says it is incomplete.
        StoppedBatch{"after the first move out of the subfolder, before its record",
                     {{L"T\\b", "A"}, {L"T\\a", "B"}, {L"d", "C"}},
                     {{L"a", L"T\\b"}, {L"b", L"T\\a"}, {L"c", L"T\\d"}},
                     {{L"a", "A"}, {L"b", "B"}, {L"d", "C"}},
                     4,
                     false},
        StoppedBatch{"the second file onto a taken name, before the record that takes it back",
                     {{L"T\\n", "A"}, {L"b", "B"}},
                     {{L"a", L"T\\n"}, {L"b", L"T\\n"}},
                     {{L"a", "A"}, {L"b", "B"}},
                     2},
        StoppedBatch{"the taken name given up, the first file back out",
                     {{L"n", "A"}, {L"b", "B"}},
                     {{L"a", L"T\\n"}, {L"b", L"T\\n"}, {L"T\\n", L"b"}, {L"T\\n", L"n"}},
                     {{L"a", "A"}, {L"b", "B"}},
                     2}),
    [](const testing::TestParamInfo<StoppedBatch>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST_F(UndoTest, JournalDamagedInItsHeaderOrInARecordIsCorruptAndDropped) {
    CreateFiles({{L"a2", "A"}, {L"b2", "B"}, {L"c2", "C"}});
    const std::string header = std::string("UD\0\0\x08\0\0\0", 8);
    const std::string records =
        Utf16(work.Path()) + Utf16(L"b") + Utf16(L"b2") + Utf16(L"c") + Utf16(L"c2");
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut inside a name", header + records.substr(0, records.size() - 4)},
        {"cut after half a unit", header + records.substr(0, records.size() - 3)},
        {"cut between from and to", header + records.substr(0, records.size() - 6)},
        {"header without its magic", "XD" + header.substr(2) + records},
        {"header alone", header},
        {"cut inside the folder", header + records.substr(0, 6)},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        boxes.clear();
        PutJournal(2, work.Path(), {{L"a", L"a2"}});
        PutJournalBytes(1, bytes);
        Answer({{IDOK}});
        Undo();
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"The undo file appears corrupt!"});
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(Files(), (FileMap{{L"a2", "A"}, {L"b2", "B"}, {L"c2", "C"}}));
        EXPECT_EQ(host.refreshes, 0);
        // The older batch is the newest now.
        EXPECT_EQ(CountUndoJournals(), 1);
    }
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b2", "B"}, {L"c2", "C"}}));
}

TEST_F(UndoTest, JournalThatCannotLeaveTheStoreStaysAndIsNotCarriedOutTwice) {
    CreateFiles({{L"new", "N"}, {L"other", "O"}});
    PutJournal(1, work.Path(), {{L"old", L"new"}});
    {
        HANDLE held =
            CreateFileW(Program(L"undo\\undo01.undo").c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        Answer({{IDOK}, {IDOK}});
        Undo();
        CloseHandle(held);
    }
    // The journal leaves the store only after its undo; here it cannot, and
    // says so. It records the undo it holds.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS), Text(IDS_UNDO_WRITE_FAILED)}));
    EXPECT_EQ(Files(), (FileMap{{L"old", "N"}, {L"other", "O"}}));
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(CountUndoJournals(), 1);
    // Another file takes the new name meanwhile; the next Undo moves nothing
    // more and the journal leaves.
    ASSERT_TRUE(MoveFileW((work.Path() + L"other").c_str(), (work.Path() + L"new").c_str()));
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(boxes.back().text, Text(IDS_UNDO_SUCCESS));
    EXPECT_EQ(Files(), (FileMap{{L"new", "O"}, {L"old", "N"}}));
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, OverlongStringMakesTheJournalCorrupt) {
    CreateFiles({{L"b", "B"}, {L"d", "D"}});
    // Longer than the longest path the system takes (32,767 units).
    const std::wstring overlong(32768, L'x');
    const std::vector<std::pair<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>>
        cases = {{work.Path() + std::wstring(32768, L'f') + L"\\", {{L"a", L"b"}}},
                 {work.Path(), {{L"a", L"b"}, {overlong, L"d"}}},
                 {work.Path(), {{L"a", L"b"}, {L"c", overlong}}}};
    for (const auto& [folder, records] : cases) {
        PutJournal(1, folder, records);
        Answer({{IDOK}});
        Undo();
        EXPECT_EQ(boxes.back().text, Text(IDS_UNDO_CORRUPT));
        EXPECT_EQ(Files(), (FileMap{{L"b", "B"}, {L"d", "D"}})) << "nothing of it is carried out";
        EXPECT_EQ(CountUndoJournals(), 0);
    }
}

TEST_F(UndoTest, RelativeFolderIsCorrupt) {
    ASSERT_TRUE(WriteBytes(Program(L"b"), "program file"));
    PutJournal(1, L"", {{L"a", L"b"}});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_CORRUPT)});
    EXPECT_EQ(ReadBytes(Program(L"b")), "program file");
}

TEST_F(UndoTest, RecordsReachingOutsideTheFolderAreRefused) {
    // The journal's folder is work\inner\; everything else must stay put,
    // and so must the folders in it that crafted records name.
    ASSERT_TRUE(CreateDirectoryW((work.Path() + L"inner").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((work.Path() + L"inner\\Documents").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((work.Path() + L"inner\\0123456789ABCDEF0123").c_str(), nullptr));
    CreateFiles({{L"inner\\new", "N"},
                 {L"outside", "O"},
                 {L"inner\\victim", "V"},
                 {L"inner\\Documents\\letter", "L"},
                 {L"inner\\0123456789ABCDEF0123\\kept", "K"}});
    const std::wstring drive = work.Path().substr(0, 2);
    PutJournal(1, work.Path() + L"inner\\",
               {{L"old", L"new"},
                {L"..\\moved-out", L"victim"},
                {L"taken", L"..\\outside"},
                {L"x", work.Path() + L"outside"},
                {L"y", drive + L"outside"},
                {L"sub\\deeper\\z", L"victim"},
                {L"0123456789ABCDEF0123\\..\\..\\w", L"victim"},
                {L"Documents\\x", L"y"},
                {L"0123456789ABCDEF0123\\kept", L"z"}});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::wstring>{L"The undo operation is not successful completely!"});
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(Files(), (FileMap{{L"inner", "<folder>"}, {L"outside", "O"}}));
    EXPECT_EQ(
        ListNames(work.Path() + L"inner\\"),
        (std::vector<std::wstring>{L"0123456789ABCDEF0123", L"Documents", L"old", L"victim"}));
    EXPECT_EQ(ListNames(work.Path() + L"inner\\Documents\\"), std::vector<std::wstring>{L"letter"});
    EXPECT_EQ(ListNames(work.Path() + L"inner\\0123456789ABCDEF0123\\"),
              std::vector<std::wstring>{L"kept"});
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, MissingFileAndTakenNameGiveAPartialUndo) {
    CreateFiles({{L"b", "B"}, {L"d", "D"}, {L"c", "C"}});
    // "gone" no longer exists; "c" is taken, so "d" keeps its name rather
    // than stay hidden in the subfolder.
    PutJournal(1, work.Path(), {{L"a", L"b"}, {L"x", L"gone"}, {L"c", L"d"}});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_INCOMPLETE)});
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(Files(), (FileMap{{L"a", "B"}, {L"c", "C"}, {L"d", "D"}}));
    EXPECT_EQ(CountUndoJournals(), 0) << "a journal is consumed whatever its moves gave";
}

TEST_F(UndoTest, MissingFolderKeepsTheJournal) {
    PutJournal(1, work.Path() + L"gone\\", {{L"a", L"b"}});
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_INCOMPLETE)});
    EXPECT_EQ(CountUndoJournals(), 1);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(UndoTest, UnusableProgramFolderStillShiftsTheRightStore) {
    CreateFiles({{L"new", "N"}});
    PutJournal(1, work.Path(), {{L"old", L"new"}});
    settings.ProgramDir = L"";
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(Files(), (FileMap{{L"old", "N"}}));
    EXPECT_EQ(CountUndoJournals(), 0);
    EXPECT_EQ(GetFileAttributesW((work.Path() + L"undo").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UndoTest, FileWhoseOldNameAnotherFileHoldsKeepsItsName) {
    // 2.txt (A) and 3.txt (B) become 1.txt and 2.txt; then a new 3.txt comes.
    CreateFiles({{L"2.txt", "A"}, {L"3.txt", "B"}});
    SetRows({{L"2.txt", L"1.txt"}, {L"3.txt", L"2.txt"}});
    Rename();
    ASSERT_EQ(Files(), (FileMap{{L"1.txt", "A"}, {L"2.txt", "B"}}));
    CreateFiles({{L"3.txt", "C"}});
    Answer({{IDOK}});
    Undo();
    // B cannot have 3.txt back, so it is not moved at all, and A cannot have
    // 2.txt back: both keep the names they have, none is hidden.
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_INCOMPLETE)});
    EXPECT_EQ(Files(), (FileMap{{L"1.txt", "A"}, {L"2.txt", "B"}, {L"3.txt", "C"}}));
    EXPECT_TRUE(TempFolders().empty());
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(UndoTest, CaseOnlyRenameIsTakenBackLetterForLetter) {
    // A batch a.txt -> A.txt, and the file holding "A.txt" now.
    const std::wstring temp = L"0123456789ABCDEF0123";
    const std::string group = Utf16(L"*group") + Utf16(L"");
    struct Case {
        const char* what;
        std::string records;
        bool trailer;
        UINT report;
        std::wstring name;  // the file's name afterwards
    };
    const std::vector<Case> cases = {
        {"finished batch", Utf16(L"a.txt") + Utf16(L"A.txt"), true, IDS_UNDO_SUCCESS, L"a.txt"},
        {"stopped after the move back, before the batch ended",
         group + Utf16(L"a.txt") + Utf16(temp + L"\\A.txt") + group + Utf16(temp + L"\\A.txt") +
             Utf16(L"A.txt"),
         false, IDS_UNDO_SUCCESS, L"a.txt"},
        // An earlier version recorded the move back after it: the journal
        // does not prove that "A.txt" is the file, and "a.txt" is not there.
        {"an earlier version's journal without the record of the move back",
         Utf16(L"a.txt") + Utf16(temp + L"\\A.txt"), false, IDS_UNDO_INCOMPLETE, L"A.txt"},
    };
    CreateFiles({{L"A.txt", "A"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Wine keeps the case of a name on a rename that changes only it.
        ASSERT_TRUE(DeleteFileW((work.Path() + L"A.txt").c_str()));
        ASSERT_TRUE(WriteBytes(work.Path() + L"A.txt", "A"));
        const std::string bytes =
            std::string("UD\0\0\x08\0\0\0", 8) + Utf16(work.Path()) + c.records;
        PutJournalBytes(1, c.trailer ? bytes + "UD" : bytes);
        Answer({{IDOK}});
        Undo();
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(c.report)});
        EXPECT_EQ(ListNames(work.Path()), std::vector<std::wstring>{c.name});
        EXPECT_EQ(CountUndoJournals(), 0);
    }
}

// A chain 1 -> 2 -> 3 -> 4 -> 5 undone while the move of one file into the
// undo's subfolder fails: that file keeps the old name of the next one, so
// the first pass cannot bring the next one home; one Undo still brings every
// file back and leaves no subfolder.
TEST_F(UndoTest, ParkThatFailsInAChainIsMadeGoodByTheSameUndo) {
    const FileMap before = {{L"1", "A"}, {L"2", "B"}, {L"3", "C"}, {L"4", "D"}};
    CreateFiles(before);
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE("park " + std::to_string(failing) + " fails");
        SetRows({{L"1", L"2"}, {L"2", L"3"}, {L"3", L"4"}, {L"4", L"5"}});
        Rename();
        ASSERT_EQ(Files(), (FileMap{{L"2", "A"}, {L"3", "B"}, {L"4", "C"}, {L"5", "D"}}));
        int moves = 0;
        SetFileFaultHook([&](FileOp op) {
            moves += op == FileOp::Move ? 1 : 0;
            return op == FileOp::Move && moves == failing;
        });
        boxes.clear();
        Answer({{IDOK}});
        Undo();
        SetFileFaultHook(nullptr);
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS)});
        ASSERT_EQ(Files(), before);
        EXPECT_TRUE(TempFolders().empty());
        EXPECT_EQ(CountUndoJournals(), 0);
    }
}

TEST_F(UndoTest, RefreshLockStaysUntilStartUpHasFinished) {
    settings.ready = false;
    PutJournal(1, work.Path(), {});
    Answer({{IDOK}});
    Undo();
    EXPECT_TRUE(refreshLocked);
    EXPECT_EQ(host.refreshes, 0) << "the refresh found the pane locked";
    refreshLocked = false;
}

}  // namespace
}  // namespace norvalex::test
