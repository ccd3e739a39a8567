/*
 * Shared pieces for the console tests. DistFolder finds the build's dist folder next to the test
 * program. Census turns a folder tree into a map from path to contents. ConsoleTest::SetUp copies
 * nvx from dist into program_, and Run then starts that copy with work_ as its current directory.
 * Journals lists the undo journals the program keeps in its own folder.
 */
#include "console_fixture.h"

#include "file_bytes.h"
#include "folder_entries.h"
#include "test_program_folder.h"

namespace console_test {

std::wstring DistFolder() {
    const std::wstring relative = norvalex::test::TestProgramFolder() + L"..\\dist\\";
    wchar_t full[MAX_PATH] = {};
    // GetFullPathNameW removes the "..", so the path that is returned no longer goes through the
    // test program's folder.
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

std::map<std::wstring, std::string> Census(const std::wstring& folder) {
    std::map<std::wstring, std::string> files;
    for (const norvalex::test::FolderEntry& entry : norvalex::test::ListEntries(folder)) {
        if (entry.isFolder) {
            // A folder gets the key "name\" with empty contents, so an empty folder still counts.
            // Its entries follow with that prefix, for example "sub\a.txt".
            files[entry.name + L"\\"] = "";
            for (const auto& [name, contents] : Census(folder + entry.name + L"\\")) {
                files[entry.name + L"\\" + name] = contents;
            }
        } else {
            // A file that cannot be read is stored as "?" and does not stop the census.
            files[entry.name] = norvalex::test::ReadBytes(folder + entry.name).value_or("?");
        }
    }
    return files;
}

void ConsoleTest::SetUp() { norvalex::test::CopyConsoleProgram(DistFolder(), program_.Path()); }

norvalex::test::ConsoleRun ConsoleTest::Run(const std::vector<std::wstring>& arguments,
                                            const std::wstring& input) {
    norvalex::test::ConsoleLaunch launch;
    launch.program = program_.Path(L"nvx.exe");
    launch.arguments = arguments;
    launch.directory = work_.Path();
    launch.input = input;
    return norvalex::test::RunConsole(launch);
}

void ConsoleTest::AddFiles(const std::map<std::wstring, std::string>& files) {
    for (const auto& [name, contents] : files) {
        work_.AddFile(name, 0, contents);
    }
}

std::vector<std::wstring> ConsoleTest::Journals() const {
    std::vector<std::wstring> journals;
    for (const std::wstring& name : norvalex::test::ListNames(program_.Path(L"undo\\"))) {
        // "undo" plus ".undo" is 9 characters, so at least one character must sit between them, as
        // in "undo01.undo".
        if (name.size() > 9 && name.rfind(L"undo", 0) == 0 &&
            name.compare(name.size() - 5, 5, L".undo") == 0) {
            journals.push_back(name);
        }
    }
    return journals;
}

}  // namespace console_test
