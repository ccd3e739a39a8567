// Settings > Register Shortcuts: a "Norvalex..." item in the shell's context
// menu of folders and drives, which starts the program on the item.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

// The command line of the folder item: the program and the folder, each in
// double quotes (either may hold blanks).
std::wstring FolderVerbCommand(const std::wstring& programPath);

// The command line of the drive item: the drive root (such as D:\) goes
// without quotes, where a quote after its backslash would be read as a
// literal quote.
std::wstring DriveVerbCommand(const std::wstring& programPath);

// Creates or opens "Directory\shell\Norvalex", "Directory\shell\Norvalex\command",
// "Drive\shell\Norvalex" and "Drive\shell\Norvalex\command" under `root` and
// sets their default values, stopping at the first failure (what was written
// stays). True when all four were written.
bool WriteShellVerbs(HKEY root, const std::wstring& programPath);

// The command: writes the entries under the current user's classes
// (HKEY_CURRENT_USER\Software\Classes, which the shell merges into
// HKEY_CLASSES_ROOT for that user and which a standard user may write, unlike
// the machine-wide Directory and Drive keys) with the wait cursor showing,
// then reports success (550, information icon) or failure (551, error icon)
// in a message box owned by `owner`.
void RegisterShellVerbs(HWND owner, const std::wstring& programPath);

// The same with the entries under `classesRoot` instead.
void RegisterShellVerbs(HWND owner, const std::wstring& programPath, HKEY classesRoot);

}  // namespace norvalex
