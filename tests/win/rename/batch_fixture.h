// A program folder with its undo store, a folder of real files shown in two
// plain lists, scripted message boxes, and the check that ends every test:
// no file of the fixture is missing, duplicated or changed.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app_settings.h"
#include "perform_rename.h"
#include "refresh_file_lists.h"
#include "rename_context.h"
#include "rename_host.h"
#include "rename_test_files.h"
#include "undo_last_rename.h"
#include "vector_file_list.h"

namespace norvalex::test {

// One message box as the program asked for it.
struct ShownBox {
    std::wstring text;
    UINT type;
};

// Answers the boxes in order; an answer may run an action first (e.g. close
// a handle before "Try Again").
struct ScriptedAnswer {
    int button;
    std::function<void()> before = {};
};

class BatchTest : public ::testing::Test {
protected:
    BatchTest();
    ~BatchTest() override;
    void TearDown() override;

    // Creates the files (name -> contents) in the work folder, and the
    // folders a name leads through ("a\\b\\c"); every file must still exist
    // (under some name) when the test ends.
    void CreateFiles(const std::map<std::wstring, std::string>& files);
    // Rows of both lists: current name -> preview name; `selected` rows.
    void SetRows(const std::vector<std::pair<std::wstring, std::wstring>>& rows,
                 const std::vector<int>& selected = {});
    void Answer(std::vector<ScriptedAnswer> answers);

    void Rename() { PerformRename(context); }
    void Undo() { UndoLastRename(context); }

    // The work folder's entries by name -> contents ("<folder>" for folders).
    std::map<std::wstring, std::string> Files() const;
    // Folders in the work folder named by twenty hexadecimal digits.
    std::vector<std::wstring> TempFolders() const;
    std::wstring Program(const std::wstring& relative) const { return program.Path() + relative; }
    // The journal at `path` (relative to the program folder) as
    // "folder|from>to|from>to...", or "<invalid>".
    std::string JournalText(const std::wstring& path) const;
    std::vector<std::wstring> BoxTexts() const;

    TempFolder program;
    TempFolder work;
    CurrentDirectory inProgram{program.Path()};
    CAppSettings settings;
    VectorFileList current;
    VectorFileList preview;
    bool refreshLocked = false;
    bool batchRenameRunning = false;
    RenameHost host{settings, refreshLocked};
    RenameContext context{nullptr, settings,      current,           preview,
                          host,    refreshLocked, batchRenameRunning};
    std::vector<ShownBox> boxes;
    std::deque<ScriptedAnswer> answers;
    // Filled by CreateFiles; compared with the folder when the test ends.
    std::vector<std::string> initialContents;
    // Files the test expects to be gone (e.g. "Thumbs.db").
    std::vector<std::string> expectedGone;
};

std::string Narrow(const std::wstring& text);

}  // namespace norvalex::test
