// The console program nvx.exe run as a process, as a script runs it: its
// standard output and error go to files (UTF-8, since they are not a
// console) and are read back when it has ended.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace norvalex::test {

struct ConsoleRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;  // bytes as written
    std::string err;
    std::wstring Out() const;  // read as UTF-8
    std::wstring Err() const;
};

struct ConsoleLaunch {
    // The program file, e.g. "C:\...\nvx.exe".
    std::wstring program;
    std::vector<std::wstring> arguments;
    // Where the process starts; empty: this process's current directory.
    std::wstring directory;
    // A file read as standard input; empty: an empty file.
    std::wstring input;
    // Called every few milliseconds while the process runs, with its
    // process id, which is also the id of the process group it is started
    // in (a console control event can be addressed to it); true ends the calls.
    std::function<bool(DWORD processId)> whileRunning;
};

// Runs the process to its end (at most two minutes; then it is terminated
// and the test fails).
ConsoleRun RunConsole(const ConsoleLaunch& launch);

// `argument` quoted for a command line as the C runtime splits it.
std::wstring QuoteArgument(const std::wstring& argument);

// Copies nvx.exe and Vantoul.dll from `dist` into `folder` (both ending with
// "\"), so that the copy keeps its undo store there.
void CopyConsoleProgram(const std::wstring& dist, const std::wstring& folder);

}  // namespace norvalex::test
