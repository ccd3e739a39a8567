/*
 * Keeps only the names from FileSystem::List; a listing that fails gives an empty vector, which
 * looks the same as an empty folder.
 */
#include "file_system.h"

namespace norvalex {

std::vector<std::u16string> NamesIn(FileSystem& fs, const std::u16string& folder,
                                    ListingPace* pace) {
    std::vector<FsEntry> entries;
    std::vector<std::u16string> names;
    if (fs.List(folder, entries, pace)) {
        names.reserve(entries.size());
        for (FsEntry& entry : entries) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

}  // namespace norvalex
