// The real main window, created hidden from the program's resources, with
// the settings it reads at start-up set to known values and a fresh folder
// as its current folder; the dist folder of this build.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "main_window.h"
#include "temp_folder.h"

namespace shell_test {

// The build's dist folder (Norvalex.exe, lang\, doc\), with a trailing backslash.
std::wstring DistFolder();

// The names a list view shows in its first column, top to bottom.
std::vector<std::wstring> ListRows(HWND list);

// Menu helpers.
std::wstring MenuText(HMENU menu, UINT item, BOOL byPosition);
bool IsChecked(HMENU menu, UINT item, BOOL byPosition);
bool IsGrayed(HMENU menu, UINT item, BOOL byPosition);

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the main window (hidden) as start-up does.
    void Open();
    // Sends a menu command, as a click on the item does.
    void Command(UINT id) { m_dialog.SendMessage(WM_COMMAND, id); }
    // Lets the main window update `popup` as when it opens.
    void InitPopup(HMENU popup) {
        m_dialog.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    }
    HMENU Bar() const { return m_dialog.GetMenu(); }
    HMENU Popup(int barPosition) const { return GetSubMenu(Bar(), barPosition); }
    // An empty file `name` in the undo store of the current directory.
    void AddUndoFile(const std::wstring& name);

    norvalex::CMainDlg m_dialog;
    norvalex::test::TempFolder m_folder;  // LastPath and the current directory
    std::wstring m_previousDirectory;
};

// The main window driven by keys: the documentation pages it opens are
// recorded instead of opened; the keyboard state, the message boxes and the
// application's flags are put back afterwards.
class MainWindowKeysTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::wstring> opened;
};

}  // namespace shell_test
