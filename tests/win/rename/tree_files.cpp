/*
 * Describes, builds and checks the three-level tree used by the whole-tree tests. MakeBig5Tree
 * computes each entry's new name with the default rules and orders the entries depth-first.
 * CreateTree then makes them on disk in that order, and FillTreeLists turns the same entries into
 * the paired rows of the current and preview lists. TreeFiles and TreeContents derive the expected
 * census from the entries alone. TempFoldersBelow walks the real disk for leftover subfolders
 * named by twenty hexadecimal digits.
 */
#include "tree_files.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "file_bytes.h"
#include "folder_entries.h"
#include "preview_name.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

// Garbled: private-use units that the repair maps to U+7232 and U+3042.
const std::wstring kGarbled = L"\uE024\uF6F8";

std::wstring NewName(const std::wstring& oldName, bool isFolder) {
    const RuleSet rules;  // as a new user has them: the Big5 repair on
    // Each call starts from fresh numbering state, so no name's result depends on the names
    // computed before it.
    NumberingState numbering = StartNumbering(rules);
    return ToWide(ComputePreviewName(FromWide(oldName), isFolder, rules, numbering));
}

// `files` counts the files dealt to this place so far and gives each file its number within its
// folder.
struct Place {
    std::wstring folder;  // relative, empty for the root
    std::size_t entry;    // the folder's own entry, or SIZE_MAX for the root
    int files = 0;
};

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
    return folder.empty() ? name : folder + L"\\" + name;
}

bool IsSubfolderName(const std::wstring& name) {
    // Only exactly twenty digits from 0–9 or uppercase A–F match, so a folder named with lowercase
    // hex is not counted.
    return name.size() == 20 && name.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
}

void CollectTempFolders(const std::wstring& root, const std::wstring& relative,
                        std::vector<std::wstring>& found) {
    for (const FolderEntry& entry : ListEntries(root + relative)) {
        // Links are not followed. Matching folders are searched too, so a subfolder nested inside
        // another is found.
        if (entry.isFolder && !entry.isLink) {
            if (IsSubfolderName(entry.name)) {
                found.push_back(relative + entry.name);
            }
            CollectTempFolders(root, relative + entry.name + L"\\", found);
        }
    }
}

}  // namespace

std::vector<TreeEntry> MakeBig5Tree(int files) {
    // The folders first, breadth by breadth, then the files dealt to them.
    std::vector<TreeEntry> folders;
    std::vector<Place> places{{L"", SIZE_MAX}};
    const int fanOut[] = {4, 3, 2};
    // Indices into `places` of the folders at the current depth. There are 4 of them after depth
    // 0, 12 after depth 1 and 24 after depth 2.
    std::vector<std::size_t> level{0};
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<std::size_t> next;
        for (const std::size_t parent : level) {
            for (int k = 0; k < fanOut[depth]; ++k) {
                // One folder of each level keeps its name.
                const std::wstring name = (k == 1 ? L"plain " : kGarbled + L" ") +
                                          std::wstring(1, static_cast<wchar_t>(L'A' + depth)) +
                                          std::to_wstring(k);
                const std::wstring folder = places[parent].folder;
                folders.push_back({folder, name, NewName(name, true), true, {}});
                places.push_back({Joined(folder, name), folders.size() - 1});
                next.push_back(places.size() - 1);
            }
        }
        level = next;
    }
    std::vector<std::vector<TreeEntry>> filesOf(places.size());
    for (int i = 0; i < files; ++i) {
        // Files are dealt in turn over the 41 places (root first). For 500 files that gives 500 =
        // 41 × 12 + 8, so the first 8 places get 13 files each.
        Place& place = places[static_cast<std::size_t>(i) % places.size()];
        const int number = place.files++;
        // Every fifth file keeps its name; the others get the same names in
        // every folder.
        const std::wstring name =
            (number % 5 == 4 ? L"kept " : kGarbled + L" ") + std::to_wstring(number) + L".txt";
        filesOf[static_cast<std::size_t>(i) % places.size()].push_back(
            {place.folder, name, NewName(name, false), false,
             "file " + std::to_string(i) + " of the tree"});
    }
    // Depth-first: each folder, then its folders (each with what it holds),
    // then its files.
    std::vector<TreeEntry> entries;
    // Scans every place for the folders whose parent path equals this place's path, in breadth
    // order. Each child is followed at once by its own subtree, so a folder always precedes what
    // it holds.
    const auto walk = [&](const auto& self, std::size_t place) -> void {
        for (std::size_t child = 1; child < places.size(); ++child) {
            const TreeEntry& folder = folders[places[child].entry];
            if (folder.folder == places[place].folder) {
                entries.push_back(folder);
                self(self, child);
            }
        }
        for (const TreeEntry& file : filesOf[place]) {
            entries.push_back(file);
        }
    };
    walk(walk, 0);
    return entries;
}

bool CreateTree(const std::wstring& root, const std::vector<TreeEntry>& entries) {
    for (const TreeEntry& entry : entries) {
        // Relies on parents coming before their contents and stops at the first failure, which
        // leaves a partial tree.
        const std::wstring path = root + Joined(entry.folder, entry.oldName);
        const bool made = entry.isFolder ? CreateDirectoryW(path.c_str(), nullptr) != FALSE
                                         : WriteBytes(path, entry.contents);
        if (!made) {
            return false;
        }
    }
    return true;
}

std::map<std::wstring, std::string> TreeFiles(const std::vector<TreeEntry>& entries, bool renamed) {
    // Old folder path -> its path once every folder has its new name.
    std::map<std::wstring, std::wstring> folderPath{{L"", L""}};
    std::map<std::wstring, std::string> files;
    for (const TreeEntry& entry : entries) {
        const std::wstring parent = folderPath[entry.folder];
        const std::wstring path = Joined(parent, renamed ? entry.newName : entry.oldName);
        if (entry.isFolder) {
            // For example, {"", "a", "A2"} maps "a" to "A2" when renamed, so {"a", "x", "y"} lands
            // at "A2\\y".
            folderPath[Joined(entry.folder, entry.oldName)] = path;
        } else {
            files[path] = entry.contents;
        }
    }
    return files;
}

void FillTreeLists(const std::vector<TreeEntry>& entries, VectorFileList& current,
                   VectorFileList& preview) {
    current.Clear();
    preview.Clear();
    for (const TreeEntry& entry : entries) {
        const std::uint16_t attributes = entry.isFolder ? ATTR_FOLDER : 0;
        auto row = std::make_unique<CFileItem>(FromWide(entry.oldName), attributes, 0);
        auto next = std::make_unique<CFileItem>(FromWide(entry.newName), attributes, 0);
        // Both rows of a pair carry the folder under its old names, matching how the entries were
        // created.
        row->folder = next->folder = FromWide(entry.folder);
        current.Append(std::move(row));
        preview.Append(std::move(next));
    }
}

std::vector<std::wstring> TempFoldersBelow(const std::wstring& root) {
    std::vector<std::wstring> found;
    CollectTempFolders(root, L"", found);
    return found;
}

std::vector<std::string> TreeContents(const std::vector<TreeEntry>& entries) {
    std::vector<std::string> contents;
    for (const TreeEntry& entry : entries) {
        if (!entry.isFolder) {
            contents.push_back(entry.contents);
        }
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

}  // namespace norvalex::test
