#include "scan_directory.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "folder_identity.h"
#include "long_path.h"
#include "shell_icons.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace norvalex {
namespace {

std::uint16_t EntryAttributes(DWORD fileAttributes) {
    std::uint16_t attributes = 0;
    if (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) attributes |= ATTR_FOLDER;
    if (fileAttributes & FILE_ATTRIBUTE_HIDDEN) attributes |= ATTR_HIDDEN;
    if (fileAttributes & FILE_ATTRIBUTE_READONLY) attributes |= ATTR_READONLY;
    if (fileAttributes & FILE_ATTRIBUTE_SYSTEM) attributes |= ATTR_SYSTEM;
    return attributes;
}

FileTimeTicks Ticks(const FILETIME& time) {
    return static_cast<FileTimeTicks>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 |
                                      time.dwLowDateTime);
}

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// A folder to look into: a real one, not a junction or a symbolic link,
// whose targets may lie anywhere (outside the tree, or above it).
bool IsPlainFolder(DWORD fileAttributes) {
    return (fileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(fileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Masks that every name matches: one search both lists and finds the
// sub-folders.
bool MatchesEverything(std::u16string_view mask) { return mask == u"*" || mask == u"*.*"; }

// One folder being listed: where it is on disk and relative to the folder
// the scan started in.
struct Place {
    std::wstring path;      // full path, ending with "\"
    std::u16string folder;  // relative, "" for the starting folder
};

class Scanner {
public:
    Scanner(std::u16string_view mask, std::uint16_t excluded, ListingPace* pace)
        : mask_(mask), excluded_(excluded), pace_(pace) {}

    // The entries listed so far, in the order found.
    std::vector<std::unique_ptr<CFileItem>>& Found() { return found_; }

    // Lists the entries of `place`; with `subFolders`, notes the plain
    // sub-folders found in it (matched by the mask or not) in `found`.
    void List(const Place& place, std::vector<std::wstring>* found) {
        std::wstring pattern = place.path;
        pattern.append(reinterpret_cast<const wchar_t*>(mask_.data()), mask_.size());
        const bool oneSearch = found != nullptr && MatchesEverything(mask_);
        Search(pattern, FindExSearchNameMatch, [&](const WIN32_FIND_DATAW& entry) {
            if (oneSearch && IsPlainFolder(entry.dwFileAttributes))
                found->push_back(entry.cFileName);
            Append(place, entry);
        });
        if (found == nullptr || oneSearch) return;
        // Folders are looked into whether the mask lists them or not.
        Search(place.path + L"*", FindExSearchLimitToDirectories,
               [&](const WIN32_FIND_DATAW& entry) {
                   if (IsPlainFolder(entry.dwFileAttributes)) found->push_back(entry.cFileName);
               });
    }

private:
    template <typename OnEntry>
    static void Search(const std::wstring& pattern, FINDEX_SEARCH_OPS kind, OnEntry onEntry) {
        WIN32_FIND_DATAW found;
        const std::wstring searched = LongPathForm(pattern);
        HANDLE search = FindFirstFileExW(searched.c_str(), FindExInfoBasic, &found, kind, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            if (IsDotEntry(found.cFileName)) continue;
            // Limiting to folders is only a hint to the system.
            if (kind == FindExSearchLimitToDirectories &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                continue;
            }
            onEntry(found);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }

    void Append(const Place& place, const WIN32_FIND_DATAW& found) {
        if (pace_ != nullptr) pace_->Between();
        const std::uint16_t attributes = EntryAttributes(found.dwFileAttributes);
        if (attributes & excluded_) return;
        fullPath_.assign(place.path);
        fullPath_ += found.cFileName;
        const int icon = icons_.Lookup(fullPath_.c_str(), found.cFileName, found.dwFileAttributes);
        auto item = std::make_unique<CFileItem>(
            std::u16string(reinterpret_cast<const char16_t*>(found.cFileName)), attributes, icon);
        item->folder = place.folder;
        // The dates come with the search: no call per file.
        item->size = static_cast<std::uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
        item->modified = Ticks(found.ftLastWriteTime);
        item->created = Ticks(found.ftCreationTime);
        found_.push_back(std::move(item));
    }

    std::vector<std::unique_ptr<CFileItem>> found_;
    std::u16string_view mask_;
    std::uint16_t excluded_;
    ListingPace* pace_;
    ShellIconIndex icons_;
    std::wstring fullPath_;
};

// Every folder below `root`, depth first; each is listed once, and a folder
// whose identity cannot be read is not looked into (nothing could tell that
// it does not lead back).
void ListTree(const std::wstring& root, Scanner& scanner) {
    std::set<FolderIdentity> visited;
    // Every folder looked into is on the starting folder's volume: the scan
    // enters no junction or link, the only ways to another volume.
    const auto rootIdentity = IdentityOfFolder(root);
    if (rootIdentity) visited.insert(*rootIdentity);
    const DWORD volume = rootIdentity ? std::get<0>(*rootIdentity) : 0;
    // A stack rather than recursion: paths of 32,767 units nest thousands deep.
    std::vector<Place> waiting{{root, u""}};
    std::vector<std::wstring> found;
    while (!waiting.empty()) {
        const Place place = std::move(waiting.back());
        waiting.pop_back();
        found.clear();
        scanner.List(place, &found);
        // Pushed in reverse, so that the folders are listed in the order found.
        for (auto name = found.rbegin(); name != found.rend(); ++name) {
            Place inner{place.path + *name + L"\\", place.folder};
            // Under Wine a link made on the host looks like a plain folder:
            // only its identity shows that it leads to a folder listed already.
            const auto identity = IdentityOnVolume(inner.path, volume);
            if (!identity || !visited.insert(*identity).second) continue;
            if (!inner.folder.empty()) inner.folder += u'\\';
            inner.folder.append(reinterpret_cast<const char16_t*>(name->data()), name->size());
            waiting.push_back(std::move(inner));
        }
    }
}

}  // namespace

void ScanDirectory(std::u16string_view folder, FileList& list, const ScanFilter* filter,
                   const OrderingOptions& ordering, ListingPace* pace) {
    const std::wstring folderPath(reinterpret_cast<const wchar_t*>(folder.data()), folder.size());
    if (GetFileAttributesW(LongPathForm(folderPath).c_str()) == INVALID_FILE_ATTRIBUTES) {
        list.Clear();
        return;
    }
    Scanner scanner(filter ? std::u16string_view(filter->Mask) : u"*.*",
                    filter ? filter->excluded : 0, pace);
    if (filter != nullptr && filter->subFolders) {
        ListTree(folderPath, scanner);
    } else {
        scanner.List({folderPath, u""}, nullptr);
    }
    // The list's rows change only now, at once.
    std::vector<std::unique_ptr<CFileItem>>& found = scanner.Found();
    list.Clear();
    list.Reserve(static_cast<int>(found.size()));
    for (std::unique_ptr<CFileItem>& item : found) list.Append(std::move(item));
    SortByStoredOrder(list, ordering);
}

}  // namespace norvalex
