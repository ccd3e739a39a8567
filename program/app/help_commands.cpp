/*
 * Opens the Help-menu targets through one private path: a hook when one is set, else
 * ShellExecuteW. The documentation page falls back to English when the locale's page is absent.
 * The home page and the mail link open nothing when the build's address is empty.
 */
#include "help_commands.h"

#include <shellapi.h>

#include <utility>

#include "help_endpoints.h"
#include "language.h"

namespace norvalex {
namespace {

// A function-local static, so it exists on first use by any caller; it stays empty until
// SetShellOpenHook assigns one.
ShellOpenHook& Hook() {
    static ShellOpenHook hook;
    return hook;
}

void ShellOpen(HWND owner, const std::wstring& target, const std::wstring& directory) {
    if (Hook()) {
        Hook()(owner, target, directory);
        return;
    }
    ShellExecuteW(owner, nullptr, target.c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
}

}  // namespace

std::wstring DocumentationPath(const std::wstring& programDir, const std::wstring& locale) {
    const std::wstring page = programDir + L"doc\\" + locale + L"\\index.htm";
    // Any existing file or folder counts. With "fr_fr" absent, the result is programDir +
    // "doc\en_us\index.htm".
    if (GetFileAttributesW(page.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return page;
    }
    return programDir + L"doc\\en_us\\index.htm";
}

void OpenDocumentation(HWND owner, const std::wstring& programDir) {
    ShellOpen(owner, DocumentationPath(programDir, kLanguages[CurrentLanguage()].locale),
              programDir);
}

void OpenHomePage(HWND owner, const std::wstring& programDir) {
    if (const std::wstring address = HomePageAddress(); !address.empty()) {
        ShellOpen(owner, address, programDir);
    }
}

void OpenContactMail(HWND owner, const std::wstring& programDir) {
    if (const std::wstring link = ContactMailLink(); !link.empty()) {
        ShellOpen(owner, link, programDir);
    }
}

std::wstring HomePageAddress() { return NORVALEX_HOMEPAGE; }

std::wstring ContactMailLink() { return MailLink(NORVALEX_CONTACT_MAIL); }

std::wstring MailLink(const std::wstring& address) {
    // An empty address gives an empty link rather than "mailto:", so the emptiness tests in
    // OpenContactMail and UpdateCommand still hold.
    return address.empty() ? std::wstring() : L"mailto:" + address;
}

void SetShellOpenHook(ShellOpenHook hook) { Hook() = std::move(hook); }

}  // namespace norvalex
