// nvx.exe copied into a program folder of its own (its undo store is there)
// and run as a process on the files of a work folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console_process.h"
#include "temp_folder.h"

namespace console_test {

// The build's dist folder, ending with "\".
std::wstring DistFolder();

// Every entry of `folder` with its contents (folders as "name\" with ""),
// and below it.
std::map<std::wstring, std::string> Census(const std::wstring& folder);

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override;
    norvalex::test::ConsoleRun Run(const std::vector<std::wstring>& arguments,
                                   const std::wstring& input = {});
    // The work folder, as nvx names it in a journal.
    std::wstring Work() const { return work_.Path(); }
    void AddFiles(const std::map<std::wstring, std::string>& files);
    // The journals in the undo store: "undo\undo*.undo".
    std::vector<std::wstring> Journals() const;

    norvalex::test::TempFolder program_;
    norvalex::test::TempFolder work_;
};

}  // namespace console_test
