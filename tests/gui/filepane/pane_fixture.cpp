/*
 * Hosts the file pane in a plain top-level window for GUI tests and provides helpers that pump
 * messages and read list views. PaneWindow registers the window class once and creates the main
 * window. It stores itself in that window's user data, so MainProc can append each WM_COMMAND
 * wParam to commands. It then creates the pane as a child and pumps for 50 ms so the creation
 * messages are handled. PumpUntil drains the queue, checks its predicate and waits briefly until
 * the deadline; Pump is the same with a predicate that never holds.
 */
#include "pane_fixture.h"

#include <commctrl.h>

#include "resource.h"

namespace filepane_test {
namespace {

constexpr wchar_t kMainClass[] = L"NorvalexPaneTestMain";

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        auto* owner = reinterpret_cast<PaneWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (owner != nullptr) owner->commands.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterMainClass() {
    // The static flag limits RegisterClassW to one call per process, since every PaneWindow reuses
    // the class.
    static bool registered = false;
    if (registered) return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &MainProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kMainClass;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&windowClass);
    registered = true;
}

}  // namespace

PaneWindow::PaneWindow(DWORD comctlVersion) {
    host.comctlVersion = comctlVersion;
    RegisterMainClass();
    main = CreateWindowExW(0, kMainClass, L"Norvalex pane test", WS_OVERLAPPEDWINDOW, 0, 0, 1100,
                           500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The owner is stored before the pane is created, so any command the pane sends during Create
    // is recorded.
    SetWindowLongPtrW(main, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    pane = std::make_unique<norvalex::CFileWnd>(host);
    pane->Create(main);
    pane->ShowWindow(SW_SHOW);
    ShowWindow(main, SW_SHOW);
    Pump(50);
}

PaneWindow::~PaneWindow() {
    pane.reset();
    DestroyWindow(main);
}

void Pump(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) return true;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap: a start of
        // 0xFFFFFFF0 and a current count of 0x10 give 0x20.
        if (GetTickCount() - start >= milliseconds) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

std::vector<std::wstring> ColumnTexts(HWND list, int column) {
    std::vector<std::wstring> texts;
    const int rows = ListView_GetItemCount(list);
    for (int row = 0; row < rows; ++row) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, row, column, text, MAX_PATH);
        texts.emplace_back(text);
    }
    return texts;
}

void SelectRows(HWND list, const std::vector<int>& rows) {
    // Index -1 applies the state to every item, so the old selection is cleared first; an empty
    // rows vector leaves nothing selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows) ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
}

std::vector<int> SelectedRows(HWND list) {
    std::vector<int> rows;
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row != -1;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

RECT RectIn(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // The RECT is treated as two POINTs, top-left and bottom-right, and mapped from screen
    // coordinates to the parent's client coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace filepane_test
