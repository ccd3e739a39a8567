// Ctrl+C (a console control event) when half of a 2,000-file batch is in
// its temporary subfolder: the batch rolls back as Cancel does, and the
// census finds every file under its old name and no subfolder.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"
#include "folder_entries.h"

namespace console_test {
namespace {

constexpr int kFiles = 2000;

bool IsSubfolderName(const std::wstring& name) {
    return name.size() == 20 && name.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
}

// How many entries the batch's temporary subfolder holds (0 without one).
std::size_t InSubfolder(const std::wstring& folder) {
    for (const norvalex::test::FolderEntry& entry : norvalex::test::ListEntries(folder)) {
        if (entry.isFolder && IsSubfolderName(entry.name)) {
            return norvalex::test::ListNames(folder + entry.name + L"\\").size();
        }
    }
    return 0;
}

class Interrupt : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The console program shares this process's console: a console of
        // its own, whatever this process was started with.
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
        // Should the event reach every process of the console, this one ignores it.
        SetConsoleCtrlHandler(nullptr, TRUE);
    }
    void TearDown() override { SetConsoleCtrlHandler(nullptr, FALSE); }
};

TEST_F(Interrupt, CtrlCAtHalfOfTheBatchRollsItBack) {
    std::map<std::wstring, std::string> before;
    for (int i = 0; i < kFiles; ++i) {
        before[L"f" + std::to_wstring(10000 + i)] = "contents " + std::to_string(i);
    }
    AddFiles(before);
    norvalex::test::ConsoleLaunch launch;
    launch.program = program_.Path(L"nvx.exe");
    launch.arguments = {L"rename", Work(), L"--name-mode", L"before", L"--name", L"n_", L"--yes"};
    std::size_t seen = 0;
    launch.whileRunning = [&](DWORD processId) {
        seen = InSubfolder(Work());
        if (seen < kFiles / 2) {
            return false;
        }
        // Addressed to the program's own process group, as Wine delivers
        // Ctrl+C (a group of 0, the whole console, reaches nothing there).
        EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, processId)) << GetLastError();
        return true;
    };
    const auto run = norvalex::test::RunConsole(launch);
    EXPECT_GE(seen, static_cast<std::size_t>(kFiles / 2));
    EXPECT_EQ(run.exitCode, 3u) << run.err;
    EXPECT_NE(run.Err().find(L"stopped (Ctrl+C)"), std::wstring::npos) << run.err;
    EXPECT_NE(run.Err().find(L"rolled back: every file has its old name again"),
              std::wstring::npos);
    EXPECT_EQ(Census(Work()), before);
    EXPECT_TRUE(Journals().empty());
}

}  // namespace
}  // namespace console_test
