// A fresh folder under the temporary path, filled with real files and folders
// of chosen attributes and contents, removed again with everything in it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace norvalex::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's full long path, ending with "\".
    const std::wstring& Path() const { return path_; }
    // The full path of `name`, relative to the folder.
    std::wstring Path(const std::wstring& name) const { return path_ + name; }
    std::u16string Path16() const { return {path_.begin(), path_.end()}; }

    // `name` relative to the folder; `attributes` are FILE_ATTRIBUTE_* bits.
    // A failure fails the test.
    void AddFile(const std::wstring& name, DWORD attributes = 0, std::string_view content = "x");
    void AddFolder(const std::wstring& name, DWORD attributes = 0);
    bool Exists(const std::wstring& name) const;
    // Names of the files and folders directly in the folder, sorted.
    std::vector<std::wstring> Names() const;

    // Removes the folder now (the destructor then has nothing to do).
    void Remove();

private:
    std::wstring path_;
};

}  // namespace norvalex::test
