/*
 * Checks that the program's global settings reach their file when the process that holds them
 * ends. The test seeds a UTF-16LE settings file, runs the probe program on it with a new LastPath,
 * waits for the probe's exit code and reads the file back. The probe sets LastPath and returns
 * from main without a save call of its own. So the new value is expected in the file, and the
 * seeded Maximize=1 must survive the rewrite.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "settings_test_files.h"
#include "start_process.h"
#include "temp_folder.h"
#include "test_program_folder.h"

namespace norvalex {
namespace {

std::wstring ProbePath() { return test::TestProgramFolder() + L"settings_exit_probe.exe"; }

// Returns the probe's exit code, or 1 after recording a test failure when it cannot start, so the
// caller's ASSERT_EQ against 0 stops the test either way; exitCode starts at 1 so a failed
// GetExitCodeProcess also reads as failure.
DWORD RunProbe(const std::wstring& iniPath, const std::wstring& lastPath) {
    // The last argument is not quoted: a backslash before a closing quote would escape it.
    std::wstring commandLine = L"\"" + ProbePath() + L"\" \"" + iniPath + L"\" " + lastPath;
    PROCESS_INFORMATION process{};
    if (!test::StartProcess(commandLine, process)) {
        ADD_FAILURE() << "cannot start the probe, error " << GetLastError();
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(SettingsAtProcessExit, GlobalSettingsAreSavedWhenTheProcessEnds) {
    test::TempFolder folder;
    const std::wstring ini = folder.Path(L"Norvalex.ini");
    testing::WriteUnicodeText(ini, L"[Norvalex]\r\nMaximize=1\r\n");
    ASSERT_EQ(RunProbe(ini, L"E:\\SavedAtExit\\"), 0u);
    const std::vector<std::wstring> lines = testing::Lines(testing::ReadUnicodeText(ini));
    EXPECT_EQ(lines.size(), 41u + 4u);
    EXPECT_EQ(testing::KeyLine(lines, L"Maximize"), L"Maximize=1");
    EXPECT_EQ(testing::KeyLine(lines, L"LastPath"), L"LastPath=E:\\SavedAtExit\\");
}

}  // namespace
}  // namespace norvalex
