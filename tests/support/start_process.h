// Starting a program under test as another process.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex::test {

// What CreateProcessW takes beyond the command line; the defaults start the
// program named first on the command line, with nothing inherited.
struct ProcessStart {
    const wchar_t* application = nullptr;
    bool inheritHandles = false;
    DWORD flags = 0;
    const wchar_t* directory = nullptr;
    // Null: an empty one.
    STARTUPINFOW* startup = nullptr;
};

// CreateProcessW, tried again a few times when Wine gave up before any of
// the program's code ran: on a loaded machine the new process's loader now
// and then ends early, and CreateProcessW fails with ERROR_INTERNAL_ERROR.
// The program under test never ran then, so such a try tells nothing about
// it; any other failure is returned at once. GetLastError tells the last one.
bool StartProcess(std::wstring commandLine, PROCESS_INFORMATION& process,
                  const ProcessStart& start = {});

}  // namespace norvalex::test
