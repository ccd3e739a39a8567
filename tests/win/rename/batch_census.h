// The check that ends every run of the fault-injection and kill tests: each
// file of a batch is present exactly once, directly in its folder, under its
// old or its new name, with its contents, and nothing else is there.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace norvalex::test {

struct BatchFile {
    std::wstring oldName;
    std::wstring newName;
    std::string contents;
};

// `count` files "f000", "f001", ... with distinct contents, and new names
// that exchange the first ten pairs, shift the next twenty along a chain
// (each takes the old name of the next, the last a fresh one) and give the
// rest fresh names.
std::vector<BatchFile> MakeBatchFiles(int count);

struct CensusResult {
    // One line per fault found; empty when the census holds.
    std::vector<std::string> faults;
    // Every file under its old name.
    bool allOld = false;
    // Folders in the folder that hold nothing.
    int emptyFolders = 0;
};

// `inSubfolder` may allow a file under its new name inside a temporary
// subfolder (its path relative to the folder given) because a stored
// journal names it there; without it no subfolder may hold anything.
CensusResult TakeCensus(const std::wstring& folder, const std::vector<BatchFile>& files,
                        const std::function<bool(const std::wstring&)>& inSubfolder = {});

// The contents of every file, sorted: what the fixture's closing census
// expects to find.
std::vector<std::string> SortedContents(const std::vector<BatchFile>& files);

// Creates the files under their old names in the (empty) folder.
bool CreateBatchFiles(const std::wstring& folder, const std::vector<BatchFile>& files);

}  // namespace norvalex::test
