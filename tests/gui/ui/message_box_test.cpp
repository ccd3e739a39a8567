// AppMessageBox: scripted answers through the hook, and the real message box
// with the application's name as caption once the hook is removed.
#include "message_box.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "own_window.h"

namespace {

using norvalex::AppMessageBox;
using norvalex::SetMessageBoxHook;

struct Recorded {
    HWND owner = nullptr;
    std::wstring text;
    UINT type = 0;
    int calls = 0;
};

TEST(AppMessageBox, HookReceivesTextByIdAndGivesTheAnswer) {
    Recorded seen;
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, UINT type) {
        seen = {owner, text, type, seen.calls + 1};
        return IDNO;
    });
    HWND owner = GetDesktopWindow();
    EXPECT_EQ(AppMessageBox(owner, 601u, MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.owner, owner);
    EXPECT_EQ(seen.text, L"Do you really want to perform rename?");
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

    EXPECT_EQ(AppMessageBox(nullptr, std::wstring(L"C:\\a\\b"), MB_OK), IDNO);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.text, L"C:\\a\\b");
    SetMessageBoxHook(nullptr);
}

// Without a hook the real box opens; a helper thread finds it by its caption,
// reads its text and answers "No".
TEST(AppMessageBox, WithoutHookShowsTheRealBoxCaptionedWithTheAppName) {
    SetMessageBoxHook(nullptr);
    std::wstring shownText;
    bool found = false;
    std::thread answer([&] {
        for (int tries = 0; tries < 200 && !found; ++tries) {
            HWND box = FindOwnDialog(L"Norvalex");
            if (box != nullptr) {
                wchar_t text[256] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 256);
                shownText = text;
                found = true;
                SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
            } else {
                Sleep(50);
            }
        }
    });
    const int result = AppMessageBox(nullptr, 611u, MB_YESNO);
    answer.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(shownText, L"The undo operation is successful!");
}

}  // namespace
