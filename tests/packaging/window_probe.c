/* Drives a running Norvalex from outside, as the installer test needs it:
 *   window_probe.exe wait          waits up to a minute for the main window
 *   window_probe.exe rows LIST_ID  prints the rows of a list of the main window
 *   window_probe.exe answer ID     sends command ID, prints the text of the
 *                                  message box it shows and closes the box
 *   window_probe.exe close         closes the main window, waits for its end
 * Exit code 0 on success, 1 when a window was not found in time. Output is
 * UTF-8. */
#include <windows.h>
/* after windows.h, which it needs */
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static HWND FindTopDialog(const wchar_t* titlePrefix, HWND owner) {
    HWND window = NULL;
    while ((window = FindWindowExW(NULL, window, L"#32770", NULL)) != NULL) {
        wchar_t title[128] = L"";
        GetWindowTextW(window, title, 128);
        if (IsWindowVisible(window) && wcsncmp(title, titlePrefix, wcslen(titlePrefix)) == 0 &&
            (owner == NULL || GetWindow(window, GW_OWNER) == owner)) {
            return window;
        }
    }
    return NULL;
}

/* Polls for a window for up to `tenths` tenths of a second. */
static HWND WaitForDialog(const wchar_t* titlePrefix, HWND owner, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        HWND window = FindTopDialog(titlePrefix, owner);
        if (window != NULL) {
            return window;
        }
        Sleep(100);
    }
    return NULL;
}

static void PrintUtf8(const wchar_t* text) {
    char bytes[1024];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    printf("%s\n", bytes);
}

/* The list belongs to another process: its item structure and text buffer
 * must live in that process's memory. */
static int PrintRows(HWND list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == NULL) {
        return 1;
    }
    enum { kChars = 512 };
    char* remote = VirtualAllocEx(process, NULL, sizeof(LVITEMW) + kChars * sizeof(wchar_t),
                                  MEM_COMMIT, PAGE_READWRITE);
    const int rows = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < rows; ++row) {
        LVITEMW item = {0};
        item.mask = LVIF_TEXT;
        item.iSubItem = 0;
        item.pszText = (wchar_t*)(remote + sizeof(LVITEMW));
        item.cchTextMax = kChars;
        WriteProcessMemory(process, remote, &item, sizeof item, NULL);
        SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)remote);
        wchar_t text[kChars] = L"";
        ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof text, NULL);
        text[kChars - 1] = 0;
        PrintUtf8(text);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}

struct ControlSearch {
    int id;
    HWND found;
};

static BOOL CALLBACK FindById(HWND child, LPARAM search) {
    struct ControlSearch* s = (struct ControlSearch*)search;
    if (GetDlgCtrlID(child) == s->id) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    HWND main = WaitForDialog(L"Norvalex", NULL, wcscmp(argv[1], L"wait") == 0 ? 600 : 50);
    if (main == NULL) {
        fprintf(stderr, "no Norvalex main window\n");
        return 1;
    }
    if (wcscmp(argv[1], L"rows") == 0 && argc > 2) {
        /* The lists sit in the file pane, a child dialog: search the tree. */
        struct ControlSearch search = {(int)wcstol(argv[2], NULL, 10), NULL};
        EnumChildWindows(main, FindById, (LPARAM)&search);
        return search.found == NULL ? 1 : PrintRows(search.found);
    }
    if (wcscmp(argv[1], L"answer") == 0 && argc > 2) {
        PostMessageW(main, WM_COMMAND, (WPARAM)wcstoul(argv[2], NULL, 10), 0);
        HWND box = WaitForDialog(L"Norvalex", main, 100);
        if (box == NULL) {
            fprintf(stderr, "no message box\n");
            return 1;
        }
        wchar_t text[512] = L"";
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        PrintUtf8(text);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (wcscmp(argv[1], L"close") == 0) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        for (int i = 0; i < 100 && IsWindow(main); ++i) {
            Sleep(100);
        }
        return IsWindow(main) ? 1 : 0;
    }
    return 0;
}
