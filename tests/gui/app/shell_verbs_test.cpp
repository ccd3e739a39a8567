// Settings > Register Shortcuts writes the folder and drive verbs into the
// user's classes in Wine's registry with their exact values; the command lines bring a folder with
// blanks and a drive root back as the program's folder argument.
#include "shell_verbs.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "app_settings.h"
#include "main_app.h"
#include "message_box.h"
#include "resource.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using namespace norvalex;

struct RegistryValue {
    LSTATUS status = ERROR_FILE_NOT_FOUND;
    DWORD type = 0;
    DWORD bytes = 0;
    std::wstring text;
};

RegistryValue DefaultValue(HKEY root, const std::wstring& path) {
    RegistryValue value;
    HKEY key = nullptr;
    value.status = RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
    if (value.status != ERROR_SUCCESS) {
        return value;
    }
    wchar_t buffer[1024] = {};
    value.bytes = sizeof(buffer);
    value.status = RegQueryValueExW(key, nullptr, nullptr, &value.type,
                                    reinterpret_cast<BYTE*>(buffer), &value.bytes);
    value.text = buffer;
    RegCloseKey(key);
    return value;
}

struct Shown {
    std::wstring text;
    UINT type;
    HWND owner;
};

// Records every message box instead of showing it.
std::vector<Shown>& RecordMessageBoxes() {
    static std::vector<Shown> shown;
    shown.clear();
    SetMessageBoxHook([](HWND owner, const std::wstring& text, UINT type) {
        shown.push_back({text, type, owner});
        return IDOK;
    });
    return shown;
}

void ExpectVerbs(HKEY root, const std::wstring& program) {
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"Directory\\shell\\Norvalex", L"N&orvalex..."},
        {L"Directory\\shell\\Norvalex\\command", L"\"" + program + L"\" \"%L\""},
        {L"Drive\\shell\\Norvalex", L"N&orvalex..."},
        {L"Drive\\shell\\Norvalex\\command", L"\"" + program + L"\" %L"},
    };
    for (const auto& [key, text] : expected) {
        const RegistryValue value = DefaultValue(root, key);
        ASSERT_EQ(value.status, ERROR_SUCCESS) << std::string(key.begin(), key.end());
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value.text, text);
        EXPECT_EQ(value.bytes, (text.size() + 1) * sizeof(wchar_t));  // with the terminator
    }
}

constexpr wchar_t kUserClasses[] = L"Software\\Classes";

// The verbs of an earlier run in this Wine prefix, per user and machine-wide.
void RemoveVerbs() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const wchar_t* verb : {L"Directory\\shell\\Norvalex", L"Drive\\shell\\Norvalex"}) {
            RegDeleteTreeW(root, (std::wstring(kUserClasses) + L"\\" + verb).c_str());
        }
    }
    ASSERT_NE(DefaultValue(HKEY_CLASSES_ROOT, L"Drive\\shell\\Norvalex").status, ERROR_SUCCESS);
}

using ShellVerbs = MainWindowTest;

// The entries go to the user's own classes, which a standard user may write
// and Windows merges into the classes root (Wine 8 does not show them there);
// nothing goes machine-wide.
TEST_F(ShellVerbs, RegisterShortcutsWritesTheFourEntriesUnderTheUsersClasses) {
    std::vector<Shown>& shown = RecordMessageBoxes();
    theSettings.ProgramPath = L"C:\\Program Files\\Norvalex Tools\\Norvalex.exe";
    RemoveVerbs();
    Open();
    for (int run = 0; run < 2; ++run) {  // running it again writes the same again
        SCOPED_TRACE(run);
        Command(ID_REGISTER_SHORTCUTS);
        HKEY userClasses = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUserClasses, 0, KEY_READ, &userClasses),
                  ERROR_SUCCESS);
        ExpectVerbs(userClasses, theSettings.ProgramPath);
        RegCloseKey(userClasses);
        EXPECT_NE(DefaultValue(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Directory\\shell\\Norvalex")
                      .status,
                  ERROR_SUCCESS);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(shown.back().text, L"The shorcuts are registered successful!");
        EXPECT_EQ(shown.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(shown.back().owner, m_dialog.GetSafeHwnd());
    }
    RemoveVerbs();
}

// A scratch key under HKEY_CURRENT_USER\Software, deleted with its subkeys
// when the object goes.
class ScratchKey {
public:
    ScratchKey() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                        nullptr);
    }
    ~ScratchKey() {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, kPath);
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    static constexpr const wchar_t* kPath = L"Software\\NorvalexShellTest";
    HKEY m_key = nullptr;
};

TEST_F(ShellVerbs, AFailureStopsTheStepsIsReportedWithTheErrorIconAndKeepsWhatWasWritten) {
    std::vector<Shown>& shown = RecordMessageBoxes();
    ScratchKey root;
    ASSERT_NE(root.Get(), nullptr);
    // A volatile verb key cannot get the lasting "command" key below it.
    HKEY verb = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root.Get(), L"Directory\\shell\\Norvalex", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &verb, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(verb);
    RegisterShellVerbs(m_dialog.GetSafeHwnd(), L"C:\\N.exe", root.Get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"An error occurred when registered shotcuts!");
    EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(DefaultValue(root.Get(), L"Directory\\shell\\Norvalex").text, L"N&orvalex...");
    EXPECT_NE(DefaultValue(root.Get(), L"Directory\\shell\\Norvalex\\command").status,
              ERROR_SUCCESS);
    EXPECT_NE(DefaultValue(root.Get(), L"Drive\\shell\\Norvalex").status, ERROR_SUCCESS);
}

TEST_F(ShellVerbs, AnUnusableRootIsAFailure) {
    std::vector<Shown>& shown = RecordMessageBoxes();
    HKEY closed = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software", 0, nullptr, 0, KEY_READ, nullptr,
                              &closed, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(closed);
    EXPECT_FALSE(WriteShellVerbs(closed, L"C:\\N.exe"));
    RegisterShellVerbs(m_dialog.GetSafeHwnd(), L"C:\\N.exe", closed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(ShellVerbs, TheTextsOfTheMessagesFollowTheLanguage) {
    std::vector<Shown>& shown = RecordMessageBoxes();
    theSettings.Language = 1028;
    Open();
    ScratchKey scratch;
    RegisterShellVerbs(m_dialog.GetSafeHwnd(), L"C:\\N.exe", scratch.Get());
    ExpectVerbs(scratch.Get(), L"C:\\N.exe");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"右鍵選單項目已成功註冊！");
}

// What the shell starts for a right-clicked item: %L replaced by its long
// path, the line split as the program's own command line is.
std::vector<std::wstring> ArgumentsOf(std::wstring commandLine, const std::wstring& item) {
    commandLine.replace(commandLine.find(L"%L"), 2, item);
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> arguments(list, list + count);
    LocalFree(list);
    return arguments;
}

TEST(ShellVerbCommandLines, BringTheItemBackAsTheFolderArgument) {
    const std::wstring program = L"C:\\Program Files\\Norvalex\\Norvalex.exe";
    struct Case {
        std::wstring commandLine;
        std::wstring item;
        std::wstring lastPath;
    };
    const std::vector<Case> cases = {
        {FolderVerbCommand(program), L"C:\\My Photos\\Summer 2024",
         L"C:\\My Photos\\Summer 2024\\"},
        {FolderVerbCommand(program), L"C:\\Photos", L"C:\\Photos\\"},
        {DriveVerbCommand(program), L"D:\\", L"D:\\"},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> arguments = ArgumentsOf(c.commandLine, c.item);
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0], program);
        const std::vector<std::wstring> rest(arguments.begin() + 1, arguments.end());
        EXPECT_EQ(FolderArgument(rest), c.lastPath);
    }
}

}  // namespace
}  // namespace shell_test
