// The main window (dialog 102): the file pane above, the option panel at the
// bottom, the menu bar with every command of the program, the system menu's
// About item and the program icon.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "commands_update.h"
#include "control_panel.h"
#include "dialog.h"
#include "file_pane_host.h"
#include "file_wnd.h"
#include "resizable_dialog.h"
#include "resource.h"

namespace norvalex {

// The About box (dialog 100); its texts are not taken from the string table.
class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

class CMainDlg : public CResizableDialog, public FilePaneHost {
public:
    CMainDlg();
    ~CMainDlg() override;

    // The file pane (dialog 135) and the option panel (dialog 139).
    CFileWnd& FilePane() { return m_filePane; }
    CControlPanel& ControlPanel() { return m_controlPanel; }
    HMENU LanguageMenu() const { return m_languageMenu; }

    // FilePaneHost: the panel's values and numbering, the caption
    // "<string 102> - <folder>", the panel's Rename command, and the
    // application's values.
    void ApplyPanelValues() override { m_controlPanel.ApplyPanelValues(); }
    NumberingState& Numbering() override { return m_controlPanel.Numbering(); }
    void SetMainCaption(const std::wstring& folder) override;
    void StartBatchRename() override;
    void SetEnterRenames(bool enterRenames) override;
    void ShowRegexGaveUp(bool gaveUp) override { m_controlPanel.ShowRegexGaveUp(gaveUp); }
    DWORD ComctlVersion() const override;
    // A batch or an undo is running: the window's input waits for its end.
    bool IsRunning() const override;
    // Every menu text from the string table, the folder type text, and the
    // texts of both panes.
    void ApplyTexts();
    // The module of the stored language, its texts, and a rescan (so that
    // texts inside the lists are rebuilt too).
    void ApplyLanguage();

    // Command dispatch of the menus, the context menus and the keyboard;
    // `code` is 0 for a command. True when the command was handled.
    bool OnCmdMsg(UINT command, UINT code);
    // Command update: the state of a command's menu item. False for commands
    // that have none.
    bool UpdateCommand(UINT command, CommandState& state);

    // The file pane's refresh of both lists.
    void RefreshFileLists(bool rescan);
    // Edit > Undo: the undo of the newest batch, its messages owned by the panel.
    void UndoLastBatch();
    // Once the window is up after start-up: when the newest batch was stopped
    // before it ended (the program was killed, the power failed), says so
    // and offers to undo it.
    void OfferInterruptedUndo();

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter never closes the main window.
    void OnOK() override {}

private:
    void AddAboutToSystemMenu();
    void AttachMenus();
    void SwitchLanguage(UINT command);
    void ApplyPlacement();
    void OnSize(UINT type);
    bool PaintMinimized();
    // Runs `action` on a rename context over the panes, with a progress
    // window, unless a batch or an undo is running.
    template <typename Action>
    void WithRenameContext(Action action);

    HICON m_icon;
    CFileWnd m_filePane{*this};
    CControlPanel m_controlPanel;
    HMENU m_mainMenu = nullptr;
    HMENU m_languageMenu = nullptr;
    // Menu commands given while an in-place label edit was open: a command
    // that opened a box or rescanned would end the edit or reset the list
    // under it, so each waits until the edit has ended.
    std::vector<WPARAM> m_waitingCommands;
};

// Sets the main window's caption for `folder` when the main window exists.
void SetMainCaption(const std::wstring& folder);

}  // namespace norvalex
