// A 500-file batch in a real process that is terminated at 20 points spread
// over both stages of its moves; after each, this process (a new one, as
// after a restart) finds the batch interrupted, undoes it, and every file
// has its old name back: the census holds and nothing stays in a temporary
// subfolder.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch_census.h"
#include "batch_fixture.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "language.h"
#include "resource.h"
#include "undo_last_rename.h"

namespace norvalex::test {
namespace {

constexpr int kFiles = 500;
constexpr int kKillPoints = 20;

std::wstring HelperPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length);
    return self.substr(0, self.rfind(L'\\') + 1) + L"rename_kill_helper.exe";
}

// Runs the helper to the end (killAt 0) or until it is terminated; its exit
// code, and the operations it began in order ('A' + FileOp).
DWORD RunHelper(const std::wstring& work, const std::wstring& program, int killAt,
                std::string& operations) {
    const std::wstring log = program + L"operations.log";
    // A backslash before a closing quote is doubled, or it would escape it.
    std::wstring commandLine = L"\"" + HelperPath() + L"\" \"" + work + L"\\\" \"" + program +
                               L"\\\" " + std::to_wstring(killAt) + L" \"" + log + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return static_cast<DWORD>(-1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    operations = ReadBytes(log).value_or("");
    DeleteFileW(log.c_str());
    return exitCode;
}

class KillTest : public BatchTest {
protected:
    void Reset() {
        RemoveTree(work.Path());
        CreateDirectoryW(work.Path().c_str(), nullptr);
        ASSERT_TRUE(CreateBatchFiles(work.Path(), files));
        RemoveTree(Program(L"undo\\"));
    }

    std::vector<BatchFile> files = MakeBatchFiles(kFiles);
};

// The numbers (1-based) of the operations that start each move.
std::vector<int> MovePositions(const std::string& operations) {
    std::vector<int> moves;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (operations[i] == 'A' + static_cast<int>(FileOp::Move)) {
            moves.push_back(static_cast<int>(i) + 1);
        }
    }
    return moves;
}

TEST_F(KillTest, BatchKilledInEitherStageIsUndoneByTheNextProcess) {
    CreateFiles({});
    Reset();
    std::string operations;
    ASSERT_EQ(RunHelper(work.Path(), program.Path(), 0, operations), 0u);
    EXPECT_TRUE(TakeCensus(work.Path(), files).faults.empty());
    const std::vector<int> moves = MovePositions(operations);
    ASSERT_EQ(moves.size(), 2u * kFiles) << "one move out and one back per file";

    // Ten points in each stage, at varied offsets from the moves (before a
    // move, between a move and its record, between a record's write and
    // its flush), from the first file to the last.
    std::vector<int> killPoints;
    for (int point = 0; point < kKillPoints; ++point) {
        const int stage = point % 2;
        const int file = (point / 2) * (kFiles - 1) / 9;
        const int move = moves[static_cast<std::size_t>(stage * kFiles + file)];
        killPoints.push_back(move + (point % 3) - 1);
    }
    int interrupted = 0;
    int successes = 0;
    int emptyFolders = 0;
    for (const int killAt : killPoints) {
        SCOPED_TRACE("killed before operation " + std::to_string(killAt) + " of " +
                     std::to_string(operations.size()));
        Reset();
        std::string begun;
        ASSERT_EQ(RunHelper(work.Path(), program.Path(), killAt, begun), 9u);
        ASSERT_EQ(begun.size(), static_cast<std::size_t>(killAt));

        JournalContents contents;
        const JournalState state = ReadNewestJournal(contents);
        EXPECT_EQ(state, JournalState::Interrupted);
        interrupted += state == JournalState::Interrupted;
        boxes.clear();
        Answer({{IDOK}});
        Undo();
        ASSERT_EQ(boxes.size(), 1u);
        successes += boxes[0].text == LoadText(IDS_UNDO_SUCCESS);
        const CensusResult census = TakeCensus(work.Path(), files);
        for (const std::string& fault : census.faults) {
            ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(census.allOld) << "every name restored";
        // The report tells what the census found.
        EXPECT_EQ(boxes[0].text,
                  LoadText(census.allOld && census.faults.empty() ? IDS_UNDO_SUCCESS
                                                                  : IDS_UNDO_INCOMPLETE));
        emptyFolders += census.emptyFolders;
        EXPECT_EQ(CountUndoJournals(), 0);
    }
    // A batch stopped before its first record leaves its subfolder empty
    // and unnamed; nothing is hidden in it.
    std::printf(
        "%d kill points, %d interrupted journals found, %d undone with 611, %d empty "
        "subfolders left\n",
        static_cast<int>(killPoints.size()), interrupted, successes, emptyFolders);
    EXPECT_LE(emptyFolders, 1);
    initialContents = SortedContents(files);
}

}  // namespace
}  // namespace norvalex::test
