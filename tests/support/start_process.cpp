/*
 * Wraps CreateProcessW and retries it only on ERROR_INTERNAL_ERROR, at most five tries 200 ms
 * apart.
 */
#include "start_process.h"

namespace norvalex::test {

bool StartProcess(std::wstring commandLine, PROCESS_INFORMATION& process,
                  const ProcessStart& start) {
    STARTUPINFOW empty{};
    empty.cb = sizeof(empty);
    // Without the caller's startup information, an empty one with only its size set is used.
    STARTUPINFOW& startup = start.startup != nullptr ? *start.startup : empty;
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        // CreateProcessW may change the command line's buffer: each try gets the original.
        std::wstring line = commandLine;
        if (CreateProcessW(start.application, line.data(), nullptr, nullptr,
                           start.inheritHandles ? TRUE : FALSE, start.flags, nullptr,
                           start.directory, &startup, &process)) {
            return true;
        }
        // On any other error, or after the fifth try, the function returns without sleeping, so
        // GetLastError still holds that failure.
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == kTries) return false;
        Sleep(200);
    }
}

}  // namespace norvalex::test
