// The system image list's small-icon index of each entry, as the shell reports
// it. Asking the shell about one path costs a lookup of that path (under Wine
// one that grows with the size of the folder), so entries whose icon follows
// from their kind share one query: files by extension, and plain folders all
// together. Files that carry their own icon (by a list of such types and by
// their type's registration), and folders that can (those with
// a desktop.ini, read-only or system folders, mounted volumes and junctions,
// shell junctions with a class id as extension), are asked for one by one.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace norvalex {

class ShellIconIndex {
public:
    // `fullPath` is the entry's path, `name` the part after the folder,
    // `fileAttributes` its FILE_ATTRIBUTE_* bits as the search returned them.
    int Lookup(const wchar_t* fullPath, const wchar_t* name, unsigned long fileAttributes);

    // Whether the entry can show an icon of its own, so that its kind does not
    // decide it, as far as its name and attributes tell (a folder's
    // desktop.ini is looked for by Lookup).
    static bool HasOwnIcon(std::wstring_view name, unsigned long fileAttributes);

private:
    std::unordered_map<std::wstring, int> byKind_;
    std::wstring key_;
};

// One query for one path, the way the shell reports it for the entry itself.
int QueryShellIconIndex(const wchar_t* fullPath);

}  // namespace norvalex
