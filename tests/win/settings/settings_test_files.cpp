/*
 * Helpers that read and write settings files in their raw form: an FF FE mark, then UTF-16LE code
 * units with CRLF line ends. Reading records non-fatal test failures for an unreadable file, a
 * missing mark or an odd byte count. It returns empty text only when the file cannot be read or is
 * shorter than the mark. Lines and KeyLine then pick lines out of the decoded text.
 */
#include "settings_test_files.h"

#include <gtest/gtest.h>

#include <optional>

#include "file_bytes.h"

namespace norvalex::testing {

std::wstring ReadUnicodeText(const std::wstring& path) {
    const std::optional<std::string> bytes = test::ReadBytes(path);
    EXPECT_TRUE(bytes) << "cannot read a test file";
    if (!bytes) return {};
    EXPECT_GE(bytes->size(), 2u);
    if (bytes->size() < 2) return {};
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0xFE);
    EXPECT_EQ(bytes->size() % 2, 0u);
    std::wstring text;
    // Decoding starts after the mark and stops before a lone trailing byte; FF FE 41 00 gives
    // L"A".
    for (std::size_t i = 2; i + 1 < bytes->size(); i += 2) {
        const auto low = static_cast<unsigned char>((*bytes)[i]);
        const auto high = static_cast<unsigned char>((*bytes)[i + 1]);
        text.push_back(static_cast<wchar_t>(low | (high << 8)));
    }
    return text;
}

void WriteUnicodeText(const std::wstring& path, const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        // Low byte first; wchar_t is 16 bits on Windows, so unit >> 8 is exactly the high byte.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_TRUE(test::WriteBytes(path, bytes)) << "cannot write a test file";
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        // Empty lines are skipped, so "a\r\n\r\nb" gives {"a", "b"}, and a last line without CRLF
        // is still kept.
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::wstring KeyLine(const std::vector<std::wstring>& lines, const std::wstring& key) {
    for (const std::wstring& line : lines) {
        // The appended = keeps key Max from matching Maximize=1; the match is case-sensitive and
        // the first hit wins.
        if (line.starts_with(key + L"=")) return line;
    }
    return {};
}

}  // namespace norvalex::testing
