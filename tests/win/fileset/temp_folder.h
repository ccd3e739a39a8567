// A fresh folder under the temporary path, filled with real files and folders
// with chosen attributes, removed again with everything in it.
#pragma once

#include <windows.h>

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's full path, ending with "\".
    const std::wstring& Path() const { return path_; }
    std::u16string Path16() const { return {path_.begin(), path_.end()}; }

    // `name` relative to the folder; `attributes` are FILE_ATTRIBUTE_* bits.
    void AddFile(const std::wstring& name, DWORD attributes = 0);
    void AddFolder(const std::wstring& name, DWORD attributes = 0);
    bool Exists(const std::wstring& name) const;

    // Removes the folder now (the destructor then has nothing to do).
    void Remove();

private:
    std::wstring path_;
};
