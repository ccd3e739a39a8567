/* Sends a command to the running Norvalex main window, the way a menu click
 * does, opens a menu of its menu bar by its mnemonic, or selects rows of the
 * current names; the screenshot script uses it on a display without mouse or
 * keyboard.
 * usage: send_command.exe COMMAND_ID | send_command.exe menu LETTER
 *        send_command.exe select ROW...  (rows of the current names, from 0)
 *        send_command.exe close   (cancels the dialogs it owns, then itself)
 *        send_command.exe rename  (clicks the option panel's Rename button) */
#include <windows.h>
/* commctrl.h needs the types of windows.h. */
#include <commctrl.h>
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

static BOOL CALLBACK FindCurrentNames(HWND hwnd, LPARAM found) {
    if (GetDlgCtrlID(hwnd) == 1002) {
        *(HWND*)found = hwnd;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK FindRenameButton(HWND hwnd, LPARAM found) {
    if (GetDlgCtrlID(hwnd) == 1048) {
        *(HWND*)found = hwnd;
        return FALSE;
    }
    return TRUE;
}

/* LVM_SETITEMSTATE reads its LVITEM in the list's own process: the item is
 * written there. */
static int SelectRows(HWND main, int count, wchar_t** rows) {
    HWND list = NULL;
    DWORD process_id = 0;
    HANDLE process;
    LVITEMW* remote;
    int i;
    EnumChildWindows(main, FindCurrentNames, (LPARAM)&list);
    if (list == NULL) {
        return 1;
    }
    GetWindowThreadProcessId(list, &process_id);
    process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (process == NULL) {
        return 1;
    }
    remote = VirtualAllocEx(process, NULL, sizeof(LVITEMW), MEM_COMMIT, PAGE_READWRITE);
    for (i = 0; remote != NULL && i < count; ++i) {
        LVITEMW item = {0};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = item.stateMask;
        WriteProcessMemory(process, remote, &item, sizeof item, NULL);
        SendMessageW(list, LVM_SETITEMSTATE, (WPARAM)wcstol(rows[i], NULL, 10), (LPARAM)remote);
    }
    if (remote != NULL) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return remote != NULL ? 0 : 1;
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
    } else if (wcscmp(argv[1], L"rename") == 0) {
        HWND button = NULL;
        EnumChildWindows(main, FindRenameButton, (LPARAM)&button);
        if (button == NULL) {
            return 1;
        }
        PostMessageW(button, BM_CLICK, 0, 0);
    } else if (wcscmp(argv[1], L"select") == 0) {
        return SelectRows(main, argc - 2, argv + 2);
    } else if (wcscmp(argv[1], L"menu") == 0 && argc > 2) {
        PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)argv[2][0]);
    } else {
        PostMessageW(main, WM_COMMAND, (WPARAM)wcstoul(argv[1], NULL, 10), 0);
    }
    return 0;
}
