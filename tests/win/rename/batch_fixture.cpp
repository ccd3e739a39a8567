/*
 * Builds the shared test bed for batch renames. The constructor points the settings at temporary
 * program and work folders, and routes every message box through a hook that logs it and hands out
 * scripted answers in order. Tests create files with CreateFiles, fill the current and preview
 * lists with SetRows, queue answers with Answer, and read the outcome back through Files,
 * TempFolders, JournalText and BoxTexts. TearDown then checks four things: both busy flags are
 * cleared, every scripted answer was used, the file contents are unchanged apart from
 * expectedGone, and the program folder is still current.
 */
#include "batch_fixture.h"

#include <algorithm>

#include "journal_paths.h"
#include "message_box.h"
#include "undo_journal.h"
#include "wide_path.h"

namespace norvalex::test {

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t unit : text) {
        // Code units from 0x80 up become '?', so a name such as L"é.txt" narrows to "?.txt".
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

BatchTest::BatchTest() {
    settings.ProgramDir = program.Path();
    settings.LastPath = work.Path();
    settings.ready = true;
    // No confirmation boxes appear unless a test turns them on, so any box a test did not script
    // makes it fail.
    settings.Confirm = false;
    settings.ConfirmUndo = false;
    // The lists show what a user sees: names as they are, no normalisation.
    settings.rules.Big5Fix = false;
    settings.rules.Full2Half = false;
    // Answers are taken from the front of the queue. `before` runs before the button is returned,
    // so it can change the disk between the box and the program's next try. An unscripted box
    // fails the test and returns Cancel.
    SetMessageBoxHook([this](HWND, const std::wstring& text, UINT type) {
        boxes.push_back({text, type});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << Narrow(text);
            return IDCANCEL;
        }
        ScriptedAnswer answer = answers.front();
        answers.pop_front();
        if (answer.before) {
            answer.before();
        }
        return answer.button;
    });
}

// The hook captures this fixture, so it is removed before the object goes away.
BatchTest::~BatchTest() { SetMessageBoxHook(nullptr); }

void BatchTest::TearDown() {
    EXPECT_FALSE(refreshLocked);
    EXPECT_FALSE(batchRenameRunning);
    EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers left";
    // Expected are the created contents minus one copy of each expectedGone entry. Comparing
    // contents rather than names lets renamed files pass, while a lost or doubled file fails.
    std::vector<std::string> expected = initialContents;
    for (const std::string& gone : expectedGone) {
        expected.erase(std::find(expected.begin(), expected.end(), gone));
    }
    EXPECT_EQ(ContentsBelow(work.Path()), expected) << "a file of the fixture was lost or changed";
    // Renames and undos must leave the current directory where inProgram set it, at the program
    // folder.
    wchar_t currentDirectory[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, currentDirectory);
    EXPECT_EQ(std::wstring(currentDirectory) + L"\\", program.Path());
}

void BatchTest::CreateFiles(const std::map<std::wstring, std::string>& files) {
    for (const auto& [name, contents] : files) {
        // The folders on the way, for a file of a sub-folder.
        for (std::size_t separator = name.find(L'\\'); separator != std::wstring::npos;
             separator = name.find(L'\\', separator + 1)) {
            // Each prefix before a backslash is created in turn, so "a\\b\\c" gives "a" and then
            // "a\\b"; a folder that already exists is left as it is.
            CreateDirectoryW((work.Path() + name.substr(0, separator)).c_str(), nullptr);
        }
        ASSERT_TRUE(WriteBytes(work.Path() + name, contents)) << Narrow(name);
        initialContents.push_back(contents);
    }
    // Kept sorted, so the order of the map does not matter when TearDown compares the whole list.
    std::sort(initialContents.begin(), initialContents.end());
}

void BatchTest::SetRows(const std::vector<std::pair<std::wstring, std::wstring>>& rows,
                        const std::vector<int>& selected) {
    current.Clear();
    preview.Clear();
    for (const auto& [oldName, newName] : rows) {
        // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so the second
        // test keeps a missing name from counting as a folder.
        const bool isFolder =
            (GetFileAttributesW((work.Path() + oldName).c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            GetFileAttributesW((work.Path() + oldName).c_str()) != INVALID_FILE_ATTRIBUTES;
        const std::uint16_t attributes = isFolder ? ATTR_FOLDER : 0;
        current.Append(std::make_unique<CFileItem>(FromWide(oldName), attributes, 0));
        preview.Append(std::make_unique<CFileItem>(FromWide(newName), attributes, 0));
    }
    // Rows are selected only after all of them are appended, so the indices refer to the full
    // list; an empty `selected` leaves no selection.
    for (const int row : selected) {
        current.SetSelected(row, true);
    }
}

void BatchTest::Answer(std::vector<ScriptedAnswer> scripted) {
    answers.insert(answers.end(), scripted.begin(), scripted.end());
}

std::map<std::wstring, std::string> BatchTest::Files() const {
    std::map<std::wstring, std::string> files;
    for (const std::wstring& name : ListNames(work.Path())) {
        const std::wstring path = work.Path() + name;
        // A folder shows as "<folder>" whatever it holds, and a file that cannot be read shows as
        // "<unreadable>".
        files[name] = (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
                          ? "<folder>"
                          : ReadBytes(path).value_or("<unreadable>");
    }
    return files;
}

std::vector<std::wstring> BatchTest::TempFolders() const {
    std::vector<std::wstring> folders;
    for (const std::wstring& name : ListNames(work.Path())) {
        // Only a name of exactly kSubfolderNameLength upper-case hexadecimal digits counts, so
        // lower-case or shorter names are ignored.
        if (name.size() == kSubfolderNameLength &&
            name.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos) {
            folders.push_back(name);
        }
    }
    return folders;
}

std::string BatchTest::JournalText(const std::wstring& path) const {
    UndoJournal journal;
    const std::u16string fullPath = FromWide(program.Path() + path);
    // A journal that cannot be opened, or whose folder record cannot be read, gives "<invalid>".
    // Reading moves stops at the first result other than Record.
    if (!journal.Open(fullPath.c_str(), false) || !journal.ReadFolder()) {
        return "<invalid>";
    }
    std::string text = Narrow(ToWide(journal.folder()));
    std::u16string from;
    std::u16string to;
    while (journal.ReadMove(from, to) == ReadMoveResult::Record) {
        // Each move adds "|from>to", so one rename gives text such as "C:\\w\\|a.txt>b.txt".
        text += "|" + Narrow(ToWide(from)) + ">" + Narrow(ToWide(to));
    }
    return text;
}

std::vector<std::wstring> BatchTest::BoxTexts() const {
    std::vector<std::wstring> texts;
    for (const ShownBox& box : boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

}  // namespace norvalex::test
