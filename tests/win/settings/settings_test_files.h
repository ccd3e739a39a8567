// The raw text of real settings files: UTF-16LE with its mark, CRLF lines.
#pragma once

#include <string>
#include <vector>

namespace norvalex::testing {

// The file's text after the UTF-16LE mark (the test fails when the file cannot
// be read or the mark is missing).
std::wstring ReadUnicodeText(const std::wstring& path);
// Writes the mark and `text` as UTF-16LE (the test fails when that fails).
void WriteUnicodeText(const std::wstring& path, const std::wstring& text);

// Non-empty lines of a CRLF text.
std::vector<std::wstring> Lines(const std::wstring& text);

// The first line "key=..." of lines, or an empty string.
std::wstring KeyLine(const std::vector<std::wstring>& lines, const std::wstring& key);

}  // namespace norvalex::testing
