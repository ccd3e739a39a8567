// The one way this program writes the clipboard: a text in the Unicode-text
// format, with a message box when the clipboard cannot be opened or will not
// take the text.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

// Replaces the clipboard's contents by `text`, with `owner` as the
// clipboard's owner and the owner of the messages. True when the text is on
// the clipboard.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

}  // namespace norvalex
