/*
 * Runs the main dialog. It builds the file pane and the control panel, attaches the menu bar with
 * a Language popup made at run time, and sets every menu text after the language module loads.
 * OnCommand drops menu and accelerator commands while a batch or undo runs. While a label edit is
 * open it queues them, and kRunWaitingCommands replays them later. OnCmdMsg dispatches the
 * settings, language, Help and Undo commands. Undo and the interrupted-undo offer run inside
 * WithRenameContext, which marks the panel busy for their duration. WM_INITMENUPOPUP feeds
 * UpdateCommand to set check marks, grayed items and the Undo text.
 */
#include "main_window.h"

#include <array>
#include <initializer_list>

#include "app_settings.h"
#include "commands_settings.h"
#include "help_commands.h"
#include "journal_store.h"
#include "language.h"
#include "language_menu.h"
#include "main_app.h"
#include "private_messages.h"
#include "shell_verbs.h"
#include "undo_last_rename.h"
#include "window_progress.h"

namespace norvalex {
namespace {

// A menu bar item found by its positions (bar, popup, subpopup) and its text's id.
struct MenuText {
    // All but the last position select submenus; the last is the item whose text is replaced. {0,
    // 0, 2} is the third item of the first subpopup of the bar's first popup.
    std::initializer_list<UINT> path;
    UINT stringId;
};

// Edit > Undo is left out: command update gives it its text.
const std::array<MenuText, 20> kMenuTexts = {{
    {{0}, IDS_MENU_SETTINGS},
    {{0, 0}, IDS_MENU_FILTERS},
    {{0, 0, 0}, IDS_FILTER_FOLDERS},
    {{0, 0, 1}, IDS_FILTER_HIDDEN},
    {{0, 0, 2}, IDS_FILTER_READONLY},
    {{0, 0, 3}, IDS_FILTER_SYSTEM},
    {{0, 1}, IDS_MENU_CONFIRM},
    {{0, 1, 0}, IDS_MENU_CONFIRM_RENAME},
    {{0, 1, 1}, IDS_MENU_CONFIRM_UNDO},
    {{0, 2}, IDS_MENU_AUTO_DELETE_THUMBS},
    {{0, 3}, IDS_MENU_SMART_SORT},
    {{0, 4}, IDS_MENU_INCLUDE_SUBFOLDERS},
    {{0, 5}, IDS_MENU_REGISTER_SHORTCUTS},
    {{1}, IDS_MENU_LANGUAGE},
    {{2}, IDS_MENU_EDIT},
    {{3}, IDS_MENU_HELP},
    {{3, 0}, IDS_MENU_DOCUMENTATION},
    {{3, 2}, IDS_MENU_HOMEPAGE},
    {{3, 3}, IDS_MENU_CONTACT},
    {{3, 5}, IDS_ABOUT_NORVALEX},
}};

// Replaces an item's text, keeping its command and submenu.
void SetItemText(HMENU menu, UINT item, BOOL byPosition, const std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // The cast only meets the non-const type of dwTypeData.
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    SetMenuItemInfoW(menu, item, byPosition, &info);
}

}  // namespace

// The icon comes from the executable's own resources, and the panel is bound to the shared
// settings object from the start.
CMainDlg::CMainDlg()
    : CResizableDialog(IDD_MAIN),
      m_icon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_controlPanel(theSettings) {}

CMainDlg::~CMainDlg() {
    // A window destroys the menu bar it holds; these are left only when the
    // window never took them.
    if (m_mainMenu != nullptr && IsMenu(m_mainMenu)) {
        DestroyMenu(m_mainMenu);
    }
    if (m_languageMenu != nullptr && IsMenu(m_languageMenu)) {
        DestroyMenu(m_languageMenu);
    }
}

// The order matters: the language module loads before the menus attach and the texts apply,
// because both read the string table.
bool CMainDlg::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    AddAboutToSystemMenu();
    SetIcon(m_icon, true);

    // No refresh until start-up has finished: the tree, the lists and the
    // panel fill themselves first.
    m_filePane.refreshLocked = true;
    m_filePane.Create(m_hWnd);
    m_filePane.ShowWindow(SW_SHOW);
    m_controlPanel.SetFilePane(&m_filePane);
    m_controlPanel.Create(m_hWnd);
    m_controlPanel.ShowWindow(SW_SHOW);
    // Only the file pane is anchored; OnSize places the panel itself.
    AddAnchor(m_filePane, kTopLeft, kBottomRight);

    ApplyPlacement();
    LoadLanguageModule(theSettings.Language, theSettings.ProgramDir);
    AttachMenus();
    ApplyTexts();
    ArrangeLayout();
    // Selects the saved or command-line folder while refresh is still locked.
    m_filePane.tree.SelectPath(theSettings.LastPath);
    SetMainCaption(theSettings.LastPath);
    theSettings.ready = true;
    m_filePane.refreshLocked = false;

    // The panel's values into the rules and the filter, Thumbs.db when so
    // set, then the folder's entries and their preview names.
    RefreshFileLists(true);
    // Posted, not called, so the offer runs from the message loop after initialization has
    // returned, through WithRenameContext like an Undo.
    PostMessage(kOfferInterruptedUndo);
    return true;
}

void CMainDlg::AddAboutToSystemMenu() {
    const std::wstring about = LoadOwnText(IDS_ABOUT_NORVALEX);
    HMENU system = GetSystemMenu(false);
    if (about.empty() || system == nullptr) {
        return;
    }
    // Both inserts go to position 0, so the About item ends up first with the separator below it.
    // An empty text adds neither.
    InsertMenuW(system, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuW(system, 0, MF_BYPOSITION | MF_STRING, IDM_ABOUTBOX, about.c_str());
}

void CMainDlg::ApplyPlacement() {
    const RECT& r = theSettings.rcMainWindow;
    // The area is computed in 64 bits. A zero or negative area, as for {0, 0, 0, 0}, keeps the
    // dialog's default size and position.
    if (static_cast<long long>(r.bottom - r.top) * (r.right - r.left) <= 0) {
        return;  // keep the centred built-in size
    }
    if (theSettings.Maximize) {
        ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        MoveWindow(r);
    }
}

void CMainDlg::AttachMenus() {
    m_mainMenu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_MENU));
    SetMenu(m_mainMenu);
    m_languageMenu = CreateLanguageMenu(theSettings.Language);
    // Inserted at position 1, after Settings, which is why kMenuTexts counts Language as bar item
    // 1 and Edit and Help as 2 and 3. Once inserted, the bar holds this popup.
    InsertMenuW(m_mainMenu, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(m_languageMenu),
                LoadText(IDS_MENU_LANGUAGE).c_str());
}

void CMainDlg::ApplyTexts() {
    if (HMENU system = GetSystemMenu(false)) {
        SetItemText(system, IDM_ABOUTBOX, FALSE, LoadText(IDS_ABOUT_NORVALEX));
    }
    for (const MenuText& entry : kMenuTexts) {
        HMENU menu = m_mainMenu;
        const UINT* position = entry.path.begin();
        // Stops one short of the last position. A missing submenu leaves menu null and the entry
        // is skipped. For {3, 5}, menu becomes the Help popup and its item 5 gets the About text.
        for (; position + 1 != entry.path.end() && menu != nullptr; ++position) {
            menu = GetSubMenu(menu, static_cast<int>(*position));
        }
        if (menu != nullptr) {
            SetItemText(menu, *position, TRUE, LoadText(entry.stringId));
        }
    }
    // Redraws the bar so the new top-level texts show.
    DrawMenuBar();
    FolderTypeText() = LoadText(IDS_FOLDER_TYPE);
    m_filePane.LoadTexts();
    m_controlPanel.SetPanelTexts();
}

void CMainDlg::ApplyLanguage() {
    // Reloads the module for the language already stored in theSettings, then the texts, then
    // rescans the lists after the texts have changed.
    LoadLanguageModule(theSettings.Language, theSettings.ProgramDir);
    ApplyTexts();
    RefreshFileLists(true);
}

void CMainDlg::SetMainCaption(const std::wstring& folder) {
    SetWindowText(LoadText(IDS_APP_NAME) + L" - " + folder);
}

bool CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // lParam 0 marks a menu or accelerator command. Control notifications still pass during a run.
    if (lParam == 0 && IsRunning()) {
        return true;  // no menu command changes the folder, the lists or the rules under a run
    }
    if (lParam == 0 && !theApp.enterRenames) {
        // Kept as the full wParam; SetEnterRenames posts kRunWaitingCommands to send these once
        // the label edit has ended.
        m_waitingCommands.push_back(wParam);
        return true;
    }
    // Menus and accelerators send no control; their notification code is
    // that of a command whatever the accelerator flag says.
    const UINT code = lParam == 0 ? 0 : HIWORD(wParam);
    if (OnCmdMsg(LOWORD(wParam), code)) {
        return true;
    }
    return CResizableDialog::OnCommand(wParam, lParam);
}

bool CMainDlg::OnCmdMsg(UINT command, UINT code) {
    // Only menu and accelerator commands, which OnCommand gives code 0, are handled; anything else
    // goes on to the base class.
    if (code != 0) {
        return false;
    }
    // Toggles are tried first, then the language items, then the fixed commands below.
    if (auto after = ToggleSettingCommand(command, theSettings)) {
        if (*after == AfterToggle::rescan) {
            RefreshFileLists(true);
        }
        return true;
    }
    if (LanguageOfCommand(command)) {
        SwitchLanguage(command);
        return true;
    }
    switch (command) {
        case IDM_ABOUTBOX:
            // Sent as a system command so that WindowProc's About handling, with its run and
            // label-edit checks, applies here too.
            SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
            return true;
        case ID_REGISTER_SHORTCUTS:
            RegisterShellVerbs(m_hWnd, theSettings.ProgramPath);
            return true;
        case ID_HELP_DOCUMENTATION:
        case ID_HELP_F1:
            OpenDocumentation(m_hWnd, theSettings.ProgramDir);
            return true;
        case ID_HELP_HOMEPAGE:
            OpenHomePage(m_hWnd, theSettings.ProgramDir);
            return true;
        case ID_HELP_CONTACT:
            OpenContactMail(m_hWnd, theSettings.ProgramDir);
            return true;
        case ID_EDIT_UNDO:
            UndoLastBatch();
            return true;
        default:
            return false;
    }
}

bool CMainDlg::UpdateCommand(UINT command, CommandState& state) {
    if (auto checked = SettingCommandChecked(command, theSettings)) {
        state.checked = *checked;
        return true;
    }
    if (command == ID_HELP_HOMEPAGE || command == ID_HELP_CONTACT) {
        const std::wstring target =
            command == ID_HELP_HOMEPAGE ? HomePageAddress() : ContactMailLink();
        state.enabled = !target.empty();
        return true;
    }
    if (command == ID_EDIT_UNDO) {
        // Counted each time the popup opens, so the text and the gray state follow journals added
        // or removed since.
        const unsigned journals = CountUndoJournals();
        state.enabled = journals > 0;
        state.text = UndoMenuText(journals);
        return true;
    }
    return false;
}

void CMainDlg::RefreshFileLists(bool rescan) { m_filePane.RefreshFileLists(rescan); }

bool CMainDlg::IsRunning() const { return m_controlPanel.IsBatchRenameRunning(); }

template <typename Action>
void CMainDlg::WithRenameContext(Action action) {
    if (IsRunning()) {
        return;  // a batch or an undo runs (its window or its boxes are open)
    }
    // The panel's flag refuses a Rename while the undo runs, as it refuses a
    // second one while a batch runs.
    bool& running = m_controlPanel.BatchRenameRunning();
    // Set before the progress object and the context exist. Clear's destructor resets it when the
    // action returns or throws; Clear is declared last, so this happens before progress is
    // destroyed.
    running = true;
    WindowProgress progress(m_hWnd);
    // The undo and its offer read no preview name; the undo's rescan starts
    // a new preview, so an unfinished one is not completed first.
    const RenameContext context{m_controlPanel.GetSafeHwnd(),
                                theSettings,
                                m_filePane.CurrentNames(),
                                m_filePane.PreviewRows(),
                                m_filePane.Host(),
                                m_filePane.RefreshLocked(),
                                running,
                                nullptr,
                                &progress};
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{running};
    action(context);
}

void CMainDlg::UndoLastBatch() {
    WithRenameContext([](const RenameContext& context) { UndoLastRename(context); });
}

void CMainDlg::OfferInterruptedUndo() {
    WithRenameContext(
        [](const RenameContext& context) { norvalex::OfferInterruptedUndo(context); });
}

void CMainDlg::StartBatchRename() {
    // The same WM_COMMAND a click on the panel's Rename button sends, with the button's window as
    // lParam, so the panel's own handler and its checks run.
    m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RENAME, BN_CLICKED),
                               reinterpret_cast<LPARAM>(m_controlPanel.GetDlgItem(IDC_RENAME)));
}

void CMainDlg::SetEnterRenames(bool enterRenames) {
    theApp.enterRenames = enterRenames;
    if (enterRenames && !m_waitingCommands.empty()) {
        PostMessage(kRunWaitingCommands);
    }
}

DWORD CMainDlg::ComctlVersion() const { return theApp.ComctlVersion; }

void CMainDlg::SwitchLanguage(UINT command) {
    // Dereferenced without a check: OnCmdMsg calls this only after LanguageOfCommand returned a
    // value.
    const LANGID language = *LanguageOfCommand(command);
    // Choosing the marked language again does nothing, not even a reload.
    if (language == theSettings.Language) {
        return;
    }
    theSettings.Language = language;
    MarkLanguage(m_languageMenu, command);
    ApplyLanguage();
}

void CMainDlg::OnSize(UINT type) {
    if (type == SIZE_MINIMIZED) {
        return;
    }
    // Recorded on every size change that is not a minimize, so the settings hold the last restored
    // or maximized rectangle.
    GetWindowRect(&theSettings.rcMainWindow);
    theSettings.Maximize = IsZoomed() != FALSE;

    // The panel keeps its size, sits at the left edge, and its bottom is the
    // bottom of the window's outer rectangle in client coordinates.
    if (m_controlPanel.GetSafeHwnd() == nullptr) {
        return;
    }
    RECT window{};
    GetWindowRect(&window);
    POINT bottom{window.left, window.bottom};
    ScreenToClient(&bottom);
    RECT panel{};
    m_controlPanel.GetWindowRect(&panel);
    const int height = panel.bottom - panel.top;
    // A panel 120 high, with the outer bottom at client y 540, moves to x 0, y 420, and keeps its
    // width.
    m_controlPanel.MoveWindow(0, bottom.y - height, panel.right - panel.left, height);
}

bool CMainDlg::PaintMinimized() {
    if (!IsIconic()) {
        return false;
    }
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc));
    RECT client{};
    GetClientRect(&client);
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    // Centres the icon, rounding up: client width 37 with icon width 32 gives x = (37 - 32 + 1) /
    // 2 = 3.
    DrawIcon(dc, (client.right - width + 1) / 2, (client.bottom - height + 1) / 2, m_icon);
    EndPaint(m_hWnd, &paint);
    return true;
}

LRESULT CMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            // The base class moves the anchored pane first; OnSize then places the panel.
            const LRESULT result = CResizableDialog::WindowProc(message, wParam, lParam);
            OnSize(static_cast<UINT>(wParam));
            return result;
        }
        case WM_SYSCOMMAND:
            // The low four bits of a system command are the system's own, so they are masked
            // before comparing.
            if (IsRunning() &&
                ((wParam & 0xFFF0) == IDM_ABOUTBOX || (wParam & 0xFFF0) == SC_CLOSE)) {
                return 0;  // the window stays, and shows no box, until the run has ended
            }
            if ((wParam & 0xFFF0) == IDM_ABOUTBOX && !theApp.enterRenames) {
                // The queue replays this as WM_COMMAND, and OnCmdMsg sends it back here as
                // WM_SYSCOMMAND once label edits are done.
                m_waitingCommands.push_back(IDM_ABOUTBOX);
                return 0;
            }
            if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
                CAboutDlg about;
                about.DoModal(m_hWnd);
                return 0;
            }
            break;
        case WM_PAINT:
            if (PaintMinimized()) {
                return 0;
            }
            break;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(m_icon);
        case kOfferInterruptedUndo:
            OfferInterruptedUndo();
            return 0;
        case kRunWaitingCommands: {
            std::vector<WPARAM> commands;
            // Swapped out first, so a command queued again while these run, for example by a new
            // label edit, lands in a fresh queue and not in this loop.
            commands.swap(m_waitingCommands);
            for (WPARAM command : commands) {
                SendMessage(WM_COMMAND, command);
            }
            return 0;
        }
        case WM_INITMENUPOPUP:
            // A nonzero high word means the window menu; its About item is handled under
            // WM_SYSCOMMAND.
            if (HIWORD(lParam) == 0) {  // not the system menu
                UpdateMenuPopup(reinterpret_cast<HMENU>(wParam),
                                [this](UINT command, CommandState& state) {
                                    return UpdateCommand(command, state);
                                });
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Ctrl+Z, as an accelerator would send it.
            if (wParam == 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
                // lParam is 0, so OnCommand applies its run and label-edit checks and passes code
                // 0 despite the high word 1.
                SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, 1));
                return 0;
            }
            break;
        default:
            break;
    }
    return CResizableDialog::WindowProc(message, wParam, lParam);
}

// For callers without the dialog: does nothing before the window exists or after it is gone.
void SetMainCaption(const std::wstring& folder) {
    if (theApp.mainWindow != nullptr && theApp.mainWindow->GetSafeHwnd() != nullptr) {
        theApp.mainWindow->SetMainCaption(folder);
    }
}

}  // namespace norvalex
