/*
 * Draws a random name of twenty hexadecimal digits and creates a folder of that name under a base
 * path, with up to kSubfolderAttempts tries, and reports the name that was created.
 */
#include <windows.h>

#include <cstdlib>
#include <cwchar>

#include "file_ops.h"
#include "unique_subfolder.h"
#include "wide_path.h"

namespace norvalex {

std::u16string DrawSubfolderName() {
    // Five numbers, each the sum of two rand() values, each printed as four or more hex digits;
    // the buffer has room for twenty digits and the terminator.
    unsigned numbers[5];
    for (unsigned& number : numbers) {
        number = static_cast<unsigned>(std::rand());
        number += static_cast<unsigned>(std::rand());
    }
    wchar_t digits[21];
    std::swprintf(digits, std::size(digits), L"%04X%04X%04X%04X%04X", numbers[0], numbers[1],
                  numbers[2], numbers[3], numbers[4]);
    return FromWide(digits);
}

bool CreateUniqueSubfolder(const std::u16string& base, std::u16string& name) {
    std::u16string path = base;
    // A separator is added only when the base does not already end with one.
    if (path.empty() || path.back() != u'\\') {
        path += u'\\';
    }
    const std::size_t baseLength = path.size();
    for (int attempt = 0; attempt < kSubfolderAttempts; ++attempt) {
        const std::u16string digits = DrawSubfolderName();
        // Each try cuts the path back to the base, so the digits of a failed draw are dropped. A
        // try fails without MakeFolder being called when FileFault reports a fault for
        // CreateFolder. `name` is written only on success.
        path.resize(baseLength);
        path += digits;
        if (!FileFault(FileOp::CreateFolder) && MakeFolder(path)) {
            name = digits;
            return true;
        }
    }
    return false;
}

}  // namespace norvalex
