// The directory tree's path rules on their own.
#include "dir_tree_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace norvalex;

// Keeps only the low byte of each wide character. It is used only to label failures, and the paths
// in them are plain ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Traced through the cases: an empty last path or a lone "\\" counts as unset. A backslash is then
// appended to the first non-empty of system drive and home drive ("D:" becomes "D:\\"); failing
// both, the first drive is used as it stands, since it already ends in one. With nothing at all
// the result is "\\". Any other last path comes back unchanged, even when no drive is known.
TEST(DirTreePaths, DefaultStartFolderFollowsSystemDriveThenHomeDriveThenFirstDrive) {
    struct Case {
        std::wstring lastPath, systemDrive, homeDrive, firstDrive, expected;
    };
    const std::vector<Case> cases = {
        {L"", L"C:", L"D:", L"A:\\", L"C:\\"},
        {L"\\", L"C:", L"D:", L"A:\\", L"C:\\"},
        {L"", L"", L"D:", L"A:\\", L"D:\\"},
        {L"", L"", L"", L"A:\\", L"A:\\"},
        // No drive at all: nothing better than the empty choice.
        {L"", L"", L"", L"", L"\\"},
        // A folder already chosen (stored or from the command line) stays.
        {L"E:\\photos\\", L"C:", L"D:", L"A:\\", L"E:\\photos\\"},
        {L"E:\\gone\\", L"", L"", L"", L"E:\\gone\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultStartFolder(c.lastPath, c.systemDrive, c.homeDrive, c.firstDrive),
                  c.expected)
            << Narrow(c.lastPath) << "|" << Narrow(c.systemDrive) << "|" << Narrow(c.homeDrive);
    }
}

// Doubled, leading and trailing backslashes leave empty pieces, and these are not returned. So
// "C:\\a\\\\b\\" gives three parts, and backslashes alone give none. Spaces and digits inside a
// part are kept.
TEST(DirTreePaths, SplitPathPartsDropsEmptyParts) {
    using Parts = std::vector<std::wstring>;
    EXPECT_EQ(SplitPathParts(L"C:\\a\\\\b\\"), (Parts{L"C:", L"a", L"b"}));
    EXPECT_EQ(SplitPathParts(L"C:\\"), (Parts{L"C:"}));
    EXPECT_EQ(SplitPathParts(L"C:\\my photos\\2004"), (Parts{L"C:", L"my photos", L"2004"}));
    EXPECT_EQ(SplitPathParts(L"\\\\"), Parts{});
    EXPECT_EQ(SplitPathParts(L""), Parts{});
}

// Trailing backslashes are dropped first and the last part is replaced, so "C:\\2004\\" with "x"
// gives "C:\\x" without a final backslash. An empty result means refusal: no parent, a separator
// or colon in the name, "." or "..", a trailing space or dot, or a reserved device name.
TEST(DirTreePaths, RenamedFolderPathKeepsTheParentAndRefusesPathsAsNames) {
    struct Case {
        std::wstring folder, newName, expected;
    };
    const std::vector<Case> cases = {
        {L"C:\\photos\\2004\\", L"summer", L"C:\\photos\\summer"},
        {L"C:\\photos\\2004", L"summer", L"C:\\photos\\summer"},
        {L"C:\\photos\\2004\\\\", L"Summer 2004", L"C:\\photos\\Summer 2004"},
        {L"C:\\2004\\", L"x", L"C:\\x"},
        // No parent folder to rename in.
        {L"photos", L"x", L""},
        // A name that would move the folder elsewhere or name no folder.
        {L"C:\\photos\\2004\\", L"..\\2004", L""},
        {L"C:\\photos\\2004\\", L"a/b", L""},
        {L"C:\\photos\\2004\\", L"..", L""},
        {L"C:\\photos\\2004\\", L".", L""},
        {L"C:\\photos\\2004\\", L"", L""},
        {L"C:\\photos\\2004\\", L"sub\\x", L""},
        // Names the system would store differently, or not as a folder.
        {L"C:\\photos\\2004\\", L"summer ", L""},
        {L"C:\\photos\\2004\\", L"summer.", L""},
        {L"C:\\photos\\2004\\", L"aux", L""},
        {L"C:\\photos\\2004\\", L"a:b", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenamedFolderPath(c.folder, c.newName), c.expected)
            << Narrow(c.folder) << " -> " << Narrow(c.newName);
    }
}

// Letters beyond ASCII are folded too, as the accented pair shows. A string is never equal to a
// longer one it begins.
TEST(DirTreePaths, EqualIgnoringCaseFoldsLetters) {
    EXPECT_TRUE(EqualIgnoringCase(L"C:\\", L"c:\\"));
    EXPECT_TRUE(EqualIgnoringCase(L"Photos", L"pHOTOS"));
    EXPECT_TRUE(EqualIgnoringCase(L"\u00c9t\u00e9", L"\u00e9T\u00c9"));
    EXPECT_FALSE(EqualIgnoringCase(L"photos", L"photo"));
    EXPECT_FALSE(EqualIgnoringCase(L"photos", L"photos2"));
    EXPECT_FALSE(EqualIgnoringCase(L"a", L"b"));
}

}  // namespace
