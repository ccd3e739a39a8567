// Names from the moment photos and videos were taken, as a user gets them on
// the real main window: a folder of generated photos, a movie and a file
// without a capture time; the user picks Replace, types
// ":taken(yyyyMMdd)_:num", shows the Date Taken column from the header's
// menu, sorts by it with a click on its heading and presses Enter; every
// file gets the date it was taken and its place in that order. Ctrl+Z
// brings every name back.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "capture_fixtures.h"
#include "menu_answers.h"
#include "message_box.h"
#include "modal_main.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;
namespace fx = norvalex::fixtures;

// A click of the left button in the middle of `rect` of `window`.
void PostLeftClick(HWND window, const RECT& rect) {
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void SetModifiedTime(const std::wstring& path, int year, int month, int day) {
    SYSTEMTIME utc{};
    utc.wYear = static_cast<WORD>(year);
    utc.wMonth = static_cast<WORD>(month);
    utc.wDay = static_cast<WORD>(day);
    utc.wHour = 12;  // noon UTC: the same day in every zone of the test machines
    FILETIME time{};
    SystemTimeToFileTime(&utc, &time);
    HANDLE file =
        CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

class DateNames : public MainWindowTest {
protected:
    void TearDown() override {
        HoldModifiers({});
        MainWindowTest::TearDown();
    }
};

TEST_F(DateNames, TakenTimesNameAndNumberTheFilesInTheOrderTheyWereTaken) {
    const std::map<std::wstring, std::string> before = {
        {L"beach.jpg", fx::PhotoFile("2021:07:04 18:30:15")},
        {L"cat.jpg", fx::PhotoFile("2019:03:01 08:00:00")},
        {L"clip.mp4", fx::AsText(fx::Movie(3'671'524'800ull, "mp4"))},  // 2020-05-05 12:00 UTC
        {L"notes.txt", "no capture time"},
        {L"snow.png", fx::PhotoFile("2022:12:31 23:59:59", true)},
    };
    for (const auto& [name, content] : before) m_folder.AddFile(name, 0, content);
    SetModifiedTime(m_folder.Path(L"notes.txt"), 2018, 1, 1);
    theSettings.ExtColumnsShown = 0;
    // Narrow name and type columns: the new one starts inside the list.
    theSettings.ExtColumnWidth = {120, 50};
    theSettings.ExtColumnOrder = {0, 1};
    std::vector<std::wstring> boxes;
    SetMessageBoxHook([&](HWND, const std::wstring& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });

    std::vector<std::wstring> headings;
    std::vector<std::wstring> sortedRows;
    std::vector<std::wstring> previewRows;
    std::map<std::wstring, std::string> renamed;
    MenuAndBoxAnswers answers(ID_COLUMN_TAKEN);
    const std::wstring pattern = L":taken(yyyyMMdd)_:num";
    std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) {
            HWND replace = m.ControlPanel().GetDlgItem(IDC_FILENAME_REPLACE);
            RECT client{};
            GetClientRect(replace, &client);
            PostLeftClick(replace, client);
        },
        [&](ModalMain& m) {
            HWND field = m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT);
            SetFocus(field);
            for (wchar_t unit : pattern) PostMessageW(field, WM_CHAR, unit, 1);
        },
        [](ModalMain& m) {
            HWND list = CurrentList(m);
            HWND header = ListView_GetHeader(list);
            MenuAndBoxAnswers::Aim(m.FilePane().currentList.HeaderMenu(), list, m);
            RECT item{};
            Header_GetItemRect(header, 0, &item);
            POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            POINT screen = at;
            ClientToScreen(header, &screen);
            SetCursorPos(screen.x, screen.y);
            PostMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
            PostMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        },
        [&](ModalMain& m) {
            HWND header = ListView_GetHeader(CurrentList(m));
            if (MenuAndBoxAnswers::MenusShown() == 0 || Header_GetItemCount(header) < 3) {
                m.Wait();  // the menu opens and is answered on a timer
                return;
            }
            for (int item = 0; item < Header_GetItemCount(header); ++item) {
                wchar_t text[64] = {};
                HDITEMW get{};
                get.mask = HDI_TEXT;
                get.pszText = text;
                get.cchTextMax = 64;
                Header_GetItem(header, item, &get);
                headings.push_back(text);
            }
            RECT taken{};
            Header_GetItemRect(header, 2, &taken);
            // Its left end: the column may reach beyond the list's right edge.
            taken.right = taken.left + 20;
            PostLeftClick(header, taken);
        },
        [&](ModalMain& m) {
            sortedRows = ListRows(CurrentList(m));
            previewRows = ListRows(PreviewList(m));
            PostKey(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), VK_RETURN);
        },
        [&](ModalMain& m) {
            // The batch answers messages while it runs: wait for its end.
            if (m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait();
                return;
            }
            renamed = UserFiles(m_folder.Path());
            HoldModifiers({VK_CONTROL});
            PostKey(CurrentList(m), 'Z');
        },
        [&](ModalMain& m) {
            if (boxes.empty() || m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait();  // the undo runs and reports
                return;
            }
            HoldModifiers({});
        },
    };
    ModalMain main;
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);

    EXPECT_EQ(MenuAndBoxAnswers::MenusShown(), 1);
    EXPECT_EQ(headings, (std::vector<std::wstring>{L"Filename", L"Type", L"Date Taken"}));
    EXPECT_EQ(theSettings.ExtColumnsShown, 1u << 3);
    EXPECT_EQ(theSettings.ExtSortColumn, 3u);
    EXPECT_TRUE(theSettings.ExtSortAsc);
    EXPECT_EQ(sortedRows, (std::vector<std::wstring>{L"notes.txt", L"cat.jpg", L"clip.mp4",
                                                     L"beach.jpg", L"snow.png"}));
    EXPECT_EQ(previewRows,
              (std::vector<std::wstring>{L"20180101_01.txt", L"20190301_02.jpg", L"20200505_03.mp4",
                                         L"20210704_04.jpg", L"20221231_05.png"}));
    const std::map<std::wstring, std::string> expected = {
        {L"20180101_01.txt", before.at(L"notes.txt")},
        {L"20190301_02.jpg", before.at(L"cat.jpg")},
        {L"20200505_03.mp4", before.at(L"clip.mp4")},
        {L"20210704_04.jpg", before.at(L"beach.jpg")},
        {L"20221231_05.png", before.at(L"snow.png")},
    };
    EXPECT_EQ(renamed, expected);
    // The undo brought every file back under its name, with its content.
    EXPECT_EQ(UserFiles(m_folder.Path()), before);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The undo operation is successful!"});
}

}  // namespace
}  // namespace shell_test
