/* Sends a command to the running Norvalex main window, the way a menu click
 * does, or opens a menu of its menu bar by its mnemonic; the screenshot
 * script uses it on a display without mouse or keyboard.
 * usage: send_command.exe COMMAND_ID | send_command.exe menu LETTER
 *        send_command.exe close   (cancels the dialogs it owns, then itself) */
#include <windows.h>
#include <stdlib.h>
#include <wchar.h>

static BOOL CALLBACK FindMain(HWND hwnd, LPARAM found) {
    wchar_t title[64];
    wchar_t className[16];
    GetWindowTextW(hwnd, title, 64);
    GetClassNameW(hwnd, className, 16);
    if (wcsncmp(title, L"Norvalex", 8) == 0 && wcscmp(className, L"#32770") == 0) {
        *(HWND*)found = hwnd;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK CancelOwned(HWND hwnd, LPARAM owner) {
    if (GetWindow(hwnd, GW_OWNER) == (HWND)owner) {
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    HWND main = NULL;
    if (argc < 2) {
        return 2;
    }
    EnumWindows(FindMain, (LPARAM)&main);
    if (main == NULL) {
        return 1;
    }
    if (wcscmp(argv[1], L"close") == 0) {
        EnumWindows(CancelOwned, (LPARAM)main);
        PostMessageW(main, WM_COMMAND, IDCANCEL, 0);
    } else if (wcscmp(argv[1], L"menu") == 0 && argc > 2) {
        PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)argv[2][0]);
    } else {
        PostMessageW(main, WM_COMMAND, (WPARAM)wcstoul(argv[1], NULL, 10), 0);
    }
    return 0;
}
