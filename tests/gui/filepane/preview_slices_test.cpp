// The preview rebuilt between messages: a refresh computes the rows on
// screen and returns, the rest follows in slices while the window keeps
// answering (even for patterns that backtrack without end on long names), a
// new refresh starts over, and whatever needs every name completes it first.
#include <thread>

#include "list_fixture.h"
#include "preview_list.h"
#include "vector_file_list.h"

namespace filepane_test {
namespace {

// Names of 255 units: a number, then letters up to the extension.
std::u16string LongName(int number) {
    std::u16string name;
    for (char c : std::to_string(number)) name += static_cast<char16_t>(c);
    name += u"_";
    name.append(251 - name.size(), u'a');
    return name + u".txt";
}

// Rows put straight into the current-names list: what the rebuild reads.
void FillCurrentNames(norvalex::CFileWnd& pane, int rows, bool longNames) {
    norvalex::CFileListCtrl& list = pane.currentList;
    list.Clear();
    for (int row = 0; row < rows; ++row) {
        std::u16string name = longNames ? LongName(row) : u"file" + LongName(row).substr(0, 3);
        list.Append(std::make_unique<norvalex::CFileItem>(std::move(name), 0, 0));
    }
    list.RowsChanged();
}

// What a rebuild from the top gives for the current rows and selection.
std::vector<std::wstring> ExpectedPreview(norvalex::CFileWnd& pane,
                                          const std::vector<int>& selected) {
    norvalex::VectorFileList current;
    norvalex::CFileListCtrl& list = pane.currentList;
    for (int row = 0; row < list.RowCount(); ++row) {
        const norvalex::CFileItem& entry = list.Entry(row);
        current.Append(std::make_unique<norvalex::CFileItem>(entry.name, entry.attributes, 0));
    }
    for (int row : selected) current.SetSelected(row, true);
    norvalex::VectorFileList preview;
    norvalex::NumberingState numbering = norvalex::StartNumbering(theSettings.rules);
    norvalex::BuildPreviewList(current, preview, theSettings.rules, numbering);
    std::vector<std::wstring> names;
    for (int row = 0; row < preview.RowCount(); ++row) {
        const std::u16string& name = preview.Entry(row).name;
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

// A window on the test's thread that notes, when another thread's message
// reaches it, whether the preview was still being rebuilt.
struct Answerer {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            answeredDuringRebuild = pane->previewRebuild.Pending();
            answered = true;
            return 1;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static inline norvalex::CFileWnd* pane = nullptr;
    static inline bool answered = false;
    static inline bool answeredDuringRebuild = false;
};

HWND CreateAnswerer() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Answerer::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"NorvalexTestAnswerer";
        RegisterClassW(&windowClass);
        registered = true;
    }
    return CreateWindowExW(0, L"NorvalexTestAnswerer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

TEST_F(FileLists, TheWindowAnswersWhileARunawayPatternIsPreviewedOnLongNames) {
    constexpr int kRows = 120;
    FillCurrentNames(Pane(), kRows, true);
    HWND answerer = CreateAnswerer();
    Answerer::pane = &Pane();
    theSettings.rules.ReplaceEnable = true;
    theSettings.rules.RXEnable = true;
    theSettings.rules.ReplaceReplace = u"x";
    for (const char16_t* pattern : {u"(a+)+$", u"(\\w|\\s)*[#@]", u"^(\\w+\\s?)*$"}) {
        theSettings.rules.ReplaceFind = pattern;
        Answerer::answered = false;
        Answerer::answeredDuringRebuild = false;
        HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread sender([&] {
            WaitForSingleObject(go, INFINITE);
            DWORD_PTR result = 0;
            SendMessageTimeoutW(answerer, WM_APP, 0, 0, SMTO_NORMAL, 600000, &result);
        });
        SetEvent(go);
        Pane().RefreshFileLists(false);
        EXPECT_TRUE(PumpUntil([] { return Answerer::answered; }, 600000));
        sender.join();
        CloseHandle(go);
        EXPECT_TRUE(Answerer::answeredDuringRebuild) << testing::PrintToString(pattern);

        ASSERT_TRUE(PumpUntil([] { return !Pane().previewRebuild.Pending(); }, 600000));
        const std::vector<std::wstring> expected = ExpectedPreview(Pane(), {});
        const Names shown = ColumnTexts(Preview(), 0);
        ASSERT_EQ(shown.size(), expected.size());
        for (int row : {0, kRows / 2, kRows - 1}) {
            EXPECT_EQ(shown[static_cast<std::size_t>(row)],
                      expected[static_cast<std::size_t>(row)]);
        }
    }
    DestroyWindow(answerer);
    Pane().currentList.Clear();
}

TEST_F(FileLists, ARefreshDuringTheRebuildStartsOverAndNumbersTheSelectedRowsAsBefore) {
    constexpr int kRows = 600;
    FillCurrentNames(Pane(), kRows, false);
    const std::vector<int> selected = {3, 250, 599};
    SelectRows(Current(), selected);
    Pane().StopPreviewTimer();
    theSettings.rules.FilenameMode = norvalex::FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput = u"A:num-";
    theSettings.rules.NumberStart = 9;
    Pane().RefreshFileLists(false);
    EXPECT_TRUE(Pane().previewRebuild.Pending());

    theSettings.rules.FilenameInput = u"B:num-";
    Pane().RefreshFileLists(false);
    ASSERT_TRUE(Pane().previewRebuild.Pending());
    const std::vector<std::wstring> expected = ExpectedPreview(Pane(), selected);
    // The third selected row gets the third number.
    EXPECT_EQ(expected[599], L"B11-" + ColumnTexts(Current(), 0)[599]);
    // A row read before its slice came is computed on the spot.
    wchar_t text[MAX_PATH] = {};
    ListView_GetItemText(Preview(), 599, 0, text, MAX_PATH);
    EXPECT_EQ(text, expected[599]);
    ASSERT_TRUE(PumpUntil([] { return !Pane().previewRebuild.Pending(); }, 60000));
    EXPECT_EQ(ColumnTexts(Preview(), 0), expected);

    // Whatever needs every name (the batch rename) completes the rebuild first.
    theSettings.rules.FilenameInput = u"C:num-";
    Pane().RefreshFileLists(false);
    ASSERT_TRUE(Pane().previewRebuild.Pending());
    norvalex::FileList& preview = Pane().PreviewNames();
    EXPECT_FALSE(Pane().previewRebuild.Pending());
    EXPECT_EQ(preview.Entry(250).name, u"C10-" + Pane().currentList.Entry(250).name);
    Pane().currentList.Clear();
}

// A paint shows the preview as it stands: it computes no row (one still
// waiting is drawn without its name), however slow the names are, and the
// slices that follow compute the rows on screen first.
TEST_F(FileLists, APaintComputesNoRowAndTheSlicesFillTheRowsOnScreenFirst) {
    constexpr int kRows = 120;
    FillCurrentNames(Pane(), kRows, true);
    theSettings.rules.ReplaceEnable = false;
    Pane().RefreshFileLists(false);
    Pane().CompletePreview();
    // The current names scrolled to their middle; the preview follows them
    // when it is rebuilt.
    ListView_EnsureVisible(Current(), kRows - 1, FALSE);
    ListView_EnsureVisible(Current(), kRows / 2, FALSE);

    theSettings.rules.ReplaceEnable = true;
    theSettings.rules.RXEnable = true;
    theSettings.rules.ReplaceFind = u"(a+)+$";
    theSettings.rules.ReplaceReplace = u"x";
    Pane().RefreshFileLists(false);
    const int top = ListView_GetTopIndex(Preview());
    const int end = top + ListView_GetCountPerPage(Preview());
    ASSERT_EQ(top, ListView_GetTopIndex(Current()));
    ASSERT_GT(top, kRows / 4);
    ASSERT_LE(end, kRows);
    const norvalex::PreviewRebuild& rebuild = Pane().previewRebuild;
    ASSERT_TRUE(rebuild.Pending());
    const auto filled = [&] {
        std::vector<int> rows;
        for (int row = 0; row < kRows; ++row) {
            if (rebuild.Filled(row)) rows.push_back(row);
        }
        return rows;
    };
    const std::vector<int> before = filled();
    // The first slice computed rows on screen only, not all of them (each
    // takes milliseconds).
    ASSERT_FALSE(before.empty());
    EXPECT_GE(before.front(), top);
    EXPECT_LT(before.back(), end);
    ASSERT_LT(before.size(), static_cast<std::size_t>(end - top));
    RedrawWindow(Preview(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(filled(), before);

    // Message by message, to see the rows in the order they are computed.
    const DWORD start = GetTickCount();
    const auto onScreenDone = [&] {
        for (int row = top; row < end; ++row) {
            if (!rebuild.Filled(row)) return false;
        }
        return true;
    };
    while (!onScreenDone() && GetTickCount() - start < 60000) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    ASSERT_TRUE(onScreenDone());
    // Far above the screen: not computed yet.
    EXPECT_FALSE(rebuild.Filled(kRows / 8));
    ASSERT_TRUE(PumpUntil([&] { return !rebuild.Pending(); }, 600000));
    Pane().currentList.Clear();
}

}  // namespace
}  // namespace filepane_test
