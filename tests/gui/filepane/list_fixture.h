// The file lists inside one shared pane, on a fresh folder of real files for
// every test: two folders (one holding a file) and five files.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "app_settings.h"
#include "pane_fixture.h"
#include "temp_folder.h"

namespace filepane_test {

using Names = std::vector<std::wstring>;
using norvalex::theSettings;
using norvalex::test::TempFolder;

// Presses `key` in `window` with Control (and Shift) held as the thread's key state.
void PressKey(HWND window, WPARAM key, bool control, bool shift = false);

class FileLists : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override;
    void TearDown() override;

    static norvalex::CFileWnd& Pane() { return *window->pane; }
    static HWND Current() { return Pane().currentList; }
    static HWND Preview() { return Pane().previewList; }

    // A rescan with the sort order of the settings (the start of the program).
    static void Rescan() {
        Pane().RefreshFileLists(true);
        Pump(0);
        Pane().StopPreviewTimer();
        window->host.applyCount = 0;
    }

    static int RowOf(HWND list, const std::wstring& name) {
        const Names names = ColumnTexts(list, 0);
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }

    // A click in the middle of a column's header item.
    static void ClickHeader(HWND list, int column) {
        HWND header = ListView_GetHeader(list);
        RECT item{};
        Header_GetItemRect(header, column, &item);
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
    }

    static std::unique_ptr<PaneWindow> window;
    TempFolder folder;
};

}  // namespace filepane_test
