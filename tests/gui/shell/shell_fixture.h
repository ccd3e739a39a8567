// The real main window, created hidden from the program's resources, with
// the settings it reads at start-up set to known values; scratch folders
// beside the test program; the dist folder of this build.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "main_window.h"

namespace shell_test {

// This test program's folder, with a trailing backslash.
std::wstring TestFolder();
// The build's dist folder (Norvalex.exe, lang\, doc\), with a trailing backslash.
std::wstring DistFolder();

// A fresh empty folder beside the test program, removed with its contents
// when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::wstring& Path() const { return m_path; }  // ends with a backslash
    // Creates an empty file (and its folders) at `relative`.
    void AddFile(const std::wstring& relative) const;

private:
    std::wstring m_path;
};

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

    norvalex::CMainDlg m_dialog;
    ScratchFolder m_folder{L"shell_folder"};  // LastPath and the current directory
    std::wstring m_previousDirectory;
};

}  // namespace shell_test
