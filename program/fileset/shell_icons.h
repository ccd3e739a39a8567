// The system image list's small-icon index of each entry, as the shell reports
// it. Most files take their icon from their type alone, so one query per
// extension serves them all; folders and files that carry their own icon are
// asked for one by one.
#pragma once

#include <string>
#include <unordered_map>

namespace norvalex {

class ShellIconIndex {
public:
    // `fullPath` is the entry's path, `name` the part after the folder.
    int Lookup(const wchar_t* fullPath, const wchar_t* name, bool isFolder);

    // Whether files with this extension (no dot, any case) can show an icon of
    // their own, so that their type does not decide it.
    static bool HasOwnIcon(std::wstring_view extension);

private:
    std::unordered_map<std::wstring, int> byExtension_;
    std::wstring key_;
};

// One query for one path, the way the shell reports it for the entry itself.
int QueryShellIconIndex(const wchar_t* fullPath);

}  // namespace norvalex
