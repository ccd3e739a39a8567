// Symbolic links on real files, for tests of code that must keep them.
#pragma once

#include <string>

namespace norvalex::test {

// Makes link (a full path) a symbolic link to target (a full path, which may
// be a file or a folder and must exist). Under Wine, whose own
// CreateSymbolicLinkW creates nothing, the link is a link of the host's file
// system, which Wine follows like Windows follows its links. False when the
// link cannot be made.
bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target);

}  // namespace norvalex::test
