// The temporary subfolder: its name is drawn from the unseeded C runtime
// generator, and only a successful creation proves it new.
#include "unique_subfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rename_test_files.h"
#include "wide_path.h"

namespace norvalex {
namespace {

using test::ListNames;
using test::TempFolder;

// The names the C runtime's generator gives after srand(seed), pinned as
// literals: each takes ten draws, two summed per group of four hex digits.
// A fresh program has not seeded the generator, which is seed 1.
constexpr wchar_t kUnseededFirst[] = L"484C8042884D9F84C8E2";
constexpr wchar_t kSeed42First[] = L"023FBB3571223D2C44AA";
constexpr wchar_t kSeed7First[] = L"444B56EF5615A3DABBC7";
constexpr wchar_t kSeed7Second[] = L"81CBA75B47515EBC7A5C";

TEST(CreateUniqueSubfolder, UnseededRunsDrawTheSameFirstName) {
    // Whatever other tests drew before, the generator starts as a fresh program's.
    std::srand(1);
    TempFolder base;
    std::u16string name;
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(base.Path()), name));
    EXPECT_EQ(ToWide(name), kUnseededFirst);
    EXPECT_EQ(ListNames(base.Path()), std::vector<std::wstring>{kUnseededFirst});
}

TEST(CreateUniqueSubfolder, AddsTheMissingBackslash) {
    TempFolder base;
    std::wstring withoutBackslash = base.Path();
    withoutBackslash.pop_back();
    std::srand(42);
    std::u16string name = u"unchanged";
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(withoutBackslash), name));
    EXPECT_EQ(ToWide(name), kSeed42First);
    EXPECT_EQ(ListNames(base.Path()), std::vector<std::wstring>{kSeed42First});
    EXPECT_TRUE(GetFileAttributesW((base.Path() + kSeed42First).c_str()) &
                FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateUniqueSubfolder, AnExistingNameIsSkipped) {
    TempFolder base;
    ASSERT_TRUE(CreateDirectoryW((base.Path() + kSeed7First).c_str(), nullptr));
    std::srand(7);
    std::u16string name;
    ASSERT_TRUE(CreateUniqueSubfolder(FromWide(base.Path()), name));
    EXPECT_EQ(ToWide(name), kSeed7Second);
    EXPECT_EQ(ListNames(base.Path()), (std::vector<std::wstring>{kSeed7First, kSeed7Second}));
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
