/*
 * Draws names of twenty hex digits from rand() and creates the first such subfolder under a base
 * path that the file system accepts, trying up to kSubfolderAttempts names.
 */
#include "unique_subfolder.h"

#include <cstdlib>

#include "file_system.h"

namespace norvalex {

std::u16string DrawSubfolderName() {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string name;
    for (int number = 0; number < 5; ++number) {
        unsigned value = static_cast<unsigned>(std::rand());
        value += static_cast<unsigned>(std::rand());
        // Four digits of each number, as "%04X" prints the sums that fit.
        for (int shift = 12; shift >= 0; shift -= 4) {
            name += kDigits[(value >> shift) & 0xF];
        }
    }
    return name;
}

bool CreateUniqueSubfolder(FileSystem& fs, const std::u16string& base, std::u16string& name) {
    std::u16string path = base;
    if (path.empty() || path.back() != u'\\') {
        path += u'\\';
    }
    const std::size_t baseLength = path.size();
    for (int attempt = 0; attempt < kSubfolderAttempts; ++attempt) {
        const std::u16string digits = DrawSubfolderName();
        // Trims back to base plus backslash, so each try's digits replace the last try's.
        path.resize(baseLength);
        path += digits;
        // Only a successful creation proves the name new, so `name` is set just here.
        if (fs.MakeFolder(path)) {
            name = digits;
            return true;
        }
    }
    return false;
}

}  // namespace norvalex
