// nvx.exe beside the real main window: its preview is the window's preview
// for the same rules (one engine, one scan, one order, the same marks), and a
// batch made by either is undone by the other through the one undo store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "console_process.h"
#include "journal_store.h"
#include "message_box.h"
#include "modal_main.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

// One preview row as both sides report it: the current name, the new name and the conflict mark's
// console name. The defaulted == lets EXPECT_EQ compare console rows with window rows field by
// field.
struct Row {
    std::wstring current;
    std::wstring next;
    std::wstring mark;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    auto narrow = [](const std::wstring& text) {
        std::string bytes;
        for (wchar_t c : text) {
            if (c < 0x80) {
                bytes += static_cast<char>(c);
            } else {
                bytes += "\\u" + std::to_string(static_cast<unsigned>(c));
            }
        }
        return bytes;
    };
    return out << narrow(row.current) << " -> " << narrow(row.next) << " [" << narrow(row.mark)
               << "]";
}

// The marks as the console's help page names them.
std::wstring MarkName(NameConflict conflict) {
    // None falls through to "none", and so does any enumerator not listed. A window row whose
    // conflict has no case here therefore reads "none".
    switch (conflict) {
        case NameConflict::InvalidName:
            return L"invalid-name";
        case NameConflict::SameNewName:
            return L"same-new-name";
        case NameConflict::ExistingName:
            return L"existing-name";
        case NameConflict::RegexGaveUp:
            return L"regex-gave-up";
        case NameConflict::None:
            break;
    }
    return L"none";
}

// The JSON string that starts at `at` (its opening quote); `at` ends past it.
std::wstring JsonString(const std::wstring& text, std::size_t& at) {
    std::wstring value;
    for (++at; at < text.size() && text[at] != L'"'; ++at) {
        if (text[at] != L'\\') {
            value += text[at];
        } else if (text[++at] == L'u') {
            value += static_cast<wchar_t>(std::stoi(text.substr(at + 1, 4), nullptr, 16));
            at += 4;
        } else {
            value += text[at];
        }
    }
    // Steps past the closing quote. On a string with no closing quote, `at` ends at size() + 1.
    ++at;
    return value;
}

// The value of `key` in the one-line object `line`.
std::wstring JsonField(const std::wstring& line, const std::wstring& key) {
    // Searches for the key followed directly by a colon, so this only finds keys in compact output
    // with no space after the colon.
    std::size_t at = line.find(L"\"" + key + L"\":");
    // A missing key yields "?", which differs from every window name, so the row comparison fails
    // visibly.
    if (at == std::wstring::npos) return L"?";
    // Skips the quote, the key, the quote and the colon: for "new" that is 3 + 3 = 6 units. This
    // lands on the value's opening quote, so the value must be a string.
    at += key.size() + 3;
    return JsonString(line, at);
}

// Makes one Row per newline-terminated line, each holding one JSON object. A last line without
// '\n' is dropped, and empty output gives no rows.
std::vector<Row> ConsoleRows(const std::wstring& json) {
    std::vector<Row> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = json.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        const std::wstring line = json.substr(start, end - start);
        rows.push_back(
            {JsonField(line, L"current"), JsonField(line, L"new"), JsonField(line, L"mark")});
    }
    return rows;
}

class ConsoleAndWindow : public MainWindowTest {
protected:
    // The console copy and ProgramDir both point at the temp folder, so the window and nvx.exe
    // read and write one undo store.
    void SetUp() override {
        MainWindowTest::SetUp();
        // The console program's copy keeps its store in the window's program
        // folder, which is the current directory.
        test::CopyConsoleProgram(DistFolder(), m_folder.Path());
        theSettings.ProgramDir = m_folder.Path();
        CreateDirectoryW(Files().c_str(), nullptr);
        theSettings.LastPath = Files();
    }
    std::wstring Files() const { return m_folder.Path() + L"files\\"; }
    // Runs the copied nvx.exe with exactly these arguments and returns its exit code and output.
    test::ConsoleRun Nvx(const std::vector<std::wstring>& arguments) {
        test::ConsoleLaunch launch;
        launch.program = m_folder.Path(L"nvx.exe");
        launch.arguments = arguments;
        return test::RunConsole(launch);
    }
    // Pairs row i of the current names with row i of the preview. This requires the preview to
    // have at least as many rows as the current list. Names are widened unit by unit.
    std::vector<Row> WindowRows() {
        FileList& current = m_dialog.FilePane().CurrentNames();
        FileList& preview = m_dialog.FilePane().PreviewNames();
        std::vector<Row> rows;
        for (int row = 0; row < current.RowCount(); ++row) {
            const std::u16string& a = current.Entry(row).name;
            const std::u16string& b = preview.Entry(row).name;
            rows.push_back({std::wstring(a.begin(), a.end()), std::wstring(b.begin(), b.end()),
                            MarkName(preview.Entry(row).conflict)});
        }
        return rows;
    }
};

// `set` configures the window's rules; `options` are the console flags this test holds to mean the
// same rules.
struct RuleCase {
    const char* what;
    void (*set)(RuleSet&);
    std::vector<std::wstring> options;
};

TEST_F(ConsoleAndWindow, ThePreviewIsTheWindowsPreviewForTheSameRules) {
    // The names mix ASCII, full-width letters, private-use units and CJK, plus "zz 10" and "zz 2",
    // whose relative order depends on how names are sorted.
    for (const wchar_t* name :
         {L"img12-34.png", L"IMG_001.jpg", L"\xFF21\xFF22.txt", L"\xE024\xF6F8 x.txt", L"a b.TXT",
          L"report.txt", L"zz 10.txt", L"zz 2.txt", L"\x6E2C\x8A66 \x00FC.JPG", L"b.txt"}) {
        m_folder.AddFile(L"files\\" + std::wstring(name));
    }
    // Ten files plus this folder give the 11 rows. The *.txt mask keeps the 7 names ending in .txt
    // or .TXT and drops the folder.
    m_folder.AddFolder(L"files\\photos.2020");
    const std::vector<RuleCase> cases = {
        {"defaults: Big5-extension and full-width repair", [](RuleSet&) {}, {}},
        {"both repairs off",
         [](RuleSet& r) {
             r.Big5Fix = false;
             r.Full2Half = false;
         },
         {L"--no-big5-fix", L"--no-full2half"}},
        {"regular expression with groups",
         [](RuleSet& r) {
             r.ReplaceEnable = r.RXEnable = true;
             r.ReplaceFind = u"([a-z]+)(\\d+)-(\\d+)";
             r.ReplaceReplace = u"$3-$2_$1";
         },
         {L"--find", L"([a-z]+)(\\d+)-(\\d+)", L"--replace-with", L"$3-$2_$1", L"--regex"}},
        {"numbering before, from 9 down by 3, width 3",
         [](RuleSet& r) {
             r.FilenameMode = FilenameModes::InsertBefore;
             r.FilenameInput = u"x_";
             r.NumberEnable = true;
             r.NumberStart = 9;
             r.NumberDiff = -3;
             r.NumberWidth = 3;
         },
         {L"--name-mode", L"before", L"--name", L"x_", L"--number", L"--number-start", L"9",
          L"--number-step=-3", L"--number-width", L"3"}},
        {"tokens, extension and case",
         [](RuleSet& r) {
             r.FilenameMode = FilenameModes::Replace;
             r.FilenameInput = u":num_:title";
             r.ExtensionMode = ExtensionModes::UpperCase;
             r.CaseMode = CaseModes::First;
         },
         {L"--name-mode", L"replace", L"--name", L":num_:title", L"--ext-mode", L"upper", L"--case",
          L"first"}},
        {"marks: one new name for all, a name the system refuses",
         [](RuleSet& r) {
             r.ReplaceEnable = r.ReplaceMatchCase = true;
             r.ReplaceFind = u"zz";
             r.ReplaceReplace = u"a:";
             r.ExtensionMode = ExtensionModes::Replace;
             r.ExtensionInput = u"txt";
             r.FilenameMode = FilenameModes::InsertAfter;
             r.FilenameInput = u"_";
         },
         {L"--find", L"zz", L"--replace-with", L"a:", L"--match-case", L"--ext-mode", L"replace",
          L"--ext", L"txt", L"--name-mode", L"after", L"--name", L"_"}},
        {"mask and no folders",
         [](RuleSet& r) { r.CaseMode = CaseModes::Upper; },
         {L"--case", L"upper", L"--mask", L"*.txt"}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rules and filter are reset on every case so no setting carries into the next one.
        theSettings.rules = RuleSet{};
        c.set(theSettings.rules);
        theSettings.filter = ScanFilter{};
        // Only the last case has "--mask" at index 2. The "marks" case has "--replace-with" there.
        const bool masked = c.options.size() > 2 && c.options[2] == L"--mask";
        if (masked) {
            theSettings.filter.Mask = u"*.txt";
        }
        Open();
        const std::vector<Row> window = WindowRows();
        // The window is closed after its rows are read, before nvx.exe scans the same folder.
        m_dialog.DestroyWindow();
        std::vector<std::wstring> arguments = {L"preview", Files(), L"--json", L"--plain-sort"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const test::ConsoleRun run = Nvx(arguments);
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        // The console must list the same rows in the same order with the same marks.
        EXPECT_EQ(ConsoleRows(run.Out()), window);
        EXPECT_EQ(window.size(), masked ? 7u : 11u);
    }
}

TEST_F(ConsoleAndWindow, EditUndoTakesBackABatchOfTheConsoleProgram) {
    m_folder.AddFile(L"files\\a.txt", 0, "A");
    m_folder.AddFile(L"files\\b.txt", 0, "B");
    const test::ConsoleRun run =
        Nvx({L"rename", Files(), L"--name-mode", L"before", L"--name", L"n_", L"--yes"});
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    // The console rename with --yes ran without prompting and left the contents under the new
    // names.
    EXPECT_EQ(UserFiles(Files()),
              (std::map<std::wstring, std::string>{{L"n_a.txt", "A"}, {L"n_b.txt", "B"}}));
    std::vector<std::wstring> boxes;
    // Answers every box with OK and records its text, so the undo's report can be checked.
    SetMessageBoxHook([&](HWND, const std::wstring& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    Open();
    InitPopup(Popup(2));
    // "(1)" shows that the window counts the journal the console wrote into the shared store.
    EXPECT_EQ(MenuText(Popup(2), ID_EDIT_UNDO, FALSE), L"&Undo (1)\tCtrl+Z");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The undo operation is successful!"});
    EXPECT_EQ(UserFiles(Files()),
              (std::map<std::wstring, std::string>{{L"a.txt", "A"}, {L"b.txt", "B"}}));
    // The undo consumes its journal.
    EXPECT_EQ(CountUndoJournals(), 0u);
}

TEST_F(ConsoleAndWindow, TheConsoleProgramUndoesABatchOfTheWindow) {
    m_folder.AddFile(L"files\\a.txt", 0, "A");
    m_folder.AddFile(L"files\\b.txt", 0, "B");
    theSettings.rules.FilenameMode = FilenameModes::InsertBefore;
    theSettings.rules.FilenameInput = u"n_";
    // Answers the window's boxes with OK.
    SetMessageBoxHook([](HWND, const std::wstring&, UINT) { return IDOK; });
    Open();
    // A click on "Rename".
    SendMessageW(m_dialog.ControlPanel().GetDlgItem(IDC_RENAME), BM_CLICK, 0, 0);
    ASSERT_EQ(UserFiles(Files()),
              (std::map<std::wstring, std::string>{{L"n_a.txt", "A"}, {L"n_b.txt", "B"}}));
    const test::ConsoleRun history = Nvx({L"history"});
    // The search for a tab starts at index 3, past the tab after "01" at index 2. The prefix
    // therefore ends at the tab after the folder path, e.g. "01\t<Files()>".
    EXPECT_EQ(history.Out().substr(0, history.Out().find(L'\t', 3)), L"01\t" + Files());
    const test::ConsoleRun run = Nvx({L"undo", L"--yes"});
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(UserFiles(Files()),
              (std::map<std::wstring, std::string>{{L"a.txt", "A"}, {L"b.txt", "B"}}));
    EXPECT_EQ(CountUndoJournals(), 0u);
    // With the only journal undone, history prints nothing.
    EXPECT_EQ(Nvx({L"history"}).out, "");
}

}  // namespace
}  // namespace shell_test
