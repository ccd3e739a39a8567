// Finds a visible dialog of this process by its caption (other test programs
// may show windows with the same caption at the same time).
#pragma once

#include <windows.h>

#include <string>

inline HWND FindOwnDialog(const std::wstring& caption) {
    struct Search {
        const std::wstring* caption;
        HWND found;
    } search{&caption, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            wchar_t text[128] = {};
            wchar_t className[16] = {};
            GetWindowTextW(hwnd, text, 128);
            GetClassNameW(hwnd, className, 16);
            if (process == GetCurrentProcessId() && IsWindowVisible(hwnd) && *s->caption == text &&
                std::wstring(className) == L"#32770") {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
