// A three-level tree of real files and folders whose names carry the
// garbled forms that the rules' Big5 extension repair mends, for the batch,
// the undo, the kill and the fault tests on whole trees: its rows for the two
// lists (each with its folder, as the scan of sub-folders lists them) and
// the census of the whole tree.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vector_file_list.h"

namespace norvalex::test {

struct TreeEntry {
    // The entry's folder relative to the tree's root, by the old names of
    // its folders: empty for the root itself.
    std::wstring folder;
    std::wstring oldName;
    // What the rules' Big5 extension repair makes of `oldName`.
    std::wstring newName;
    bool isFolder = false;
    std::string contents;  // files only
};

// The root holds four folders, each three, each of those two (40 folders
// in three levels); `files` files are dealt to the root and the folders in
// turn. Most names are garbled (their repair renames them; the same new
// name comes back in every folder), some are plain and keep their names.
// In depth-first order: each folder followed by what it holds.
std::vector<TreeEntry> MakeBig5Tree(int files);

// Creates the entries under their old names below `root` (ending with "\").
bool CreateTree(const std::wstring& root, const std::vector<TreeEntry>& entries);

// Every file of the tree by its path relative to the root, with its
// contents, as FilesBelow lists it: under the old names of all entries, or
// under the new names of all.
std::map<std::wstring, std::string> TreeFiles(const std::vector<TreeEntry>& entries, bool renamed);

// The rows of the current-names and the preview lists, in entry order.
void FillTreeLists(const std::vector<TreeEntry>& entries, VectorFileList& current,
                   VectorFileList& preview);

// Folders named by twenty hexadecimal digits anywhere below `root`, by their
// paths relative to it: what the batch and the undo must not leave behind.
std::vector<std::wstring> TempFoldersBelow(const std::wstring& root);

// The contents of the files, sorted.
std::vector<std::string> TreeContents(const std::vector<TreeEntry>& entries);

}  // namespace norvalex::test
