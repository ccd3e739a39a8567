// A batch of 400 files and its undo on a real volume that fills up while
// the journals are written. NORVALEX_FULL_DISK names an empty folder on a
// small size-limited volume: tools/full-disk-test.sh mounts a tmpfs of a few
// MB, maps it as a Wine drive and runs this test with it; without it the test
// is skipped. Each journal reports its failure once; the census holds after
// the batch, after the undo on the full volume, and after an Undo once room
// was made.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch_census.h"
#include "batch_fixture.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

constexpr int kFiles = 400;
// Room left for the journals: a few groups of records of the first stage.
constexpr LONGLONG kRoom = 16 * 1024;

// Writes `path` until the volume is full, then gives `room` bytes back.
bool FillVolume(const std::wstring& path, LONGLONG room) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::vector<char> chunk(4096, 'f');
    LONGLONG size = 0;
    DWORD written = 0;
    while (WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr) &&
           written == chunk.size()) {
        size += written;
    }
    LARGE_INTEGER end;
    end.QuadPart = size > room ? size - room : 0;
    const bool cut = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return cut;
}

class FullDisk : public BatchTest {
protected:
    // Runs `action`, answering every box (OK, or go on), and counts the 602s.
    int Count602(const std::function<void()>& action) {
        int count = 0;
        const std::wstring unwritten = LoadText(IDS_UNDO_WRITE_FAILED);
        SetMessageBoxHook([&](HWND, const std::wstring& text, UINT type) {
            count += text == unwritten ? 1 : 0;
            shown.push_back(Narrow(text));
            return (type & MB_TYPEMASK) == MB_CANCELTRYCONTINUE ? IDCONTINUE : IDOK;
        });
        action();
        return count;
    }
    void CheckCensus(const std::wstring& folder, const char* when) {
        const CensusResult census = TakeCensus(folder, files);
        for (const std::string& fault : census.faults) {
            ADD_FAILURE() << when << ": " << fault;
        }
        EXPECT_EQ(census.emptyFolders, 0) << when;
    }

    std::vector<BatchFile> files = MakeBatchFiles(kFiles);
    std::vector<std::string> shown;
};

TEST_F(FullDisk, BatchAndUndoReportEachJournalOnceAndLoseNoFile) {
    const wchar_t* volume = _wgetenv(L"NORVALEX_FULL_DISK");
    if (volume == nullptr || *volume == L'\0') {
        GTEST_SKIP() << "NORVALEX_FULL_DISK names no folder on a small volume "
                        "(tools/full-disk-test.sh sets one up)";
    }
    std::wstring base = volume;
    if (base.back() != L'\\') {
        base += L'\\';
    }
    const std::wstring store = base + L"program\\";
    const std::wstring folder = base + L"work\\";
    ASSERT_TRUE(CreateDirectoryW(store.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateBatchFiles(folder, files));
    ASSERT_TRUE(FillVolume(base + L"filler", kRoom));
    ULARGE_INTEGER free{};
    GetDiskFreeSpaceExW(base.c_str(), &free, nullptr, nullptr);
    std::printf("volume %ls: %llu bytes free for the journals\n", base.c_str(),
                static_cast<unsigned long long>(free.QuadPart));
    settings.ProgramDir = store;
    settings.LastPath = folder;
    {
        CurrentDirectory inStore(store);
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        for (const BatchFile& file : files) {
            rows.emplace_back(file.oldName, file.newName);
        }
        SetRows(rows);
        const int batch = Count602([&] { Rename(); });
        CheckCensus(folder, "after the batch");
        JournalContents contents;
        const JournalState state = ReadNewestJournal(contents);
        std::printf("batch: %d boxes 602; its journal: %s, %d records\n", batch,
                    state == JournalState::Finished      ? "finished"
                    : state == JournalState::Interrupted ? "unfinished"
                                                         : "unreadable",
                    static_cast<int>(contents.moves.size()));
        EXPECT_GE(batch, 1) << "the volume filled up";
        EXPECT_LE(batch, 2) << "once per journal (the working and the final one)";
        // The batch ran to its end: its journal says so.
        EXPECT_EQ(state, JournalState::Finished);

        const int undo = Count602([&] { Undo(); });
        CheckCensus(folder, "after the undo on the full volume");
        std::printf("undo on the full volume: %d boxes 602\n", undo);
        EXPECT_LE(undo, 1) << "once for its journal";

        DeleteFileW((base + L"filler").c_str());
        if (ReadNewestJournal(contents) != JournalState::Corrupt) {
            Count602([&] { Undo(); });
        }
        CheckCensus(folder, "after an Undo with room");
        std::printf("boxes:");
        for (const std::string& text : shown) {
            std::printf(" [%s]", text.c_str());
        }
        std::printf("\n");
    }
    for (const BatchFile& file : files) {
        DeleteFileW((folder + file.oldName).c_str());
        DeleteFileW((folder + file.newName).c_str());
    }
}

}  // namespace
}  // namespace norvalex::test
