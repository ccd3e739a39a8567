/*
 * Builds a batch of numbered files with old and new names, creates them, and checks a folder
 * afterwards. Contents are distinct per file, so TakeCensus maps each file found below the folder
 * back to its BatchFile by contents. It then checks where that file sits and how often it appears.
 * Finally it counts the folder's top-level subfolders that hold nothing.
 */
#include "batch_census.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "rename_test_files.h"

namespace norvalex::test {
namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The name of a temporary subfolder as the census accepts it: exactly 20 uppercase hexadecimal
// digits.
bool IsSubfolderName(const std::wstring& name) {
    return name.size() == 20 && name.find_first_not_of(L"0123456789ABCDEF") == std::wstring::npos;
}

// Zero-pads the number to at least three digits: ('f', 7) gives "f007".
std::wstring Numbered(wchar_t letter, int number) {
    wchar_t name[16];
    std::swprintf(name, std::size(name), L"%c%03d", letter, number);
    return name;
}

}  // namespace

// Traced: i = 4 becomes f005 and i = 5 becomes f004; f038 becomes f039, and f039 (i = 39) takes
// the fresh g039. With a count below 40, the chain's last file takes a name that no file of the
// batch holds.
std::vector<BatchFile> MakeBatchFiles(int count) {
    std::vector<BatchFile> files;
    for (int i = 0; i < count; ++i) {
        std::wstring newName = Numbered(L'g', i);
        if (i < 20) {
            newName = Numbered(L'f', i ^ 1);  // f000 <-> f001, ...
        } else if (i < 39) {
            newName = Numbered(L'f', i + 1);  // f020 -> f021 -> ... -> f039 -> g039
        }
        files.push_back({Numbered(L'f', i), newName, "contents of file " + std::to_string(i)});
    }
    return files;
}

std::vector<std::string> SortedContents(const std::vector<BatchFile>& files) {
    std::vector<std::string> contents;
    for (const BatchFile& file : files) {
        contents.push_back(file.contents);
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

// Stops at the first failed write and leaves any files already written in place.
bool CreateBatchFiles(const std::wstring& folder, const std::vector<BatchFile>& files) {
    for (const BatchFile& file : files) {
        if (!WriteBytes(folder + file.oldName, file.contents)) {
            return false;
        }
    }
    return true;
}

CensusResult TakeCensus(const std::wstring& folder, const std::vector<BatchFile>& files,
                        const std::function<bool(const std::wstring&)>& inSubfolder) {
    CensusResult result;
    std::map<std::string, const BatchFile*> byContents;
    for (const BatchFile& file : files) {
        byContents[file.contents] = &file;
    }
    std::map<std::string, int> seen;
    // allOld starts true and is cleared by any known file found off its old name and by any file
    // seen other than once. Unknown files are reported but leave it unchanged.
    result.allOld = true;
    for (const auto& [path, contents] : FilesBelow(folder)) {
        const auto file = byContents.find(contents);
        if (file == byContents.end()) {
            result.faults.push_back("unknown file " + Narrow(path));
            continue;
        }
        ++seen[contents];
        const BatchFile& expected = *file->second;
        const std::size_t separator = path.find(L'\\');
        // At the top level, a file must be under its old or new name. Inside a subfolder, it is
        // allowed only when a callback is given, the subfolder's name has the hexadecimal form,
        // the remainder is exactly the new name, and the callback accepts the path.
        const bool placed = separator == std::wstring::npos
                                ? path == expected.oldName || path == expected.newName
                                : inSubfolder && IsSubfolderName(path.substr(0, separator)) &&
                                      path.substr(separator + 1) == expected.newName &&
                                      inSubfolder(path);
        if (!placed) {
            result.faults.push_back(Narrow(expected.oldName) + " is at " + Narrow(path));
        }
        result.allOld = result.allOld && path == expected.oldName;
    }
    for (const BatchFile& file : files) {
        // operator[] yields 0 for contents never seen, so a missing file is reported as being
        // there 0 times.
        if (seen[file.contents] != 1) {
            result.faults.push_back(Narrow(file.oldName) + " is there " +
                                    std::to_string(seen[file.contents]) + " times");
            result.allOld = false;
        }
    }
    // Only the folder's direct entries are checked; a subfolder counts as empty when listing it
    // returns no names.
    for (const std::wstring& name : ListNames(folder)) {
        const bool isFolder =
            (GetFileAttributesW((folder + name).c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && ListNames(folder + name + L"\\").empty()) {
            ++result.emptyFolders;
        }
    }
    return result;
}

}  // namespace norvalex::test
