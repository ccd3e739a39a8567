// Names as the file system compares them, and the hash the preview's marks
// find them by: names taken for the same must hash alike, whatever their
// length and wherever their letters stand.
#include "file_system_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "char_class.h"

namespace norvalex {
namespace {

TEST(SameFileSystemName, FoldsLetterCaseUnitForUnit) {
    EXPECT_TRUE(SameFileSystemName(u"ABC.txt", u"abc.TXT"));
    EXPECT_FALSE(SameFileSystemName(u"abc", u"abcd"));
    EXPECT_FALSE(SameFileSystemName(u"a-b", u"a_b"));
    EXPECT_TRUE(SameFileSystemName(u"\u00FC", u"\u00DC"));
}

// Each unit next to a unit the file system takes for the same letter, when
// there is one: ASCII letters, the letters around them ('@' '[' '`' '{'),
// accented and full-width letters, and non-ASCII units that fold into ASCII.
std::vector<std::u16string> Twins() {
    std::vector<std::u16string> twins;
    for (char16_t unit : std::u16string_view(
             u"aAzZmM@[`{09._ \u00E9\u00C9\u00FF\uFF41\uFF21\u0131\u017F\u212A\u6F22")) {
        std::u16string pair(1, unit);
        for (char16_t other : std::u16string_view(u"aAzZmMiIsSkK\u00E9\u00C9\u0178\uFF41\uFF21")) {
            if (other != unit && FileSystemUpperCase(other) == FileSystemUpperCase(unit)) {
                pair += other;
            }
        }
        twins.push_back(pair);
    }
    return twins;
}

TEST(FileSystemNameHash, NamesTakenForTheSameHashAlike) {
    const std::vector<std::u16string> twins = Twins();
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (const std::u16string& pair : twins) {
                // A name of ASCII letters, with the unit under test at `place`.
                std::u16string name;
                for (std::size_t i = 0; i < length; ++i)
                    name += static_cast<char16_t>(u'b' + i % 20);
                name[place] = pair[0];
                const std::uint64_t hash = FileSystemNameHash(name);
                for (std::size_t twin = 1; twin < pair.size(); ++twin) {
                    std::u16string other = name;
                    other[place] = pair[twin];
                    ASSERT_TRUE(SameFileSystemName(name, other));
                    ASSERT_EQ(FileSystemNameHash(other), hash) << length << " " << place;
                }
                std::u16string upper;
                for (char16_t unit : name) upper += FileSystemUpperCase(unit);
                ASSERT_EQ(FileSystemNameHash(upper), hash) << length << " " << place;
            }
        }
    }
}

TEST(FileSystemNameHash, TellsNearNamesApart) {
    // Not a promise of the hash, but names one unit or one length apart
    // hashing alike would make the marks compare names all the time.
    const std::vector<std::u16string> names = {
        u"a",        u"b",        u"ab",        u"ba",     std::u16string(u"a\0", 2),
        u"abcdefgh", u"abcdefgi", u"abcdefghi", u"\u00E9", u"\u6F22"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(FileSystemNameHash(names[i]), FileSystemNameHash(names[j])) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace norvalex
