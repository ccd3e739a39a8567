// The file pane opened from the real dialog resource inside a plain top-level
// window that stands in for the main window (it records the commands it is
// sent), with a host that counts what the pane asks of the main window.
// Creating windows under Wine is slow, so a suite shares one pane.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_settings.h"
#include "file_pane_host.h"
#include "file_wnd.h"

namespace filepane_test {

class FakeHost : public norvalex::FilePaneHost {
public:
    // Counts the refreshes and starts the numbering again, as the panel does.
    void ApplyPanelValues() override {
        ++applyCount;
        numbering = norvalex::StartNumbering(norvalex::theSettings.rules);
    }
    norvalex::NumberingState& Numbering() override { return numbering; }
    void SetMainCaption(const std::wstring& folder) override { caption = folder; }
    void StartBatchRename() override { ++batchRenames; }
    void SetEnterRenames(bool value) override { enterRenames = value; }
    DWORD ComctlVersion() const override { return comctlVersion; }
    void ShowRegexGaveUp(bool gaveUp) override { regexGaveUp = gaveUp; }
    bool IsRunning() const override { return false; }

    int applyCount = 0;
    int batchRenames = 0;
    norvalex::NumberingState numbering;
    std::wstring caption;
    bool enterRenames = true;
    bool regexGaveUp = false;
    DWORD comctlVersion = MAKELONG(0, 6);
};

// A top-level window with the pane as its child.
class PaneWindow {
public:
    explicit PaneWindow(DWORD comctlVersion = MAKELONG(0, 6));
    ~PaneWindow();

    HWND main = nullptr;
    FakeHost host;
    std::unique_ptr<norvalex::CFileWnd> pane;
    // WM_COMMAND first parameters the main window received.
    std::vector<WPARAM> commands;
};

// Dispatches this thread's messages for `milliseconds`.
void Pump(DWORD milliseconds);
// Dispatches messages until `done` holds or `milliseconds` passed; the result of `done`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 5000);

// Column `column` of every row as the list shows it.
std::vector<std::wstring> ColumnTexts(HWND list, int column);
void SelectRows(HWND list, const std::vector<int>& rows);
std::vector<int> SelectedRows(HWND list);
RECT RectIn(HWND parent, HWND child);

}  // namespace filepane_test
