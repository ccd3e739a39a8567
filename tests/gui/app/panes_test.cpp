// The main window with its file pane and option panel: start-up lists the
// folder (deleting Thumbs.db when so set), the filter commands rescan both
// lists, the language switch reaches the panes' texts, and Edit > Undo takes
// the newest batch back through the panel.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "regex_replace.h"
#include "rename_test_files.h"
#include "resource.h"
#include "shell_fixture.h"
#include "undo_journal.h"

namespace shell_test {
namespace {

using namespace norvalex;

// The names of a list's rows, in alphabetical order (the list's own order
// depends on the sort settings).
std::vector<std::wstring> Names(const FileList& list) {
    std::vector<std::wstring> names;
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::u16string& name = list.Entry(row).name;
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Panes : public MainWindowTest {
protected:
    // The listed folder: "files\" in the scratch folder.
    std::wstring Files() const { return m_folder.Path() + L"files\\"; }
    void ListFiles(const std::vector<std::wstring>& names) {
        CreateDirectoryW(Files().c_str(), nullptr);  // there already on a second round
        for (const std::wstring& name : names) {
            if (name.back() == L'\\') {
                m_folder.AddFolder(L"files\\" + name);
            } else {
                m_folder.AddFile(L"files\\" + name);
            }
        }
        theSettings.LastPath = Files();
    }
    std::vector<std::wstring> Current() { return Names(m_dialog.FilePane().CurrentNames()); }
    std::vector<std::wstring> Preview() { return Names(m_dialog.FilePane().PreviewNames()); }
};

TEST_F(Panes, StartUpListsTheFolderAndDeletesThumbsDbWhenSoSet) {
    for (const bool autoDelete : {false, true}) {
        SCOPED_TRACE(autoDelete);
        ListFiles({L"a.txt", L"Thumbs.db"});
        theSettings.AutoDeleteThumbsDB = autoDelete;
        Open();
        EXPECT_TRUE(theSettings.ready);
        EXPECT_FALSE(m_dialog.FilePane().refreshLocked);
        EXPECT_EQ(m_dialog.GetWindowText(), L"Norvalex - " + Files());
        const std::vector<std::wstring> expected =
            autoDelete ? std::vector<std::wstring>{L"a.txt"}
                       : std::vector<std::wstring>{L"Thumbs.db", L"a.txt"};
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(Preview(), expected);
        EXPECT_EQ(Exists(Files() + L"Thumbs.db"), !autoDelete);
        m_dialog.DestroyWindow();
        DeleteFileW((Files() + L"a.txt").c_str());
        DeleteFileW((Files() + L"Thumbs.db").c_str());
    }
}

TEST_F(Panes, FoldersFilterHidesAndShowsSubfoldersInBothLists) {
    ListFiles({L"a.txt", L"sub\\"});
    Open();
    ASSERT_EQ(Current().size(), 2u);
    Command(ID_FILTER_FOLDERS);
    EXPECT_EQ(Current(), std::vector<std::wstring>{L"a.txt"});
    EXPECT_EQ(Preview(), std::vector<std::wstring>{L"a.txt"});
    InitPopup(GetSubMenu(Popup(0), 0));
    EXPECT_FALSE(IsChecked(GetSubMenu(Popup(0), 0), ID_FILTER_FOLDERS, FALSE));
    Command(ID_FILTER_FOLDERS);
    EXPECT_EQ(Current().size(), 2u);
    EXPECT_EQ(Preview().size(), 2u);
}

TEST_F(Panes, LanguageSwitchReachesThePaneAndThePanel) {
    ListFiles({L"a.txt"});
    Open();
    HWND pane = m_dialog.FilePane();
    HWND panel = m_dialog.ControlPanel();
    const auto text = [](HWND dialog, int id) {
        wchar_t buffer[128] = {};
        GetDlgItemTextW(dialog, id, buffer, 128);
        return std::wstring(buffer);
    };
    EXPECT_EQ(text(pane, IDC_LABEL_CURRENT), L"Current Filenames");
    EXPECT_EQ(text(panel, IDC_RENAME), L"Rename");
    Command(32794);
    EXPECT_EQ(text(pane, IDC_LABEL_CURRENT), L"目前檔名");
    EXPECT_EQ(text(panel, IDC_RENAME), L"重新命名");
    EXPECT_EQ(Current(), std::vector<std::wstring>{L"a.txt"});  // listed again
    Command(32792);
    EXPECT_EQ(text(pane, IDC_LABEL_CURRENT), L"Current Filenames");
    EXPECT_EQ(text(panel, IDC_RENAME), L"Rename");
}

// A journal of one batch that renamed old.txt to new.txt in `folder`.
void WriteJournal(const std::wstring& folder) {
    CreateDirectoryW(L"undo", nullptr);
    UndoJournal journal;
    ASSERT_TRUE(journal.Open(kNewestJournal, true));
    ASSERT_TRUE(journal.WriteFolder(std::u16string(folder.begin(), folder.end())));
    ASSERT_TRUE(journal.WriteMove(u"old.txt", u"new.txt"));
    ASSERT_TRUE(journal.Close());
}

struct Shown {
    std::wstring text;
    HWND owner;
};

TEST_F(Panes, UndoTakesTheNewestBatchBackAndListsTheFolderAgain) {
    // The program's folder is the current directory, as at start-up.
    theSettings.ProgramDir = m_folder.Path();
    theSettings.ConfirmUndo = true;
    ListFiles({L"new.txt"});
    WriteJournal(Files());
    std::vector<Shown> shown;
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, UINT) {
        shown.push_back({text, owner});
        return IDOK;
    });
    Open();
    ASSERT_EQ(Current(), std::vector<std::wstring>{L"new.txt"});
    InitPopup(Popup(2));
    EXPECT_EQ(MenuText(Popup(2), ID_EDIT_UNDO, FALSE), L"&Undo (1)\tCtrl+Z");

    Command(ID_EDIT_UNDO);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"Do you want to recover last renamimg?\nPath: " + Files());
    EXPECT_EQ(shown[1].text, L"The undo operation is successful!");
    EXPECT_EQ(shown[0].owner, m_dialog.ControlPanel().GetSafeHwnd());
    EXPECT_TRUE(Exists(Files() + L"old.txt"));
    EXPECT_FALSE(Exists(Files() + L"new.txt"));
    EXPECT_EQ(Current(), std::vector<std::wstring>{L"old.txt"});
    EXPECT_EQ(Preview(), std::vector<std::wstring>{L"old.txt"});
    EXPECT_EQ(CountUndoJournals(), 0u);
    InitPopup(Popup(2));
    EXPECT_TRUE(IsGrayed(Popup(2), ID_EDIT_UNDO, FALSE));

    // With the store empty, Undo does nothing at all.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Panes, UndoAnsweredWithCancelChangesNothing) {
    theSettings.ProgramDir = m_folder.Path();
    theSettings.ConfirmUndo = true;
    ListFiles({L"new.txt"});
    WriteJournal(Files());
    int asked = 0;
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT) {
        ++asked;
        return IDCANCEL;
    });
    Open();
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Exists(Files() + L"new.txt"));
    EXPECT_EQ(CountUndoJournals(), 1u);
}

// The working journal of a batch old.txt -> new.txt in `folder` that was
// stopped before it ended: its record, no trailer.
void WriteInterruptedJournal(const std::wstring& folder) {
    CreateDirectoryW(L"undo", nullptr);
    UndoJournal journal;
    ASSERT_TRUE(journal.Open(kNewestJournal, true));
    ASSERT_TRUE(journal.WriteFolder(std::u16string(folder.begin(), folder.end())));
    ASSERT_TRUE(journal.WriteMove(u"old.txt", u"new.txt"));
    journal.Discard();
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

TEST_F(Panes, StartUpOffersOnceToUndoAnInterruptedBatch) {
    theSettings.ProgramDir = m_folder.Path();
    theSettings.ConfirmUndo = true;
    ListFiles({L"new.txt"});
    WriteInterruptedJournal(Files());
    const std::wstring offer = L"The last renaming was stopped before it finished.\nPath: " +
                               Files() + L"\nDo you want to undo it now?";
    std::vector<Shown> shown;
    int answer = IDNO;
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, UINT type) {
        shown.push_back({text, owner});
        EXPECT_EQ(type, shown.size() == 1 ? static_cast<UINT>(MB_YESNO | MB_ICONQUESTION)
                                          : static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        return shown.size() == 1 ? answer : IDOK;
    });

    // No: the batch stays as it is, and the offer is not repeated.
    Open();
    PumpMessages();
    PumpMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, offer);
    EXPECT_EQ(shown[0].owner, m_dialog.ControlPanel().GetSafeHwnd());
    EXPECT_TRUE(Exists(Files() + L"new.txt"));
    EXPECT_EQ(CountUndoJournals(), 1u);
    m_dialog.DestroyWindow();

    // Yes at the next start: the undo runs without its own question.
    shown.clear();
    answer = IDYES;
    Open();
    PumpMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, offer);
    EXPECT_EQ(shown[1].text, L"The undo operation is successful!");
    EXPECT_TRUE(Exists(Files() + L"old.txt"));
    EXPECT_FALSE(Exists(Files() + L"new.txt"));
    EXPECT_EQ(Current(), std::vector<std::wstring>{L"old.txt"});
    EXPECT_EQ(CountUndoJournals(), 0u);
    EXPECT_TRUE(theSettings.ConfirmUndo);
}

TEST_F(Panes, StartUpSaysNothingAboutAFinishedBatch) {
    theSettings.ProgramDir = m_folder.Path();
    ListFiles({L"new.txt"});
    WriteJournal(Files());
    int asked = 0;
    SetMessageBoxHook([&](HWND, const std::wstring&, UINT) {
        ++asked;
        return IDOK;
    });
    Open();
    PumpMessages();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(CountUndoJournals(), 1u);
}

// "(a+)+$" renames "zzaaa" to "zzX" at once and backtracks without end on
// the long names. With more such names than the regular expression's budget
// allows, it gives up on the last of them: the balloon on the find field
// says so, those rows are marked, and Rename gives every name the result
// shown, which is its own: "zzaaa" becomes "zzX", the long names stay. Every
// file stays once in its folder with its contents.
TEST_F(Panes, APatternThatRunsAwayOnManyLongNamesIsShownGivenUpAndRenamesAsShown) {
    theSettings.ProgramDir = m_folder.Path();
    theSettings.rules.ReplaceEnable = true;
    theSettings.rules.RXEnable = true;
    theSettings.rules.ReplaceFind = u"(a+)+$";
    theSettings.rules.ReplaceReplace = u"X";
    CreateDirectoryW(Files().c_str(), nullptr);
    theSettings.LastPath = Files();
    std::map<std::wstring, std::string> files = {{L"zzaaa", "short"}};
    const auto runaway =
        static_cast<int>(RegexReplacer::kRunawayStepBudget / RegexReplacer::kMatchLimit) + 3;
    for (int i = 0; i < runaway; ++i) {
        // 255 units: two letters, 249 a's, ".txt".
        const std::wstring name =
            std::wstring{static_cast<wchar_t>(L'B' + i / 20), static_cast<wchar_t>(L'A' + i % 20)} +
            std::wstring(249, L'a') + L".txt";
        files[name] = "long " + std::to_string(i);
    }
    for (const auto& [name, contents] : files) {
        ASSERT_TRUE(norvalex::test::WriteBytes(Files() + name, contents));
    }
    Open();
    ASSERT_EQ(Current().size(), files.size());
    std::vector<std::wstring> expected = Current();
    std::replace(expected.begin(), expected.end(), std::wstring(L"zzaaa"), std::wstring(L"zzX"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Preview(), expected);
    const CBalloonTip& tip = m_dialog.ControlPanel().RegexTip();
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.Text(), LoadText(IDS_REGEX_GAVE_UP));
    int marked = 0;
    FileList& preview = m_dialog.FilePane().PreviewNames();
    for (int row = 0; row < preview.RowCount(); ++row) {
        marked += preview.Entry(row).conflict == NameConflict::RegexGaveUp ? 1 : 0;
    }
    EXPECT_EQ(marked, 2);

    SendMessageW(m_dialog.ControlPanel().GetDlgItem(IDC_RENAME), BM_CLICK, 0, 0);
    files[L"zzX"] = files[L"zzaaa"];
    files.erase(L"zzaaa");
    EXPECT_EQ(norvalex::test::FilesBelow(Files()), files);
}

}  // namespace
}  // namespace shell_test
