// Another program asking a window whether it answers, as a system tool or
// an accessibility program does: sends it WM_NULL with SendMessageTimeout
// every INTERVAL milliseconds until the event EVENT is set, and writes one
// line per send to OUT: the tick count when it was sent and how long the
// answer took, in milliseconds (1000 or more: no answer within a second).
//   window_ping_helper.exe HWND INTERVAL EVENT OUT
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        return 2;
    }
    const auto window = reinterpret_cast<HWND>(static_cast<INT_PTR>(_wtoi64(argv[1])));
    const DWORD interval = static_cast<DWORD>(_wtoi(argv[2]));
    const HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    FILE* out = _wfopen(argv[4], L"w");
    if (stop == nullptr || out == nullptr) {
        return 3;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    while (WaitForSingleObject(stop, interval) == WAIT_TIMEOUT) {
        const ULONGLONG sent = GetTickCount64();
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
        QueryPerformanceCounter(&end);
        const double milliseconds =
            answered ? 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart)
                     : 1000.0;
        std::fprintf(out, "%llu %.3f\n", sent, milliseconds);
    }
    std::fclose(out);
    CloseHandle(stop);
    return 0;
}
