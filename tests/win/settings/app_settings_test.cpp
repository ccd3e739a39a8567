/*
 * Tests CAppSettings against real UTF-16 settings files in a fresh folder: a test writes a file,
 * points the object at it with SetFile, calls Load, checks the parsed fields, and often calls Save
 * and reads the file back line by line. Load clamps or defaults bad values, ignores keys outside
 * its sections and backs up a file without the UTF-16 mark, while Save rewrites its keys in place
 * and keeps lines it does not own. The default language comes from the function given to
 * SetLanguageSource, here a fake that reads a shared global. Because the destructor saves, extra
 * objects clear their file with SetFile(L"") unless the test wants that save.
 */
#include "app_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "settings_test_files.h"
#include "temp_folder.h"

namespace norvalex {
namespace {

using test::FileExists;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using testing::KeyLine;
using testing::Lines;
using testing::ReadUnicodeText;
using testing::WriteUnicodeText;

// Read through FakeUserLanguage by any object given it as its language source; DefaultLanguageRule
// changes it and sets it back to 1033, which the default file's Language=1033 line relies on.
LANGID g_userLanguage = 1033;
LANGID WINAPI FakeUserLanguage() { return g_userLanguage; }

// A settings object on a real file in a fresh folder, with a known user language.
class AppSettingsTest : public ::testing::Test {
protected:
    // The backup name is built on this path: an unmarked file is copied to Norvalex.ini.UTF8.bak
    // beside it.
    std::wstring IniPath() const { return folder_.Path(L"Norvalex.ini"); }

    // Writes `body` (with the mark) as the settings file, then SetFile and Load.
    void LoadFrom(const std::wstring& body) {
        // WriteUnicodeText puts the mark before body, so Load reads the text instead of backing it
        // up; LoadFrom(L"") therefore gives a file holding only the mark.
        WriteUnicodeText(IniPath(), body);
        LoadExisting();
    }
    // The language source is set before Load because Load picks the default language when the file
    // has no Language key; calling this again reloads the same object, which the Filter and
    // SubFolders tests use.
    void LoadExisting() {
        settings_.SetLanguageSource(&FakeUserLanguage);
        settings_.SetFile(IniPath());
        settings_.Load();
    }

    // Members are destroyed in reverse order, so settings_ dies first and its destructor's save
    // lands while the folder still exists.
    TempFolder folder_;
    CAppSettings settings_;
};

// The file a first Save writes when every key has its default.
const std::vector<std::wstring> kDefaultFileLines = {
    L"[Norvalex]",
    L"Version=0",
    L"rcMainWindow=00000000000000000000000000000000",
    L"Maximize=0",
    L"Confirm=1",
    L"ConfirmUndo=1",
    L"AutoDeleteThumbsDB=0",
    L"Language=1033",
    L"[FileWnd]",
    L"LastPath=",
    L"SmartSort=1",
    L"LeftSpiltterPos=30",
    L"RightSpiltterPos=65",
    L"ExtColumnWidth=",
    L"ExtColumnOrder=",
    L"ExtSortColumn=0",
    L"ExtSortAsc=1",
    L"ExtColumnsShown=0",
    L"ExtAutoScroll=1",
    L"PreColumnWidth=",
    L"PreColumnOrder=",
    L"[ControlPanel]",
    L"FilenameMode=1013",
    L"FilenameInput=",
    L"ExtensionMode=1023",
    L"ExtensionInput=",
    L"CaseMode=1030",
    L"NumberEnable=0",
    L"NumberStart=1",
    L"NumberDiff=1",
    L"NumberWidth=2",
    L"ReplaceEnable=0",
    L"RXEnable=0",
    L"ReplaceMatchCase=0",
    L"ReplaceFind=",
    L"ReplaceReplace=",
    L"Big5Fix=1",
    L"Full2Half=1",
    L"[Filter]",
    L"Folder=0",
    L"Hidden=0",
    L"ReadOnly=0",
    L"System=0",
    L"Mask=*.*",
    L"SubFolders=0",
};

// With no file, Load leaves only the UTF-16 little-endian mark FF FE; the first Save then writes
// the 4 section headers and 41 keys in table order.
TEST_F(AppSettingsTest, FirstStartWritesAllKeysInTableOrder) {
    LoadExisting();
    EXPECT_EQ(ReadBytes(IniPath()), std::string("\xFF\xFE"));
    settings_.Save();
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    EXPECT_EQ(lines, kDefaultFileLines);
    EXPECT_EQ(lines.size(), 41u + 4u);
}

// A file of a version without the date columns: every key it has loads as
// before, and the list shows name and type only.
TEST_F(AppSettingsTest, AFileWithoutTheColumnsKeyLoadsAsBefore) {
    // The file lacks ExtColumnsShown, so that field keeps its default 0 while the four keys it
    // does have load unchanged.
    LoadFrom(
        L"[FileWnd]\r\nExtColumnWidth=180,60\r\nExtColumnOrder=1,0\r\nExtSortColumn=1\r\n"
        L"ExtSortAsc=0\r\n");
    EXPECT_EQ(settings_.ExtColumnWidth, (std::vector<std::uint32_t>{180, 60}));
    EXPECT_EQ(settings_.ExtColumnOrder, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(settings_.ExtSortColumn, 1u);
    EXPECT_FALSE(settings_.ExtSortAsc);
    EXPECT_EQ(settings_.ExtColumnsShown, 0u);
}

// The file has no FF FE mark, so Load copies its bytes unchanged to Norvalex.ini.UTF8.bak and
// takes none of its values: Maximize=1 and Confirm=0 are dropped and Save writes the default file.
TEST_F(AppSettingsTest, UnmarkedFileIsBackedUpAndEverythingStartsFromDefaults) {
    const std::string utf8 =
        "[Norvalex]\r\nMaximize=1\r\nConfirm=0\r\n[FileWnd]\r\nLastPath=C:\\x\\\r\n";
    ASSERT_TRUE(WriteBytes(IniPath(), utf8));
    LoadExisting();
    EXPECT_EQ(ReadBytes(folder_.Path(L"Norvalex.ini.UTF8.bak")), utf8);
    EXPECT_FALSE(settings_.Maximize);
    EXPECT_TRUE(settings_.Confirm);
    EXPECT_EQ(settings_.LastPath, L"");
    settings_.Save();
    EXPECT_EQ(Lines(ReadUnicodeText(IniPath())), kDefaultFileLines);
}

// Words match without case and the number 2 also counts as true; other text reads false, while an
// empty value keeps the key's default instead of reading false.
TEST_F(AppSettingsTest, BoolKeys) {
    const struct {
        const wchar_t* value;
        bool expected;
    } cases[] = {
        {L"yes", true},    {L"TRUE", true}, {L"2", true}, {L"no", false},
        {L"false", false}, {L"abc", false}, {L"", false},  // empty: the default
    };
    for (const auto& c : cases) {
        LoadFrom(std::wstring(L"[Norvalex]\r\nMaximize=") + c.value + L"\r\n");
        EXPECT_EQ(settings_.Maximize, c.expected) << c.value;
    }
    // An empty value of a key whose default is true.
    LoadFrom(L"[Norvalex]\r\nConfirm=\r\n[Filter]\r\nHidden=\r\n");
    // Confirm defaults to true and Hidden to not excluded, so both keep their defaults when empty.
    EXPECT_TRUE(settings_.Confirm);
    EXPECT_FALSE(settings_.filter.Excludes(ATTR_HIDDEN));
}

// Empty values keep the default and non-numbers parse as 0 before clamping: NumberStart and
// NumberDiff go to -9999999..99999999, NumberWidth to 1..256, and an out-of-range mode moves to
// the near end of its range, as 1020 gives 1016 and 5000 gives 1026.
TEST_F(AppSettingsTest, NumericClampsAndModeRanges) {
    const struct {
        const wchar_t* key;
        const wchar_t* value;
        // A pointer to a RuleSet member, so one loop can check a different rules field per row
        // through settings_.rules.*c.field.
        std::int32_t RuleSet::*field;
        std::int32_t expected;
    } cases[] = {
        {L"NumberStart", L"-12345678", &RuleSet::NumberStart, -9999999},
        {L"NumberStart", L"123456789", &RuleSet::NumberStart, 99999999},
        {L"NumberStart", L"-9999999", &RuleSet::NumberStart, -9999999},
        {L"NumberStart", L"99999999", &RuleSet::NumberStart, 99999999},
        {L"NumberStart", L"", &RuleSet::NumberStart, 1},
        {L"NumberDiff", L"-10000000", &RuleSet::NumberDiff, -9999999},
        {L"NumberDiff", L"100000000", &RuleSet::NumberDiff, 99999999},
        {L"NumberDiff", L"-3", &RuleSet::NumberDiff, -3},
        {L"NumberWidth", L"0", &RuleSet::NumberWidth, 1},
        {L"NumberWidth", L"-4", &RuleSet::NumberWidth, 1},
        {L"NumberWidth", L"300", &RuleSet::NumberWidth, 256},
        {L"NumberWidth", L"4294967295", &RuleSet::NumberWidth, 1},  // -1 as signed
        {L"NumberWidth", L"abc", &RuleSet::NumberWidth, 1},         // parses as 0
        {L"NumberWidth", L"", &RuleSet::NumberWidth, 2},
        {L"FilenameMode", L"1020", &RuleSet::FilenameMode, 1016},
        {L"FilenameMode", L"abc", &RuleSet::FilenameMode, 1013},
        {L"FilenameMode", L"1015", &RuleSet::FilenameMode, 1015},
        {L"ExtensionMode", L"1", &RuleSet::ExtensionMode, 1023},
        {L"ExtensionMode", L"5000", &RuleSet::ExtensionMode, 1026},
        {L"ExtensionMode", L"1024", &RuleSet::ExtensionMode, 1024},
        {L"CaseMode", L"5", &RuleSet::CaseMode, 1030},
        {L"CaseMode", L"1034", &RuleSet::CaseMode, 1033},
        {L"CaseMode", L"1032", &RuleSet::CaseMode, 1032},
    };
    for (const auto& c : cases) {
        LoadFrom(std::wstring(L"[ControlPanel]\r\n") + c.key + L"=" + c.value + L"\r\n");
        EXPECT_EQ(settings_.rules.*c.field, c.expected) << c.key << L"=" << c.value;
    }
}

// Section and key names match without case, blanks around keys and values are trimmed, lines
// starting with ';' are comments, a known key under an unknown section is ignored so Version stays
// 0, and surrounding quotes are removed so inner blanks survive.
TEST_F(AppSettingsTest, HandEditedFile) {
    LoadFrom(
        L"; settings copied from another machine\r\n\r\n"
        L"[filewnd]\r\n  lastpath =  D:\\Photos\\  \r\n\r\n"
        L"[NORVALEX]\r\nMAXIMIZE = Yes\r\n; Confirm=1\r\nconfirm=0\r\n"
        L"[Unknown]\r\nVersion=9\r\n"
        L"[controlpanel]\r\nreplacefind=\"  two blanks  \"\r\n");
    EXPECT_EQ(settings_.LastPath, L"D:\\Photos\\");
    EXPECT_TRUE(settings_.Maximize);
    EXPECT_FALSE(settings_.Confirm);
    EXPECT_EQ(settings_.Version, 0u);
    EXPECT_EQ(settings_.rules.ReplaceFind, u"  two blanks  ");
    // Saving keeps what it does not own and replaces what it does in place.
    settings_.Save();
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    EXPECT_EQ(lines[0], L"; settings copied from another machine");
    // The file's own section and key spelling is kept, blanks around '=' are dropped, and a value
    // with edge blanks is written back inside quotes.
    EXPECT_EQ(lines[1], L"[filewnd]");
    EXPECT_EQ(lines[2], L"lastpath=D:\\Photos\\");
    EXPECT_EQ(KeyLine(lines, L"replacefind"), L"replacefind=\"  two blanks  \"");
    // The two comment lines are the opening one and "; Confirm=1"; the fifth section is [Unknown],
    // holding Version=9.
    EXPECT_EQ(lines.size(), 41u + 5u + 2u + 1u);  // keys, sections, comments, foreign key
}

// These unsigned keys are not clamped: -1 wraps to 4294967295 and is saved back as that number,
// and 9999 and 77 are kept as read.
TEST_F(AppSettingsTest, UnsignedKeysAreStoredUnchanged) {
    LoadFrom(L"[Norvalex]\r\nVersion=-1\r\nLanguage=9999\r\n[FileWnd]\r\nExtSortColumn=77\r\n");
    EXPECT_EQ(settings_.Version, 4294967295u);
    EXPECT_EQ(settings_.Language, 9999u);
    EXPECT_EQ(settings_.ExtSortColumn, 77u);
    settings_.Save();
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    EXPECT_EQ(KeyLine(lines, L"Version"), L"Version=4294967295");
    EXPECT_EQ(KeyLine(lines, L"Language"), L"Language=9999");
    EXPECT_EQ(KeyLine(lines, L"ExtSortColumn"), L"ExtSortColumn=77");
}

// Defaults are 30 and 65; the rows show left at least 10, right at most 90 and the two kept ten
// apart: 70,75 gives 65,75 with left moved down, 30,5 gives 30,40 with right moved up, and abc
// reads as 0 so left becomes 10.
TEST_F(AppSettingsTest, SplitterRule) {
    const struct {
        const wchar_t* left;
        const wchar_t* right;
        std::uint32_t expectedLeft;
        std::uint32_t expectedRight;
    } cases[] = {
        {L"", L"", 30, 65},    {L"70", L"75", 65, 75}, {L"30", L"95", 30, 90},
        {L"5", L"65", 10, 65}, {L"80", L"85", 75, 85}, {L"30", L"5", 30, 40},
        {L"abc", L"", 10, 65},
    };
    for (const auto& c : cases) {
        LoadFrom(std::wstring(L"[FileWnd]\r\nLeftSpiltterPos=") + c.left +
                 L"\r\nRightSpiltterPos=" + c.right + L"\r\n");
        EXPECT_EQ(settings_.LeftSpiltterPos, c.expectedLeft) << c.left << L"," << c.right;
        EXPECT_EQ(settings_.RightSpiltterPos, c.expectedRight) << c.left << L"," << c.right;
    }
}

TEST_F(AppSettingsTest, MainWindowRectangle) {
    // Thirty-two hex digits, eight each for left, top, right and bottom, low byte first: 64000000
    // is 100 and 8A020000 is 650.
    LoadFrom(L"[Norvalex]\r\nrcMainWindow=6400000032000000840300008A020000\r\n");
    EXPECT_EQ(settings_.rcMainWindow.left, 100);
    EXPECT_EQ(settings_.rcMainWindow.top, 50);
    EXPECT_EQ(settings_.rcMainWindow.right, 900);
    EXPECT_EQ(settings_.rcMainWindow.bottom, 650);

    // Negative coordinates save in two's complement, so -8 becomes F8FFFFFF.
    settings_.rcMainWindow = {-8, -8, 1928, 1048};
    settings_.Save();
    EXPECT_EQ(KeyLine(Lines(ReadUnicodeText(IniPath())), L"rcMainWindow"),
              L"rcMainWindow=F8FFFFFFF8FFFFFF8807000018040000");

    // Thirty-one digits, a non-hex digit, or an empty value: Load rejects the whole value and the
    // rectangle keeps what it held before.
    for (const wchar_t* bad :
         {L"6400000032000000840300008A02000", L"6400000032000000840300008A02000G", L""}) {
        CAppSettings fresh;
        fresh.SetLanguageSource(&FakeUserLanguage);
        WriteUnicodeText(IniPath(), std::wstring(L"[Norvalex]\r\nrcMainWindow=") + bad + L"\r\n");
        fresh.SetFile(IniPath());
        // Set after SetFile but before Load, so any change to it could come only from Load.
        fresh.rcMainWindow = {1, 2, 3, 4};
        fresh.Load();
        EXPECT_EQ(fresh.rcMainWindow.left, 1) << bad;  // left as it was
        EXPECT_EQ(fresh.rcMainWindow.bottom, 4) << bad;
        fresh.SetFile(L"");  // keep its destructor from saving over the fixture
    }
}

// The fixture's settings_ starts with an all-zero rectangle, and a malformed value leaves it that
// way.
TEST_F(AppSettingsTest, MalformedRectangleLeavesTheBuiltInSize) {
    for (const wchar_t* bad :
         {L"6400000032000000840300008A02000", L"6400000032000000840300008A02000G"}) {
        LoadFrom(std::wstring(L"[Norvalex]\r\nrcMainWindow=") + bad + L"\r\n");
        EXPECT_TRUE(IsRectEmpty(&settings_.rcMainWindow)) << bad;
        EXPECT_EQ(settings_.rcMainWindow.left, 0) << bad;
        EXPECT_EQ(settings_.rcMainWindow.bottom, 0) << bad;
    }
}

// Empty items between commas are skipped, so "120,,80," gives two widths and "," gives an empty
// list; an empty list saves as the bare key.
TEST_F(AppSettingsTest, ColumnLists) {
    LoadFrom(
        L"[FileWnd]\r\nExtColumnWidth=120,,80,\r\nExtColumnOrder=2,0,1\r\n"
        L"PreColumnWidth=\r\nPreColumnOrder=,\r\n");
    EXPECT_EQ(settings_.ExtColumnWidth, (std::vector<std::uint32_t>{120, 80}));
    EXPECT_EQ(settings_.ExtColumnOrder, (std::vector<std::uint32_t>{2, 0, 1}));
    EXPECT_TRUE(settings_.PreColumnWidth.empty());
    EXPECT_TRUE(settings_.PreColumnOrder.empty());
    settings_.Save();
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    EXPECT_EQ(KeyLine(lines, L"ExtColumnWidth"), L"ExtColumnWidth=120,80");
    EXPECT_EQ(KeyLine(lines, L"PreColumnOrder"), L"PreColumnOrder=");
}

// A typed value longer than 64 characters reads as the key's default even when its number would be
// in range, here a 1 followed by 64 zeros; 65 zeros for Confirm likewise keep true.
TEST_F(AppSettingsTest, OverlongTypedValuesReadAsTheDefault) {
    const std::wstring longOne = L"1" + std::wstring(64, L'0');
    LoadFrom(L"[Norvalex]\r\nConfirm=" + std::wstring(65, L'0') + L"\r\nMaximize=" + longOne +
             L"\r\nLanguage=" + longOne + L"\r\n[FileWnd]\r\nLeftSpiltterPos=" + longOne +
             L"\r\n[ControlPanel]\r\nNumberWidth=" + longOne + L"\r\n");
    EXPECT_TRUE(settings_.Confirm);
    EXPECT_FALSE(settings_.Maximize);
    EXPECT_EQ(settings_.Language, 1033u);
    EXPECT_EQ(settings_.LeftSpiltterPos, 30u);
    EXPECT_EQ(settings_.rules.NumberWidth, 2);
    // 64 characters are still read.
    LoadFrom(L"[ControlPanel]\r\nNumberWidth=" + std::wstring(62, L'0') + L"17\r\n");
    // Sixty-two zeros then 17 make exactly 64 characters, so the value parses as 17.
    EXPECT_EQ(settings_.rules.NumberWidth, 17);
}

TEST_F(AppSettingsTest, FilterGoesToTheScanFilter) {
    // Each attribute key that reads true sets its bit in filter.excluded, with yes and 2 both
    // true; Flip below toggles a single bit.
    LoadFrom(L"[Filter]\r\nFolder=1\r\nHidden=0\r\nReadOnly=yes\r\nSystem=2\r\nMask=*.jpg\r\n");
    EXPECT_EQ(settings_.filter.excluded, ATTR_FOLDER | ATTR_READONLY | ATTR_SYSTEM);
    EXPECT_EQ(settings_.filter.Mask, u"*.jpg");
    // Save takes the filter back as the program left it.
    settings_.filter.Flip(ATTR_FOLDER);
    settings_.filter.Flip(ATTR_HIDDEN);
    settings_.filter.Mask = u"";
    settings_.Save();
    // The file began with the Filter section, which keeps its place.
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    // Because the file held only [Filter], Save rewrites that section first and appends the other
    // three after it, 45 lines in all.
    EXPECT_EQ(std::vector<std::wstring>(lines.begin(), lines.begin() + 6),
              (std::vector<std::wstring>{L"[Filter]", L"Folder=0", L"Hidden=1", L"ReadOnly=1",
                                         L"System=1", L"Mask="}));
    EXPECT_EQ(lines.size(), 41u + 4u);
    // Reloading shows an empty Mask is stored as empty and not replaced by the default *.*.
    LoadExisting();
    EXPECT_EQ(settings_.filter.Mask, u"");
}

// A folder deep down a tree: its path is kept whole, however long.
TEST_F(AppSettingsTest, ALastPathBeyondTheOldLimitIsKeptWhole) {
    LoadExisting();
    std::wstring deep = L"C:\\";
    // Adds numbered levels until the path passes 500 characters.
    for (int level = 0; deep.size() < 500; ++level) {
        deep += L"level " + std::to_wstring(level) + L" of a deep tree\\";
    }
    settings_.LastPath = deep;
    settings_.Save();
    CAppSettings reloaded;
    reloaded.SetLanguageSource(&FakeUserLanguage);
    reloaded.SetFile(IniPath());
    reloaded.Load();
    EXPECT_EQ(reloaded.LastPath, deep);
    reloaded.SetFile(L"");
}

// Files of versions that listed one folder have no SubFolders key: they list
// one folder still.
TEST_F(AppSettingsTest, SubFoldersAreOffUnlessTheFileSaysOn) {
    const struct {
        const wchar_t* file;
        bool subFolders;
    } cases[] = {
        {L"[Filter]\r\nFolder=0\r\nHidden=0\r\nReadOnly=0\r\nSystem=0\r\nMask=*.*\r\n", false},
        {L"", false},
        {L"[Filter]\r\nSubFolders=0\r\n", false},
        {L"[Filter]\r\nSubFolders=1\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.file)));
        // Setting the opposite first means the check passes only if Load wrote the field; with no
        // SubFolders key Load turns it off instead of leaving it.
        settings_.filter.subFolders = !c.subFolders;
        LoadFrom(c.file);
        EXPECT_EQ(settings_.filter.subFolders, c.subFolders);
        // Flipping before Save and checking after the reload shows that Save writes the key in
        // each case.
        settings_.filter.subFolders = !c.subFolders;
        settings_.Save();
        LoadExisting();
        EXPECT_EQ(settings_.filter.subFolders, !c.subFolders);
    }
}

// Load with no Language key and DefaultLanguageFor must agree: the three table languages map to
// themselves, the listed Chinese variants to 1028, and the others to 1033.
TEST_F(AppSettingsTest, DefaultLanguageRule) {
    const struct {
        LANGID user;
        std::uint32_t expected;
    } cases[] = {
        {1033, 1033},   {2052, 2052},   {1028, 1028},  // the table's languages
        {3076, 1028},   {4100, 1028},   {5124, 1028},  // other Chinese variants
        {0x0004, 1028}, {0x7C04, 1028}, {1041, 1033},
        {1031, 1033},   {2057, 1033},   {0x0404 + 0x100, 1033},
    };
    for (const auto& c : cases) {
        g_userLanguage = c.user;
        LoadFrom(L"");
        EXPECT_EQ(settings_.Language, c.expected) << c.user;
        EXPECT_EQ(DefaultLanguageFor(c.user), c.expected) << c.user;
    }
    // A stored language wins over the rule.
    g_userLanguage = 2052;
    LoadFrom(L"[Norvalex]\r\nLanguage=1033\r\n");
    EXPECT_EQ(settings_.Language, 1033u);
    // Restores the value that the default file and later tests expect.
    g_userLanguage = 1033;
}

// No language source is set, so the loaded language must equal the rule applied to
// GetUserDefaultUILanguage.
TEST_F(AppSettingsTest, RealUserLanguageGivesATableLanguage) {
    CAppSettings settings;
    WriteUnicodeText(IniPath(), L"");
    settings.SetFile(IniPath());
    settings.Load();
    EXPECT_EQ(settings.Language, DefaultLanguageFor(GetUserDefaultUILanguage()));
    settings.SetFile(L"");
}

// Each field differs from its default and the numbers sit on their clamp limits, so a reload that
// clamped or defaulted anything would show; ReplaceFind is a lone blank, ReplaceReplace holds
// quotes, and LastPath holds non-ASCII characters.
void FillWithNonDefaults(CAppSettings& s) {
    s.Version = 3;
    s.rcMainWindow = {100, 50, 900, 650};
    s.Maximize = true;
    s.Confirm = false;
    s.ConfirmUndo = false;
    s.AutoDeleteThumbsDB = true;
    s.Language = 1028;
    s.LastPath = L"C:\\\x76F8\x7247 photos\\";
    s.SmartSort = false;
    s.LeftSpiltterPos = 25;
    s.RightSpiltterPos = 70;
    s.ExtColumnWidth = {200, 80, 120, 140};
    s.ExtColumnOrder = {0, 2, 1, 3};
    s.ExtSortColumn = 2;
    s.ExtSortAsc = false;
    s.ExtColumnsShown = 1u << 3;
    s.ExtAutoScroll = false;
    s.PreColumnWidth = {220};
    s.PreColumnOrder = {0};
    s.rules.FilenameMode = FilenameModes::InsertAfter;
    s.rules.FilenameInput = u":title - :num";
    s.rules.ExtensionMode = ExtensionModes::Replace;
    s.rules.ExtensionInput = u"jpeg";
    s.rules.CaseMode = CaseModes::First;
    s.rules.NumberEnable = true;
    s.rules.NumberStart = -9999999;
    s.rules.NumberDiff = 99999999;
    s.rules.NumberWidth = 256;
    s.rules.ReplaceEnable = true;
    s.rules.RXEnable = true;
    s.rules.ReplaceMatchCase = true;
    s.rules.ReplaceFind = u" ";
    s.rules.ReplaceReplace = u"\"_\"";
    s.rules.Big5Fix = false;
    s.rules.Full2Half = false;
    s.filter.excluded = ATTR_HIDDEN | ATTR_SYSTEM;
    s.filter.Mask = u"*.jpg";
    s.filter.subFolders = true;
}

// rules is compared whole with its own ==, the other fields one by one.
void ExpectSameSettings(const CAppSettings& a, const CAppSettings& b) {
    EXPECT_EQ(a.Version, b.Version);
    EXPECT_TRUE(EqualRect(&a.rcMainWindow, &b.rcMainWindow));
    EXPECT_EQ(a.Maximize, b.Maximize);
    EXPECT_EQ(a.Confirm, b.Confirm);
    EXPECT_EQ(a.ConfirmUndo, b.ConfirmUndo);
    EXPECT_EQ(a.AutoDeleteThumbsDB, b.AutoDeleteThumbsDB);
    EXPECT_EQ(a.Language, b.Language);
    EXPECT_EQ(a.LastPath, b.LastPath);
    EXPECT_EQ(a.SmartSort, b.SmartSort);
    EXPECT_EQ(a.LeftSpiltterPos, b.LeftSpiltterPos);
    EXPECT_EQ(a.RightSpiltterPos, b.RightSpiltterPos);
    EXPECT_EQ(a.ExtColumnWidth, b.ExtColumnWidth);
    EXPECT_EQ(a.ExtColumnOrder, b.ExtColumnOrder);
    EXPECT_EQ(a.ExtSortColumn, b.ExtSortColumn);
    EXPECT_EQ(a.ExtSortAsc, b.ExtSortAsc);
    EXPECT_EQ(a.ExtColumnsShown, b.ExtColumnsShown);
    EXPECT_EQ(a.ExtAutoScroll, b.ExtAutoScroll);
    EXPECT_EQ(a.PreColumnWidth, b.PreColumnWidth);
    EXPECT_EQ(a.PreColumnOrder, b.PreColumnOrder);
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.filter.excluded, b.filter.excluded);
    EXPECT_EQ(a.filter.Mask, b.filter.Mask);
    EXPECT_EQ(a.filter.subFolders, b.filter.subFolders);
}

// The reloaded copy's Save must write identical bytes, so Save's output depends only on the
// values; again uses the real language source, which the stored Language=1028 overrides.
TEST_F(AppSettingsTest, RoundTripChangesNothing) {
    LoadExisting();
    FillWithNonDefaults(settings_);
    settings_.Save();
    const std::optional<std::string> firstFile = ReadBytes(IniPath());
    ASSERT_TRUE(firstFile);

    CAppSettings reloaded;
    reloaded.SetLanguageSource(&FakeUserLanguage);
    reloaded.SetFile(IniPath());
    reloaded.Load();
    ExpectSameSettings(reloaded, settings_);
    reloaded.Save();
    EXPECT_EQ(ReadBytes(IniPath()), firstFile);

    CAppSettings again;
    again.SetFile(IniPath());
    again.Load();
    ExpectSameSettings(again, settings_);
    again.SetFile(L"");
    reloaded.SetFile(L"");
}

TEST_F(AppSettingsTest, DestructorSaves) {
    {
        CAppSettings settings;
        settings.SetLanguageSource(&FakeUserLanguage);
        settings.SetFile(IniPath());
        settings.Load();
        settings.LastPath = L"D:\\Music\\";
        settings.rules.NumberEnable = true;
    }
    const std::vector<std::wstring> lines = Lines(ReadUnicodeText(IniPath()));
    ASSERT_EQ(lines.size(), kDefaultFileLines.size());
    EXPECT_EQ(lines[9], L"LastPath=D:\\Music\\");
    EXPECT_EQ(lines[27], L"NumberEnable=1");
}

// A share mode of 0 blocks writers; the failed Save neither throws nor makes a backup, and its
// change is not lost because the next Save writes it.
TEST_F(AppSettingsTest, UnwritableFileIsIgnoredAndALaterSaveIsComplete) {
    LoadExisting();
    // Another program holds the file open without sharing: nothing can be written.
    HANDLE holder = CreateFileW(IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    settings_.LastPath = L"C:\\";
    settings_.Save();  // fails silently
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(IniPath()), std::string("\xFF\xFE"));
    EXPECT_FALSE(FileExists(folder_.Path(L"Norvalex.ini.UTF8.bak")));

    settings_.Save();
    std::vector<std::wstring> expected = kDefaultFileLines;
    expected[9] = L"LastPath=C:\\";
    EXPECT_EQ(Lines(ReadUnicodeText(IniPath())), expected);
}

// With no file set, Save has no target: GetFile stays empty and the fixture's path is never
// created.
TEST_F(AppSettingsTest, SaveBeforeSetFileWritesNothing) {
    CAppSettings settings;
    settings.Save();
    EXPECT_TRUE(settings.GetFile().empty());
    EXPECT_FALSE(FileExists(IniPath()));
}

}  // namespace
}  // namespace norvalex
