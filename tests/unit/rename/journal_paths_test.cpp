// What an undo accepts from a journal as its folder and as names in it.
#include "journal_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvalex {
namespace {

// A text and whether the check under test accepts it.
struct Case {
    std::u16string text;
    bool accepted;
};

TEST(JournalPaths, FolderMustBeAbsoluteAndEndWithABackslash) {
    const std::vector<Case> cases = {
        {u"C:\\", true},
        {u"c:\\Photos\\2020\\", true},
        {u"\\\\server\\share\\", true},
        {u"\\\\server\\share\\dir\\", true},
        {u"", false},
        {u"C:\\A", false},
        {u"C:", false},
        {u"C:A\\", false},
        {u"\\A\\", false},
        {u"A\\", false},
        {u"1:\\", false},
        {u"C:\\a:b\\", false},
        {u"C:/A/", false},
        {u"\\\\?\\C:\\", false},
        {u"\\\\.\\C:\\", false},
        {u"\\\\server\\", false},
        {u"\\\\\\share\\", false},
    };
    for (const Case& c : cases) {
        // The message narrows each unit to a char, readable only for ASCII text.
        EXPECT_EQ(IsJournalFolder(c.text), c.accepted) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(JournalPaths, ChosenFoldersComeInThePlainFormTheUndoAccepts) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"C:\\Photos\\", u"C:\\Photos\\"},
        {u"C:\\Photos", u"C:\\Photos\\"},
        {u"C:/Photos/2020/", u"C:\\Photos\\2020\\"},
        {u"\\\\?\\C:\\Photos\\", u"C:\\Photos\\"},
        {u"\\\\.\\D:\\", u"D:\\"},
        {u"\\\\?\\UNC\\server\\share\\x", u"\\\\server\\share\\x\\"},
        {u"//server/share/", u"\\\\server\\share\\"},
        {u"C:\\\\a\\\\b", u"C:\\a\\b\\"},
        {u"", u""},
    };
    for (const auto& [path, normal] : cases) {
        EXPECT_EQ(NormalFolderPath(path), normal) << std::string(path.begin(), path.end());
        // Every non-empty result must pass IsUndoableFolder.
        EXPECT_TRUE(normal.empty() || IsUndoableFolder(normal));
    }
    // The journal holds a folder of at most 32,767 units, the longest path
    // the system takes.
    std::u16string longest = u"C:\\";
    while (longest.size() + 201 < 32767) {
        longest += std::u16string(200, u'x') + u"\\";
    }
    longest += std::u16string(32767 - longest.size() - 1, u'y') + u"\\";
    EXPECT_EQ(longest.size(), 32767u);
    EXPECT_TRUE(IsUndoableFolder(longest));
    // A single 256-unit folder component is accepted, though a 256-unit name is refused in
    // NamesStayInsideTheFolder.
    EXPECT_TRUE(IsUndoableFolder(u"C:\\" + std::u16string(256, u'x') + u"\\"));
    // Dropping "C:" and prefixing "C:\z" gives 4 + 32,765 = 32,769 units, two over the limit.
    EXPECT_FALSE(IsUndoableFolder(u"C:\\z" + longest.substr(2)));
    // A forward-slash form is refused here, though NormalFolderPath takes it as input.
    EXPECT_FALSE(IsUndoableFolder(u"C:/x/"));
}

// A name is one component, or one twenty-hex-digit subfolder in either case followed by one
// component. Nineteen digits, a G, deeper paths, roots, drives, streams and slashes are refused.
// 256 units alone fail, while 255 after the subfolder pass, so the length limit holds per
// component.
TEST(JournalPaths, NamesStayInsideTheFolder) {
    const std::vector<Case> cases = {
        {u"a.txt", true},
        {u".hidden", true},
        {u"a..b", true},
        {u"\u6F22\u5B57", true},
        {u"0123456789ABCDEF0123\\a.txt", true},
        {u"0123456789abcdef0123\\a.txt", true},
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"...", false},
        {u".. ", false},
        {u" ", false},
        {u"..\\a.txt", false},
        {u"0123456789ABCDEF0123\\..", false},
        {u"0123456789ABCDEF0123\\", false},
        {u"0123456789ABCDEF0123\\x\\a.txt", false},
        {u"sub\\a.txt", false},
        {u"0123456789ABCDEF012\\a.txt", false},
        {u"0123456789ABCDEF012G\\a.txt", false},
        {u"\\a.txt", false},
        {u"\\\\server\\share\\a.txt", false},
        {u"C:\\Windows\\a.txt", false},
        {u"C:a.txt", false},
        {u"a.txt:stream", false},
        {u"../a.txt", false},
        {u"a/b", false},
        // What the system would store under another name, or not as a file.
        {u"b.", false},
        {u"summer ", false},
        {u"0123456789ABCDEF0123\\b.", false},
        {u"CON.txt", false},
        {u"0123456789ABCDEF0123\\nul", false},
        {u"a*b.txt", false},
        {u"a\tb.txt", false},
        {std::u16string(256, u'a'), false},
        {u"0123456789ABCDEF0123\\" + std::u16string(255, u'a'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeJournalName(c.text), c.accepted)
            << std::string(c.text.begin(), c.text.end());
    }
}

// A journal's subfolder is a relative path of components, empty meaning the journal's own folder.
// Each component follows the name rules, so reserved names, trailing dots or spaces, streams and
// 256-unit components are refused, as are leading, trailing or doubled backslashes. Unlike names,
// any depth and a twenty-digit component are accepted.
TEST(JournalPaths, SubFoldersOfAJournalStayInsideTheFolder) {
    const std::vector<Case> cases = {
        {u"", true},
        {u"a", true},
        {u"2019\\trip", true},
        {u"0123456789ABCDEF0123\\b", true},  // a user's folder may be called so
        {u"\u6F22\\\u5B57 x", true},
        {std::u16string(255, u'a') + u"\\" + std::u16string(255, u'b'), true},
        {u".", false},
        {u"..", false},
        {u"a\\..", false},
        {u"a\\.\\b", false},
        {u"\\a", false},
        {u"a\\", false},
        {u"a\\\\b", false},
        {u"C:", false},
        {u"C:\\a", false},
        {u"a:stream", false},
        {u"a/b", false},
        {u"a \\b", false},
        {u"a.\\b", false},
        {u"CON\\b", false},
        {std::u16string(256, u'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeJournalFolder(c.text), c.accepted)
            << std::string(c.text.begin(), c.text.end());
    }
}

}  // namespace
}  // namespace norvalex
