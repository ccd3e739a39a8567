// Help > Documentation (and F1), Homepage and Contact the Author: what the
// shell is asked to open, seen through the shell seam.
#include "help_commands.h"

#include <string>
#include <vector>

#include "app_settings.h"
#include "language.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

// One open request captured by the shell hook.
struct Opened {
    HWND owner;
    std::wstring target;
    std::wstring directory;
};

class HelpCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Every shell open is recorded instead of performed; TearDown removes the hook before the
        // base teardown.
        SetShellOpenHook(
            [this](HWND owner, const std::wstring& target, const std::wstring& directory) {
                m_opened.push_back({owner, target, directory});
            });
    }
    void TearDown() override {
        SetShellOpenHook(nullptr);
        MainWindowTest::TearDown();
    }
    // The one target the command asked the shell for.
    std::wstring OpenedBy(UINT command) {
        m_opened.clear();
        Command(command);
        EXPECT_EQ(m_opened.size(), 1u);
        if (m_opened.empty()) {
            return {};
        }
        EXPECT_EQ(m_opened[0].owner, m_dialog.GetSafeHwnd());
        EXPECT_EQ(m_opened[0].directory, theSettings.ProgramDir);
        return m_opened[0].target;
    }

    std::vector<Opened> m_opened;
};

TEST_F(HelpCommands, DocumentationOpensThePageOfTheCurrentLanguage) {
    Open();
    const std::wstring dist = DistFolder();
    EXPECT_EQ(OpenedBy(ID_HELP_DOCUMENTATION), dist + L"doc\\en_US\\index.htm");
    EXPECT_EQ(OpenedBy(ID_HELP_F1), dist + L"doc\\en_US\\index.htm");
    Command(32793);
    EXPECT_EQ(OpenedBy(ID_HELP_DOCUMENTATION), dist + L"doc\\zh_CN\\index.htm");
    Command(32794);
    EXPECT_EQ(OpenedBy(ID_HELP_F1), dist + L"doc\\zh_TW\\index.htm");
}

TEST_F(HelpCommands, DocumentationFallsBackToTheEnglishPage) {
    test::TempFolder program;
    program.AddFolder(L"doc");
    program.AddFolder(L"doc\\en_us");
    program.AddFile(L"doc\\en_us\\index.htm");
    // The program folder has only the doc\en_us page, so the page for the language set next is
    // absent.
    theSettings.ProgramDir = program.Path();
    theSettings.Language = 1028;
    Open();
    EXPECT_EQ(OpenedBy(ID_HELP_DOCUMENTATION), program.Path() + L"doc\\en_us\\index.htm");
    // Once the language has its page, that one is taken.
    program.AddFolder(L"doc\\zh_TW");
    program.AddFile(L"doc\\zh_TW\\index.htm");
    // The lookup runs again on each command, so a page added after Open is found.
    EXPECT_EQ(OpenedBy(ID_HELP_DOCUMENTATION), program.Path() + L"doc\\zh_TW\\index.htm");
}

TEST_F(HelpCommands, WithoutAnyPageTheEnglishPathIsStillAskedFor) {
    test::TempFolder program;
    theSettings.ProgramDir = program.Path();
    theSettings.Language = 2052;  // no module there either: English texts
    Open();
    // Even with no doc folder at all, the English path is returned, spelled en_us.
    EXPECT_EQ(OpenedBy(ID_HELP_F1), program.Path() + L"doc\\en_us\\index.htm");
}

// A build given no address grays the item and opens nothing; a build given
// one offers it and opens exactly that.
TEST_F(HelpCommands, HomepageAndContactAreOfferedOnlyWithTheBuildsAddresses) {
    Open();
    HMENU help = Popup(3);
    InitPopup(help);
    // An empty target from the build means the item is not offered.
    struct Link {
        UINT command;
        std::wstring target;
    };
    for (const Link& link :
         {Link{ID_HELP_HOMEPAGE, HomePageAddress()}, Link{ID_HELP_CONTACT, ContactMailLink()}}) {
        SCOPED_TRACE(link.command);
        const bool offered = !link.target.empty();
        EXPECT_EQ(IsGrayed(help, link.command, FALSE), !offered);
        m_opened.clear();
        Command(link.command);
        if (offered) {
            // ASSERT stops before m_opened[0] is read when nothing was recorded.
            ASSERT_EQ(m_opened.size(), 1u);
            EXPECT_EQ(m_opened[0].target, link.target);
        } else {
            EXPECT_TRUE(m_opened.empty());
        }
    }
}

TEST(HelpLinks, AMailLinkIsMadeOnlyFromAnAddress) {
    // An empty address gives an empty link; otherwise "mailto:" is prefixed to the address.
    EXPECT_EQ(MailLink(L""), L"");
    EXPECT_EQ(MailLink(L"author@norvalex.test"), L"mailto:author@norvalex.test");
}

TEST(HelpPages, EveryLanguageOfTheTableHasItsPageInDist) {
    for (const auto& language : kLanguages) {
        const std::wstring own = DistFolder() + L"doc\\" + language.locale + L"\\index.htm";
        // Checks that DocumentationPath picks each language's own page in dist and that the file
        // exists there.
        EXPECT_EQ(DocumentationPath(DistFolder(), language.locale), own);
        EXPECT_NE(GetFileAttributesW(own.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

}  // namespace
}  // namespace shell_test
