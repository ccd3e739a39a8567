// Real folders and files for the rename tests under Wine.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalex::test {

// A fresh folder under the system's temporary folder, removed with all its
// contents at the end.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Ends with a backslash.
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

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

bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::optional<std::string> ReadFileBytes(const std::wstring& path);

// Names in `folder` (files and folders, sorted), without "." and "..".
std::vector<std::wstring> ListNames(const std::wstring& folder);

// Every file below `folder` (recursively) by its path relative to `folder`,
// with its contents.
std::map<std::wstring, std::string> FilesBelow(const std::wstring& folder);

// The contents of every file below `folder`, sorted: equal before and after
// an operation exactly when no file was lost, duplicated or changed.
std::vector<std::string> ContentsBelow(const std::wstring& folder);

void RemoveTree(const std::wstring& folder);

}  // namespace norvalex::test
