/*
 * Builds the shared pane window once per suite, after fixing column widths, column order, sort and
 * splitter settings. Before each test it resets rules, filter and sorting, fills a fresh folder
 * with two folders and five files, and loads them into both lists. After each test it stops the
 * preview timer, clears the selection and both lists, and forgets the recorded main-window
 * commands.
 */
#include "list_fixture.h"

#include "language.h"
#include "resource.h"

namespace filepane_test {

std::unique_ptr<PaneWindow> FileLists::window;

// Control and Shift go into the thread's key state only for the synchronous send, then are cleared
// so later keys don't inherit them.
void PressKey(HWND window, WPARAM key, bool control, bool shift) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageW(window, WM_KEYDOWN, key, 1);
    state[VK_CONTROL] = 0;
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void FileLists::SetUpTestSuite() {
    theSettings.ExtColumnWidth = {180, 60};
    theSettings.ExtColumnOrder = {0, 1};
    theSettings.PreColumnWidth.clear();
    theSettings.PreColumnOrder.clear();
    theSettings.ExtSortColumn = 0;
    theSettings.ExtSortAsc = true;
    theSettings.LeftSpiltterPos = 30;
    theSettings.RightSpiltterPos = 65;
    norvalex::FolderTypeText() = norvalex::LoadText(IDS_FOLDER_TYPE);
    window = std::make_unique<PaneWindow>();
    window->pane->MoveWindow(0, 0, 1000, 300);
}

void FileLists::SetUp() {
    theSettings.rules = norvalex::RuleSet{};
    theSettings.filter = norvalex::ScanFilter{};
    theSettings.SmartSort = true;
    theSettings.ExtAutoScroll = true;
    theSettings.ready = true;
    theSettings.LastPath = folder.Path();
    Pane().refreshLocked = false;
    folder.AddFolder(L"photos.2004");
    folder.AddFolder(L"sub");
    folder.AddFile(L"sub\\inside.txt");
    for (const wchar_t* name : {L"b.TXT", L"a.txt", L"archive.tar.GZ", L"README", L"x.2"}) {
        folder.AddFile(name);
    }
    Rescan();
}

void FileLists::TearDown() {
    // Stopping the preview timer first keeps a pending rebuild from firing into the next test.
    Pane().StopPreviewTimer();
    SelectRows(Current(), {});
    Pane().currentList.Clear();
    Pane().previewList.Clear();
    window->commands.clear();
}

}  // namespace filepane_test
