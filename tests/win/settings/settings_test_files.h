// Real settings files in a fresh temporary folder, and their raw contents.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace norvalex::testing {

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing backslash, followed by `name`.
    std::wstring Path(const std::wstring& name) const { return folder_ + name; }

private:
    std::wstring folder_;
};

std::vector<unsigned char> ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::vector<unsigned char>& bytes);
bool FileExists(const std::wstring& path);

// The file's text after the UTF-16LE mark (the test fails when the mark is missing).
std::wstring ReadUnicodeText(const std::wstring& path);
// Writes the mark and `text` as UTF-16LE.
void WriteUnicodeText(const std::wstring& path, const std::wstring& text);

// Non-empty lines of a CRLF text.
std::vector<std::wstring> Lines(const std::wstring& text);

// The first line "key=..." of lines, or an empty string.
std::wstring KeyLine(const std::vector<std::wstring>& lines, const std::wstring& key);

}  // namespace norvalex::testing
