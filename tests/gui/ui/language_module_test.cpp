// LoadText with and without a language module: the module's text first, the
// program's own text for ids the module lacks or holds empty, and the
// module's loading and release by language id.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "language.h"
#include "temp_folder.h"
#include "test_program_folder.h"

namespace {

using norvalex::CurrentLanguage;
using norvalex::kLanguages;
using norvalex::LanguageModule;
using norvalex::LoadLanguageModule;
using norvalex::LoadText;
using norvalex::test::TempFolder;
using norvalex::test::TestProgramFolder;

// A program folder of its own with lang\zh_CN.dll (the test module) and
// lang\zh_TW.dll (a file that is not a library).
class LanguageModules : public ::testing::Test {
protected:
    // zh_TW.dll holds plain text rather than a library, so loading language 1028 must fail, while
    // zh_CN.dll is a real module copied from the test program's folder.
    void SetUp() override {
        folder_.AddFolder(L"lang");
        ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"ui_test_language.dll").c_str(),
                              (programDir_ + L"lang\\zh_CN.dll").c_str(), FALSE));
        folder_.AddFile(L"lang\\zh_TW.dll", 0, "not a library");
    }
    void TearDown() override {
        // The module is released before its file goes.
        LoadLanguageModule(1033, programDir_);
        folder_.Remove();
    }

    TempFolder folder_;
    // Declared after folder_, so it is initialised from a folder that already exists; swapping the
    // two members would read an unbuilt folder.
    const std::wstring programDir_ = folder_.Path();
};

TEST(LanguageTable, HasTheThreeLanguagesInOrder) {
    // Row order matters: CurrentLanguage returns an index into this table, which the tests below
    // compare with 0, 1 and 2.
    ASSERT_EQ(kLanguages.size(), 3u);
    EXPECT_EQ(kLanguages[0].langId, 1033);
    EXPECT_TRUE(kLanguages[0].builtIn);
    EXPECT_STREQ(kLanguages[0].locale, L"en_US");
    EXPECT_EQ(kLanguages[0].codePage, 1252u);
    EXPECT_STREQ(kLanguages[0].charset, "windows-1252");
    EXPECT_STREQ(kLanguages[0].displayName, L"English");
    EXPECT_EQ(kLanguages[1].langId, 2052);
    EXPECT_FALSE(kLanguages[1].builtIn);
    EXPECT_STREQ(kLanguages[1].locale, L"zh_CN");
    EXPECT_EQ(kLanguages[1].codePage, 936u);
    EXPECT_STREQ(kLanguages[1].charset, "gb2312");
    EXPECT_STREQ(kLanguages[1].displayName, L"简体中文");
    EXPECT_EQ(kLanguages[2].langId, 1028);
    EXPECT_FALSE(kLanguages[2].builtIn);
    EXPECT_STREQ(kLanguages[2].locale, L"zh_TW");
    EXPECT_EQ(kLanguages[2].codePage, 950u);
    EXPECT_STREQ(kLanguages[2].charset, "big5");
    EXPECT_STREQ(kLanguages[2].displayName, L"正體中文");
    // The path is the program folder, then lang\, then the row's locale with .dll.
    EXPECT_EQ(norvalex::LanguageModulePath(L"C:\\Tools\\", kLanguages[2]),
              L"C:\\Tools\\lang\\zh_TW.dll");
}

TEST_F(LanguageModules, StartWithTheProgramsOwnTexts) {
    EXPECT_EQ(LanguageModule(), nullptr);
    // Row 0, English, with no module loaded, so texts come from the program itself.
    EXPECT_EQ(CurrentLanguage(), 0u);
    EXPECT_EQ(LoadText(102), L"Norvalex");
}

TEST_F(LanguageModules, ModuleTextsComeFirstAndFallBackStringByString) {
    LoadLanguageModule(2052, programDir_);
    ASSERT_NE(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 1u);
    EXPECT_EQ(LoadText(102), L"诺瓦莱克斯");
    EXPECT_EQ(LoadText(500), L"目录");
    EXPECT_EQ(LoadText(103), L"&Help");             // empty in the module
    EXPECT_EQ(LoadText(104), L"&Documention\tF1");  // missing in the module
    EXPECT_EQ(LoadText(9999), L"");                 // nowhere
}

TEST_F(LanguageModules, OnlyTheLow16BitsOfTheIdAreCompared) {
    // The bits above the low 16 are ignored, so this selects row 1 just as 2052 does.
    LoadLanguageModule(0x10000 | 2052, programDir_);
    EXPECT_NE(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 1u);
}

TEST_F(LanguageModules, EnglishReleasesTheModule) {
    LoadLanguageModule(2052, programDir_);
    LoadLanguageModule(1033, programDir_);
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 0u);
    EXPECT_EQ(LoadText(102), L"Norvalex");
}

TEST_F(LanguageModules, UnknownLanguageKeepsTheRowButLoadsNothing) {
    LoadLanguageModule(2052, programDir_);
    // 1041 is not in the table: the module is released, but the current row stays at 1 and texts
    // fall back to the program's own.
    LoadLanguageModule(1041, programDir_);
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 1u);
    EXPECT_EQ(LoadText(500), L"Directory");
}

TEST_F(LanguageModules, UnloadableOrMissingModuleLeavesNone) {
    LoadLanguageModule(1028, programDir_);  // not a library
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 2u);
    EXPECT_EQ(LoadText(500), L"Directory");
    // With the folder missing, no module is loaded, yet the current row still moves to 1.
    LoadLanguageModule(2052, programDir_ + L"missing\\");
    EXPECT_EQ(LanguageModule(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 1u);
}

}  // namespace
