// The real option panel (dialog 139) in a hidden host window, over its own
// settings object, with a stand-in for the file pane that counts the
// refreshes it is asked for and runs them on plain lists, and with every
// message box recorded instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "app_settings.h"
#include "control_panel.h"
#include "file_pane_link.h"
#include "vector_file_list.h"
#include "wnd.h"

namespace norvalex::test {

// The file pane's part as the panel sees it; its refreshes are the real
// sequence on two plain lists.
class FakeFilePane final : public FilePaneLink, public FileSetHost {
public:
    explicit FakeFilePane(CAppSettings& settings) : settings_(settings) {}
    void SetPanel(CControlPanel* panel) { panel_ = panel; }

    void RefreshFileLists(bool rescan) override;
    FileList& CurrentNames() override { return current; }
    FileList& PreviewNames() override { return preview; }
    FileSetHost& Host() override { return *this; }
    bool& RefreshLocked() override { return refreshLocked; }

    bool IsRefreshLocked() const override { return refreshLocked; }
    void ApplyPanelValues() override;
    RefreshInputs Inputs() override;
    void SyncPartnerScroll() override {}

    std::vector<std::u16string> PreviewTexts() const;

    VectorFileList current;
    VectorFileList preview;
    bool refreshLocked = false;
    // Requests from the panel, by kind.
    int rebuilds = 0;
    int rescans = 0;
    // Applied values: every refresh that ran, the batch's own included.
    int applied = 0;

private:
    CAppSettings& settings_;
    CControlPanel* panel_ = nullptr;
    std::u16string lastPath_;
};

// One message box as the program asked for it.
struct ShownBox {
    std::wstring text;
    UINT type;
};

class PanelTest : public ::testing::Test {
protected:
    PanelTest();
    ~PanelTest() override;

    // Creates the panel from the settings as they are now.
    void Open();

    HWND Item(int id) const { return GetDlgItem(panel, id); }
    std::wstring Text(int id) const;
    // What typing does to a field: its text changes and the panel is told.
    void Type(int id, const std::wstring& text) const { SetWindowTextW(Item(id), text.c_str()); }
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(panel, id) == BST_CHECKED; }
    bool IsEnabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    void ResetCounts() { pane.rebuilds = pane.rescans = pane.applied = 0; }

    // The visible tooltip windows of this thread, each with its tool's
    // control and text.
    struct Balloon {
        HWND tool = nullptr;
        std::wstring text;
    };
    std::vector<Balloon> VisibleBalloons() const;

    CAppSettings settings;
    FakeFilePane pane{settings};
    CControlPanel panel{settings};
    CWnd host;
    std::vector<ShownBox> boxes;
    // Answers for the message boxes in order; IDOK when none is left.
    std::deque<int> answers;
};

}  // namespace norvalex::test
