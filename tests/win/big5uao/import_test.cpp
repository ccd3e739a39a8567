// A program that imports Big5UnicodeToUnicode the way Norvalex does: through
// vantoul_import, bound at load time by ordinal 1 (check_pe_exports.sh checks
// the import entry itself).
#include <gtest/gtest.h>

#include <string>

#include "vantoul.h"

namespace {

TEST(VantoulImport, RepairsThroughTheImportedFunction) {
    char16_t text[] = {0xF6F7, 0xF6F8, 0x00A2, 0xF900, 0x4E00, 0};
    EXPECT_EQ(Big5UnicodeToUnicode(text), text + 5);
    EXPECT_EQ(std::u16string(text), (std::u16string{0x3041, 0x3042, 0xFFE0, 0x8C48, 0x4E00}));
}

}  // namespace
