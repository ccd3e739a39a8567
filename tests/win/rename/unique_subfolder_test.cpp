// The temporary subfolder: its name is drawn from the unseeded C runtime
// generator, and only a successful creation proves it new.
#include "unique_subfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "rename_test_files.h"
#include "wide_path.h"

namespace norvalex {
namespace {

using test::ListNames;
using test::TempFolder;

// The name the next try would draw from the generator.
std::wstring DrawName() {
    unsigned numbers[5];
    for (unsigned& number : numbers) {
        number = static_cast<unsigned>(std::rand());
        number += static_cast<unsigned>(std::rand());
    }
    wchar_t digits[21];
    std::swprintf(digits, 21, L"%04X%04X%04X%04X%04X", numbers[0], numbers[1], numbers[2],
                  numbers[3], numbers[4]);
    return digits;
}

TEST(CreateUniqueSubfolder, UnseededRunsDrawTheSameFirstName) {
    // A fresh program has not seeded rand: its first draw equals seed 1's.
    TempFolder base;
    std::u16string name;
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(base.Path()), name));
    std::srand(1);
    EXPECT_EQ(ToWide(name), DrawName());
    EXPECT_EQ(name.size(), 20u);
}

TEST(CreateUniqueSubfolder, AddsTheMissingBackslash) {
    TempFolder base;
    std::wstring withoutBackslash = base.Path();
    withoutBackslash.pop_back();
    std::srand(42);
    const std::wstring expected = DrawName();
    std::srand(42);
    std::u16string name = u"unchanged";
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(withoutBackslash), name));
    EXPECT_EQ(ToWide(name), expected);
    EXPECT_EQ(ListNames(base.Path()), std::vector<std::wstring>{expected});
    EXPECT_TRUE(GetFileAttributesW((base.Path() + expected).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateUniqueSubfolder, AnExistingNameIsSkipped) {
    TempFolder base;
    std::srand(7);
    const std::wstring taken = DrawName();
    const std::wstring next = DrawName();
    ASSERT_TRUE(CreateDirectoryW((base.Path() + taken).c_str(), nullptr));
    std::srand(7);
    std::u16string name;
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(base.Path()), name));
    EXPECT_EQ(ToWide(name), next);
    EXPECT_EQ(ListNames(base.Path()),
              (std::vector<std::wstring>{std::min(taken, next), std::max(taken, next)}));
}

TEST(CreateUniqueSubfolder, GivesUpAfterExactlyAThousandTries) {
    TempFolder base;
    const std::u16string missing = FromWide(base.Path()) + u"missing";
    std::srand(3);
    for (int value = 0; value < 1000 * 10; ++value) {
        std::rand();
    }
    const int afterThousandTries = std::rand();
    std::srand(3);
    std::u16string name = u"unchanged";
    EXPECT_FALSE(CreateUniqueSubfolder(missing, name));
    EXPECT_EQ(name, u"unchanged");
    EXPECT_EQ(std::rand(), afterThousandTries);
    EXPECT_TRUE(ListNames(base.Path()).empty());
}

}  // namespace
}  // namespace norvalex
