// The Help menu: the documentation page of the current language, the home
// page and the contact mail link, each opened by the shell's default action.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace norvalex {

// `programDir` + "doc\<locale>\index.htm" when a file or folder is there,
// else `programDir` + "doc\en_us\index.htm" (whether or not that exists).
// `programDir` ends with a backslash.
std::wstring DocumentationPath(const std::wstring& programDir, const std::wstring& locale);

// Help > Documentation and F1: opens DocumentationPath for the language of
// the loaded texts.
void OpenDocumentation(HWND owner, const std::wstring& programDir);
// Help > Homepage; nothing when the build has no address.
void OpenHomePage(HWND owner, const std::wstring& programDir);
// Help > Contact the Author; nothing when the build has no address.
void OpenContactMail(HWND owner, const std::wstring& programDir);

// The build's home-page address and contact mail link ("mailto:..."); empty
// when the build was given none, and the menu then grays the item.
std::wstring HomePageAddress();
std::wstring ContactMailLink();
// "mailto:" + `address`, or empty for an empty address.
std::wstring MailLink(const std::wstring& address);

// What the shell is asked to open: the target with its default action, no
// parameters, in `directory`, shown normally. The result is not looked at.
using ShellOpenHook =
    std::function<void(HWND owner, const std::wstring& target, const std::wstring& directory)>;

// Replaces the shell call (tests see the target instead of a browser
// starting); nullptr restores ShellExecuteW.
void SetShellOpenHook(ShellOpenHook hook);

}  // namespace norvalex
