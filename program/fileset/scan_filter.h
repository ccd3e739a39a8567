// Which entries a directory scan leaves out, and the wildcard mask it searches with.
#pragma once

#include <cstdint>
#include <string>

#include "file_item.h"

namespace norvalex {

struct ScanFilter {
    // Kinds that are not listed: ATTR_FOLDER, ATTR_HIDDEN, ATTR_READONLY, ATTR_SYSTEM.
    std::uint16_t excluded = 0;
    // Appended to the folder path exactly as stored; an empty mask lists nothing.
    std::u16string Mask = u"*.*";
    // Every entry below the folder is listed, not only the folder's own.
    bool subFolders = false;

    bool Excludes(std::uint16_t kind) const { return (excluded & kind) != 0; }
    void SetExcluded(std::uint16_t kind, bool exclude) {
        excluded = static_cast<std::uint16_t>(exclude ? (excluded | kind) : (excluded & ~kind));
    }
    // The menu commands flip one kind each.
    void Flip(std::uint16_t kind) { SetExcluded(kind, !Excludes(kind)); }
};

}  // namespace norvalex
