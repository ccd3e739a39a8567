// The check of a new name against the file system itself, on a real folder:
// names that pass are stored exactly as written; a trailing dot or space is
// not, which is why such names are refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_name_check.h"
#include "temp_folder.h"

namespace norvalex::test {
namespace {

std::u16string Utf16(const std::wstring& text) { return {text.begin(), text.end()}; }

// Creates `name` in a fresh folder and returns what the folder then holds.
std::vector<std::wstring> StoredAs(const std::wstring& name) {
    TempFolder folder;
    const HANDLE file = CreateFileW((folder.Path() + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return folder.Names();
}

TEST(FileNameCheckOnDisk, NamesThatPassAreStoredAsWritten) {
    // 255 units is the limit of a name; the Linux folders under Wine count
    // bytes, so the long name is ASCII here.
    const std::vector<std::wstring> names = {L"a..b",
                                             L".profile",
                                             L"x .txt",
                                             L" leading.txt",
                                             L"\u6F22\u5B57.txt",
                                             L"CONSOLE.txt",
                                             L"COM10",
                                             L"...a",
                                             L"a b c",
                                             std::wstring(255, L'n'),
                                             L"AC\uFF0FDC.mp3",
                                             L"\uFF0E\uFF0E\uFF3Cx.txt"};
    for (const std::wstring& name : names) {
        ASSERT_TRUE(IsValidFileName(Utf16(name))) << name;
        EXPECT_EQ(StoredAs(name), std::vector<std::wstring>{name}) << name;
    }
}

TEST(FileNameCheckOnDisk, ATrailingDotOrSpaceIsNotStoredAsWritten) {
    for (const std::wstring name : {L"b.", L"summer ", L"x.txt.", L"y . ."}) {
        ASSERT_FALSE(IsValidFileName(Utf16(name))) << name;
        const std::vector<std::wstring> stored = StoredAs(name);
        EXPECT_EQ(std::count(stored.begin(), stored.end(), name), 0) << name;
    }
}

}  // namespace
}  // namespace norvalex::test
