/*
 * Runs a console program with its standard handles redirected to temporary files and collects what
 * it wrote. RunConsole opens the output and error files and an input file as inheritable handles,
 * builds the command line with QuoteArgument and starts the process through StartProcess. It then
 * waits for the process to end, calling whileRunning between waits until it returns true, and
 * terminates the process after two minutes. Afterwards it reads the files back with ReadBytes and
 * deletes its temporary ones. Out and Err decode the stored bytes as UTF-8.
 */
#include "console_process.h"

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "start_process.h"

namespace norvalex::test {
namespace {

// The first call measures the length in UTF-16 units and the second fills a string of that size;
// empty input returns at once, so neither call is made with a zero length.
std::wstring FromUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return text;
}

// With a unique number of 0, GetTempFileNameW also creates the file empty, so the path exists when
// it is later opened with OPEN_EXISTING.
std::wstring TempFileName() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"nvt", 0, path);
    return path;
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
    // TRUE marks the handle inheritable, so the child receives it through STARTF_USESTDHANDLES.
    SECURITY_ATTRIBUTES security{sizeof(security), nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &security, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::wstring ConsoleRun::Out() const { return FromUtf8(out); }
std::wstring ConsoleRun::Err() const { return FromUtf8(err); }

std::wstring QuoteArgument(const std::wstring& argument) {
    // A nonempty argument without space, tab or quote needs no quotes; an empty one becomes "" so
    // that it still counts as an argument.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them; before a quote each is doubled and
        // one more escapes the quote, so a\"b becomes "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

ConsoleRun RunConsole(const ConsoleLaunch& launch) {
    ConsoleRun run;
    const std::wstring outPath = TempFileName();
    const std::wstring errPath = TempFileName();
    // Without an input file, the process reads a fresh empty temporary file, which is deleted at
    // the end.
    const std::wstring inPath = launch.input.empty() ? TempFileName() : launch.input;
    HANDLE out = Inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = Inheritable(inPath, GENERIC_READ, OPEN_EXISTING);
    std::wstring commandLine = QuoteArgument(launch.program);
    for (const std::wstring& argument : launch.arguments) {
        commandLine += L" " + QuoteArgument(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // The new process group makes the process id also the group id that whileRunning may address
    // console control events to.
    const bool started =
        StartProcess(commandLine, process,
                     {launch.program.c_str(), true, CREATE_NEW_PROCESS_GROUP,
                      launch.directory.empty() ? nullptr : launch.directory.c_str(), &startup});
    // Only the child's inherited copies stay open, so the files are complete and readable once it
    // ends.
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(in);
    EXPECT_TRUE(started) << "cannot start the console program, error " << GetLastError();
    if (started) {
        bool watching = static_cast<bool>(launch.whileRunning);
        // The deadline is 120000 ms, the two minutes the header promises.
        const ULONGLONG end = GetTickCount64() + 120000;
        // Polling every 2 ms while whileRunning still wants calls, otherwise every 100 ms.
        while (WaitForSingleObject(process.hProcess, watching ? 2 : 100) == WAIT_TIMEOUT) {
            if (GetTickCount64() > end) {
                ADD_FAILURE() << "the console program did not end within two minutes";
                TerminateProcess(process.hProcess, 99);
                // Waiting for the termination to finish lets GetExitCodeProcess read 99.
                WaitForSingleObject(process.hProcess, INFINITE);
                break;
            }
            if (watching && launch.whileRunning(process.dwProcessId)) {
                watching = false;
            }
        }
        // When the start failed, exitCode keeps its initial 0xFFFFFFFF.
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // A file that cannot be read counts as empty output.
    run.out = ReadBytes(outPath).value_or("");
    run.err = ReadBytes(errPath).value_or("");
    DeleteFileW(outPath.c_str());
    DeleteFileW(errPath.c_str());
    if (launch.input.empty()) DeleteFileW(inPath.c_str());
    return run;
}

// Both folders end with a backslash, so each name is appended directly; FALSE lets the copy
// overwrite an existing file, and the first failure ends the function.
void CopyConsoleProgram(const std::wstring& dist, const std::wstring& folder) {
    for (const wchar_t* name : {L"nvx.exe", L"Vantoul.dll"}) {
        ASSERT_TRUE(CopyFileW((dist + name).c_str(), (folder + name).c_str(), FALSE))
            << "cannot copy " << std::string(name, name + wcslen(name)) << " from the dist folder";
    }
}

}  // namespace norvalex::test
