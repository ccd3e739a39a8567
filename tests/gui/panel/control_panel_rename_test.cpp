// The "Rename" button: the batch rename on a real folder, then the settings
// saved, also when the batch was cancelled at its confirmation.
#include <string>
#include <vector>

#include "message_box.h"
#include "panel_fixture.h"
#include "rename_test_files.h"
#include "resource.h"

namespace norvalex::test {
namespace {

class PanelRenameTest : public PanelTest {
protected:
    // Each test gets a program folder that holds the ini file and a work folder with a.jpg and
    // b.jpg. Each file's content is the first letter of its name, so a renamed file can be traced
    // back to its source.
    PanelRenameTest() {
        settings.ProgramDir = program.Path();
        settings.SetFile(program.Path() + L"Norvalex.ini");
        settings.LastPath = work.Path();
        settings.ready = true;
        settings.rules.FilenameMode = FilenameModes::Replace;
        settings.rules.FilenameInput = u"img:num";
        for (const wchar_t* name : {L"a.jpg", L"b.jpg"}) {
            EXPECT_TRUE(WriteBytes(work.Path() + name, std::string(1, static_cast<char>(name[0]))));
        }
    }

    // The file's folder goes first; the settings object must not save into it later.
    ~PanelRenameTest() override { settings.SetFile(L""); }

    std::wstring SavedValue(const wchar_t* section, const wchar_t* key) const {
        wchar_t value[256] = {};
        GetPrivateProfileStringW(section, key, L"<none>", value, 256,
                                 (program.Path() + L"Norvalex.ini").c_str());
        return value;
    }

    // inProgram is declared after both folders, so it is constructed after program exists and
    // destroyed before either folder.
    TempFolder program;
    TempFolder work;
    CurrentDirectory inProgram{program.Path()};
};

TEST_F(PanelRenameTest, RenameButtonRenamesTheBatchAndSavesTheSettings) {
    Open();
    pane.RefreshFileLists(true);
    Type(IDC_NUMBER_WIDTH, L"3");
    ResetCounts();
    Click(IDC_RENAME);
    // The width of 3 typed above gives img001; the keyboard test, which leaves the width alone,
    // gets img01.
    EXPECT_EQ(ListNames(work.Path()), (std::vector<std::wstring>{L"img001.jpg", L"img002.jpg"}));
    EXPECT_EQ(ReadBytes(work.Path() + L"img001.jpg"), "a");
    // Exactly one file in the program folder's undo directory shows that the batch was recorded.
    EXPECT_EQ(ListNames(program.Path() + L"undo\\"), std::vector<std::wstring>{L"undo01.undo"});
    // The batch ended with a rescan that took the panel's values.
    EXPECT_EQ(pane.applied, 1);
    ASSERT_EQ(pane.current.RowCount(), 2);
    EXPECT_EQ(pane.current.Entry(0).name, u"img001.jpg");
    // Then the settings were saved, with what the panel shows.
    EXPECT_EQ(SavedValue(L"ControlPanel", L"FilenameMode"), L"1014");
    EXPECT_EQ(SavedValue(L"ControlPanel", L"FilenameInput"), L"img:num");
    EXPECT_EQ(SavedValue(L"ControlPanel", L"NumberWidth"), L"3");
    EXPECT_FALSE(panel.IsBatchRenameRunning());
    EXPECT_FALSE(pane.refreshLocked);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PanelRenameTest, EnterSendsRenameAsAKeyboardCommand) {
    Open();
    pane.RefreshFileLists(true);
    // A notification code of 1 marks a command as coming from an accelerator, which is how Enter
    // arrives; the rename must still run.
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_RENAME, 1), 0);
    EXPECT_EQ(ListNames(work.Path()), (std::vector<std::wstring>{L"img01.jpg", L"img02.jpg"}));
    EXPECT_EQ(SavedValue(L"ControlPanel", L"FilenameMode"), L"1014");
}

TEST_F(PanelRenameTest, CancelledRenameStillSavesTheSettings) {
    settings.Confirm = true;
    // answers holds the reply to the confirmation box; IDCANCEL stops the batch, yet the settings
    // must still be written.
    answers = {IDCANCEL};
    Open();
    pane.RefreshFileLists(true);
    Click(IDC_RENAME);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Do you really want to perform rename?");
    EXPECT_EQ(ListNames(work.Path()), (std::vector<std::wstring>{L"a.jpg", L"b.jpg"}));
    EXPECT_EQ(SavedValue(L"ControlPanel", L"FilenameInput"), L"img:num");
    EXPECT_EQ(SavedValue(L"Norvalex", L"Confirm"), L"1");
    EXPECT_FALSE(panel.IsBatchRenameRunning());
}

TEST_F(PanelRenameTest, ASecondRenameWhileTheBatchRunsIsRefused) {
    settings.Confirm = true;
    Open();
    pane.RefreshFileLists(true);
    bool runningDuringTheQuestion = false;
    // The hook records every box, and on the first one it clicks the button again from inside the
    // open question. A refusal shows as no second box and as files renamed only once.
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, UINT type) {
        boxes.push_back({text, type});
        EXPECT_EQ(owner, panel.GetSafeHwnd());
        runningDuringTheQuestion = panel.IsBatchRenameRunning();
        if (boxes.size() == 1) {
            // The user presses Rename again while the question is open.
            SendMessageW(panel.GetDlgItem(IDC_RENAME), BM_CLICK, 0, 0);
        }
        return IDOK;
    });
    Click(IDC_RENAME);
    EXPECT_TRUE(runningDuringTheQuestion);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ListNames(work.Path()), (std::vector<std::wstring>{L"img01.jpg", L"img02.jpg"}));
    EXPECT_FALSE(panel.IsBatchRenameRunning());
}

TEST_F(PanelRenameTest, WithoutAPaneRenameOnlySaves) {
    // With no pane attached, Rename has no batch to run and only saves the settings.
    panel.SetFilePane(nullptr);
    Open();
    Click(IDC_RENAME);
    EXPECT_EQ(ListNames(work.Path()), (std::vector<std::wstring>{L"a.jpg", L"b.jpg"}));
    EXPECT_EQ(SavedValue(L"ControlPanel", L"FilenameMode"), L"1014");
}

}  // namespace
}  // namespace norvalex::test
