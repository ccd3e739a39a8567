// Real folders and files for the rename tests under Wine: the shared temporary
// folder and file helpers, the current directory for a while, and a census of
// the files below a folder to compare before and after an operation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "folder_entries.h"
#include "temp_folder.h"

namespace norvalex::test {

// Makes `folder` the current directory for the lifetime of the object.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::wstring& folder);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::wstring previous_;
};

// Every file below `folder` (recursively) by its path relative to `folder`,
// with its contents; a link as "<link>", not followed.
std::map<std::wstring, std::string> FilesBelow(const std::wstring& folder);

// The contents of every file below `folder`, sorted: equal before and after
// an operation exactly when no file was lost, duplicated or changed.
std::vector<std::string> ContentsBelow(const std::wstring& folder);

}  // namespace norvalex::test
