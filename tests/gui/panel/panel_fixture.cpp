/*
 * Implements the panel fixture. FakeFilePane answers the panel's file pane calls by counting them
 * and running the real refresh on its two in-memory lists. PanelTest fills the settings, links
 * pane and panel both ways, makes a hidden host window and sends every message box to a recorder.
 * Tests call Open to create the dialog and then work its controls through the helpers;
 * VisibleBalloons searches the whole thread for tooltips.
 */
#include "panel_fixture.h"

// commctrl.h needs windows.h first.
#include <commctrl.h>

#include "message_box.h"
#include "profile_file.h"

namespace norvalex::test {

void FakeFilePane::RefreshFileLists(bool rescan) {
    // The conditional picks the counter to increment, rescans for a rescan and rebuilds otherwise,
    // before the real refresh runs on current and preview.
    ++(rescan ? rescans : rebuilds);
    norvalex::RefreshFileLists(current, preview, *this, rescan);
}

void FakeFilePane::ApplyPanelValues() {
    ++applied;
    if (panel_ != nullptr) {
        panel_->ApplyPanelValues();
    }
}

RefreshInputs FakeFilePane::Inputs() {
    // The path is kept in a member rather than a local so that it outlives this call. Inputs reads
    // the panel's numbering, so SetPanel must have linked a panel first.
    lastPath_ = std::u16string(AsUtf16(settings_.LastPath));
    return RefreshInputs{lastPath_,        settings_.AutoDeleteThumbsDB,
                         settings_.filter, OrderingOptions{},
                         settings_.rules,  panel_->Numbering()};
}

std::vector<std::u16string> FakeFilePane::PreviewTexts() const {
    std::vector<std::u16string> names;
    for (int row = 0; row < preview.RowCount(); ++row) {
        names.push_back(preview.Entry(row).name);
    }
    return names;
}

PanelTest::PanelTest() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    // Names as they are, and a folder that does not exist unless a test makes one.
    settings.rules.Big5Fix = false;
    settings.rules.Full2Half = false;
    settings.LastPath = L"C:\\norvalex-panel-test-no-such-folder\\";
    pane.SetPanel(&panel);
    panel.SetFilePane(&pane);
    // Left hidden: destroying a shown window costs Wine about two seconds.
    host.SubclassWindow(CreateWindowExW(0, L"STATIC", L"panel test host", WS_OVERLAPPEDWINDOW, 0, 0,
                                        1100, 300, nullptr, nullptr, nullptr, nullptr));
    // Each box is recorded, then answered with the next queued answer, or IDOK once the queue is
    // empty: two queued answers serve the first two boxes, and IDOK every box after them.
    SetMessageBoxHook([this](HWND, const std::wstring& text, UINT type) {
        boxes.push_back({text, type});
        if (answers.empty()) {
            return IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

PanelTest::~PanelTest() {
    SetMessageBoxHook(nullptr);
    if (HWND window = host.UnsubclassWindow()) {
        DestroyWindow(window);
    }
}

// A failed ASSERT_TRUE here returns from Open only, not from the calling test.
void PanelTest::Open() { ASSERT_TRUE(panel.Create(host)); }

std::wstring PanelTest::Text(int id) const {
    wchar_t text[512] = {};
    GetWindowTextW(Item(id), text, 512);
    return text;
}

std::vector<PanelTest::Balloon> PanelTest::VisibleBalloons() const {
    struct Search {
        std::vector<Balloon> found;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (std::wstring(className) != TOOLTIPS_CLASSW || !IsWindowVisible(window)) {
                return TRUE;
            }
            Balloon balloon;
            wchar_t text[256] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.lpszText = text;
            // Only the first tool of each tooltip is read; when that fails, the balloon is still
            // counted, with no tool and an empty text.
            if (SendMessageW(window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) {
                balloon.tool = reinterpret_cast<HWND>(tool.uId);
                balloon.text = text;
            }
            reinterpret_cast<Search*>(data)->found.push_back(balloon);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace norvalex::test
