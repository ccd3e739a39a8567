// A batch of 200 real files with one file operation made to fail: every
// operation of a reference run in turn (a stride of the moves, every one of
// the other kinds: journal open, writes, flushes, close, store delete and
// rename, subfolder), each answer of the box the failure brings up, then
// the offered Undo. After the run and after each Undo the census holds.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch_census.h"
#include "batch_fixture.h"
#include "file_ops.h"
#include "file_places.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "message_box.h"
#include "restore_moves.h"
#include "undo_journal.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

constexpr int kFiles = 200;
// Moves, the frequent kind, are tried at every kStride-th operation, so that
// every phase of both stages and of the undo comes up.
constexpr int kStride = 37;

// What another program does between the batch and its undo.
enum class Clash {
    None,
    TakesAnOldName,    // creates a file under the old name of a renamed file
    RemovesSubfolder,  // empties the batch's subfolder into the folder and removes it
    HoldsAFileOpen,    // opens a renamed file without delete sharing
};

struct FaultPlan {
    int failAt = 0;        // 1-based number of the operation that fails; 0: none
    int answer = 0;        // index into the choices of the box that the failure brings up
    int secondFailAt = 0;  // a second operation that fails; 0: none
    Clash clash = Clash::None;
};

// What one run showed.
struct RunRecord {
    std::vector<FileOp> operations;
    bool faultReached = false;
    int faults = 0;
    int choices = 0;  // buttons of the choice box the failure brought up (0: none)
};

class FaultInjection : public BatchTest {
protected:
    std::wstring Level(int level) const {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"undo\\undo%02d.undo", level);
        return Program(name);
    }
    // Ten older journals of other batches (their bytes never matter).
    void FillStore() {
        CreateDirectoryW(Program(L"undo").c_str(), nullptr);
        for (const std::wstring& name : ListNames(Program(L"undo\\"))) {
            DeleteFileW(Program(L"undo\\" + name).c_str());
        }
        for (int level = 1; level <= kJournalLevels; ++level) {
            ASSERT_TRUE(WriteBytes(Level(level), "older " + std::to_string(level)));
        }
    }
    // Levels 1 ... n hold the older journals 1 ... n (n = 9 or 10), after a
    // first level of this batch when `batchFirst`; nothing else is stored.
    std::string StoreFault(bool batchFirst) const {
        const int offset = batchFirst ? 1 : 0;
        int older = 0;
        while (older + offset < kJournalLevels &&
               ReadBytes(Level(older + offset + 1)) == "older " + std::to_string(older + 1)) {
            ++older;
        }
        if (older < 9) {
            return "older journals lost or moved: " + std::to_string(older) + " in place";
        }
        std::size_t expected = static_cast<std::size_t>(older + offset);
        std::vector<std::wstring> names = ListNames(Program(L"undo\\"));
        // The scratch journal and a journal on its way out are not stored.
        std::erase(names, std::wstring(L"tmp"));
        std::erase(names, std::wstring(L"consumed"));
        std::erase(names, std::wstring(L"leaving"));
        return names.size() == expected ? "" : "store holds " + std::to_string(names.size());
    }
    // The newest journal, when it is this batch's (its folder is the work folder).
    bool NewestIsThisBatch(JournalContents& contents, JournalState* state = nullptr) const {
        contents = {};
        const JournalState read = ReadNewestJournal(contents);
        if (state != nullptr) {
            *state = read;
        }
        return read != JournalState::Corrupt && contents.folder == FromWide(work.Path());
    }

    RunRecord RunBatch(const FaultPlan& plan);
    // Does what `clash` says; the function it returns ends it (removes the
    // file it made, closes the handle) once the undo has run.
    std::function<void()> MakeClash(Clash clash, const FilePlaces& places);
    void Reset();
    void Check(const CensusResult& census, const std::string& when, const FaultPlan& plan) {
        for (const std::string& fault : census.faults) {
            ADD_FAILURE() << when << " (operation " << plan.failAt << ", answer " << plan.answer
                          << "): " << fault;
        }
        ++censuses;
    }

    std::vector<BatchFile> files = MakeBatchFiles(kFiles);
    const std::u16string folder = FromWide(work.Path());
    int censuses = 0;
};

void FaultInjection::Reset() {
    // The files are made again only when a run left any of them elsewhere.
    if (!TakeCensus(work.Path(), files).allOld) {
        RemoveTree(work.Path());
        CreateDirectoryW(work.Path().c_str(), nullptr);
        ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
    }
    FillStore();
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (const BatchFile& file : files) {
        rows.emplace_back(file.oldName, file.newName);
    }
    SetRows(rows);
}

std::function<void()> FaultInjection::MakeClash(Clash clash, const FilePlaces& places) {
    // The first renamed file that is under its new name in the folder.
    std::wstring oldName;
    std::wstring newName;
    for (const PlacedFile& file : places.files) {
        if (file.where != file.oldName && file.where.find(u'\\') == std::u16string::npos &&
            GetFileAttributesW(ToWide(folder + file.where).c_str()) != INVALID_FILE_ATTRIBUTES) {
            oldName = ToWide(file.oldName);
            newName = ToWide(file.where);
            break;
        }
    }
    switch (clash) {
        case Clash::None:
            break;
        case Clash::TakesAnOldName:
            if (!oldName.empty() &&
                GetFileAttributesW((work.Path() + oldName).c_str()) == INVALID_FILE_ATTRIBUTES) {
                EXPECT_TRUE(WriteBytes(work.Path() + oldName, "another program's file"));
                return [this, oldName] {
                    EXPECT_EQ(ReadBytes(work.Path() + oldName), "another program's file");
                    DeleteFileW((work.Path() + oldName).c_str());
                };
            }
            break;
        case Clash::RemovesSubfolder:
            for (const std::wstring& subfolder : TempFolders()) {
                // What it can move out (a name may be taken) goes; the
                // folder goes when it is empty.
                for (const std::wstring& name : ListNames(work.Path() + subfolder + L"\\")) {
                    MoveFileW((work.Path() + subfolder + L"\\" + name).c_str(),
                              (work.Path() + name).c_str());
                }
                RemoveDirectoryW((work.Path() + subfolder).c_str());
            }
            break;
        case Clash::HoldsAFileOpen:
            if (!newName.empty()) {
                const HANDLE held = CreateFileW((work.Path() + newName).c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, 0, nullptr);
                EXPECT_NE(held, INVALID_HANDLE_VALUE);
                return [held] { CloseHandle(held); };
            }
            break;
    }
    return [] {};
}

RunRecord FaultInjection::RunBatch(const FaultPlan& plan) {
    RunRecord record;
    SetFileFaultHook([&](FileOp op) {
        record.operations.push_back(op);
        const int number = static_cast<int>(record.operations.size());
        const bool fail = number == plan.failAt || number == plan.secondFailAt;
        record.faultReached = record.faultReached || fail;
        record.faults += fail ? 1 : 0;
        return fail;
    });
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT type) {
        const UINT buttons = type & MB_TYPEMASK;
        if (buttons == MB_CANCELTRYCONTINUE) {
            record.choices = 3;
            return std::vector<int>{IDCANCEL, IDTRYAGAIN, IDCONTINUE}[plan.answer % 3];
        }
        if (buttons == MB_OKCANCEL) {
            record.choices = 2;
            return std::vector<int>{IDOK, IDCANCEL}[plan.answer % 2];
        }
        return IDOK;
    });
    Rename();
    // After the run: every file once, old or new name, or in the batch's
    // subfolder where the stored journal says it is.
    JournalContents stored;
    JournalState state = JournalState::Corrupt;
    const bool batchStored = NewestIsThisBatch(stored, &state);
    const FolderNames names(folder);
    const FilePlaces places =
        PlaceFiles(stored.moves, state == JournalState::Finished,
                   [&names](const std::u16string& name) { return names.Holds(name); });
    const std::function<bool(const std::wstring&)> recorded = [&](const std::wstring& path) {
        for (const PlacedFile& file : places.files) {
            if (ToWide(file.where) == path) {
                return true;
            }
        }
        return false;
    };
    Check(TakeCensus(work.Path(), files, batchStored ? recorded : nullptr), "after the batch",
          plan);
    const std::string store = StoreFault(batchStored);
    EXPECT_EQ(store, "") << "after the batch (operation " << plan.failAt << ")";
    std::function<void()> clashEnds = MakeClash(plan.clash, places);
    // The offered Undo (twice when the first could not take the journal
    // out of the store); the failure may also fall into it.
    for (int undo = 0; undo < 2 && NewestIsThisBatch(stored); ++undo) {
        const std::size_t before = record.operations.size();
        Undo();
        const std::size_t after = record.operations.size();
        clashEnds();
        clashEnds = [] {};
        const CensusResult census = TakeCensus(work.Path(), files);
        Check(census, "after the undo", plan);
        EXPECT_EQ(census.emptyFolders, 0) << "operation " << plan.failAt;
        const auto inUndo = [&](int failAt) {
            return failAt > static_cast<int>(before) && failAt <= static_cast<int>(after);
        };
        EXPECT_TRUE(census.allOld || inUndo(plan.failAt) || inUndo(plan.secondFailAt) ||
                    plan.clash != Clash::None)
            << "operation " << plan.failAt << ": the undo left new names";
    }
    clashEnds();
    EXPECT_EQ(StoreFault(false), "") << "after the undo (operation " << plan.failAt << ")";
    SetFileFaultHook(nullptr);
    return record;
}

// The operations of the reference run are tried in six interleaved parts
// (every sixth operation), each a test of its own: together they run for
// many minutes.
constexpr int kParts = 6;

class EveryOperation : public FaultInjection, public ::testing::WithParamInterface<int> {};

TEST_P(EveryOperation, OfABatchAndItsUndoMayFail) {
    CreateFiles({});
    ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
    Reset();
    const RunRecord reference = RunBatch({});
    ASSERT_FALSE(reference.operations.empty());
    ASSERT_EQ(reference.choices, 0) << "the reference run met a failure";
    const int operations = static_cast<int>(reference.operations.size());
    std::map<FileOp, int> kinds;
    std::set<FileOp> present;
    int faults = 0;
    int runs = 0;
    for (int failAt = 1 + GetParam(); failAt <= operations; failAt += kParts) {
        const FileOp op = reference.operations[static_cast<std::size_t>(failAt - 1)];
        const bool frequent = op == FileOp::Move;
        if (frequent && failAt % kStride != 1) {
            continue;
        }
        present.insert(op);
        for (int answer = 0; answer < 3; ++answer) {
            Reset();
            const RunRecord run = RunBatch({failAt, answer});
            ++runs;
            if (run.faultReached) {
                ++faults;
                ++kinds[op];
            }
            if (answer + 1 >= run.choices) {
                break;  // every answer of this box was given
            }
        }
    }
    std::printf("part %d of %d (%d operations): %d runs, %d injected faults, %d censuses; by kind:",
                GetParam() + 1, kParts, operations, runs, faults, censuses);
    for (const auto& [kind, count] : kinds) {
        std::printf(" %d:%d", static_cast<int>(kind), count);
    }
    std::printf("\n");
    // Every kind of operation of this part failed at least once.
    for (const FileOp kind : present) {
        EXPECT_GT(kinds[kind], 0) << "operation kind " << static_cast<int>(kind);
    }
    // The fixture's own census: every file back under its old name.
    Reset();
    initialContents = SortedContents(files);
}

INSTANTIATE_TEST_SUITE_P(Parts, EveryOperation, ::testing::Range(0, kParts));

// The three parts together try every kind of operation there is.
TEST_F(FaultInjection, ReferenceRunHoldsEveryKindOfOperation) {
    CreateFiles({});
    ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
    Reset();
    const RunRecord reference = RunBatch({});
    const std::set<FileOp> kinds(reference.operations.begin(), reference.operations.end());
    for (const FileOp kind : {FileOp::Move, FileOp::CreateFolder, FileOp::JournalOpen,
                              FileOp::JournalWrite, FileOp::JournalFlush, FileOp::JournalClose,
                              FileOp::StoreDelete, FileOp::StoreMove, FileOp::JournalSync}) {
        EXPECT_EQ(kinds.count(kind), 1u) << "operation kind " << static_cast<int>(kind);
    }
    Reset();
    initialContents = SortedContents(files);
}

// Two operations fail in each run, the second 1 to 89 operations after the
// first (so that it falls into the handling of the first, the roll-back or
// the undo), every answer in turn; and between the batch and its undo
// another program takes an old name, removes the batch's subfolder or holds
// a file open. After the batch and after each Undo the census holds.
TEST_F(FaultInjection, TwoFaultsPerRunAndNameClashesWithAnotherProgram) {
    files = MakeBatchFiles(kFiles / 2);
    CreateFiles({});
    ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
    Reset();
    const RunRecord reference = RunBatch({});
    const int operations = static_cast<int>(reference.operations.size());
    const int gaps[] = {1, 2, 7, 23, 89};
    int runs = 0;
    int faults = 0;
    std::map<Clash, int> clashes;
    for (int failAt = 1; failAt <= operations; failAt += 13) {
        const int gap = gaps[static_cast<std::size_t>(runs) % std::size(gaps)];
        const Clash clash = static_cast<Clash>(runs % 4);
        Reset();
        const RunRecord run = RunBatch({failAt, runs % 3, failAt + gap, clash});
        ++runs;
        faults += run.faults;
        ++clashes[clash];
    }
    std::printf("%d runs with two faults each, %d injected faults, %d censuses; clashes:", runs,
                faults, censuses);
    for (const auto& [clash, count] : clashes) {
        std::printf(" %d:%d", static_cast<int>(clash), count);
    }
    std::printf("\n");
    EXPECT_GT(faults, runs) << "most runs met both faults";
    Reset();
    initialContents = SortedContents(files);
}

}  // namespace
}  // namespace norvalex::test
