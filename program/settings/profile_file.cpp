/*
 * Reads and writes single typed values in the settings file, converting each between the
 * platform's wide text and the text forms of settings_text_forms. SetFile stores the path and runs
 * EnsureUnicodeFile. That function keeps the file marked: it moves an unmarked file to a numbered
 * backup and creates a fresh marked one, and when the move fails, ignored_ makes every get return
 * its default. Each get goes through ReadValue and a parse. Each write goes through a format and
 * WriteValue, which reruns EnsureUnicodeFile before writing.
 */
#include "profile_file.h"

#include <span>

#include "settings_text_forms.h"

namespace norvalex {
namespace {

constexpr unsigned char kByteOrderMark[2] = {0xFF, 0xFE};
// Enough numbered backups for any number of foreign files a user may drop in.
constexpr unsigned kMaxBackupNumber = 999;

enum class MarkState { HasMark, Missing, NoMark };

MarkState CheckMark(const std::wstring& path) {
    // Missing is decided by attributes alone; a file that exists but cannot be opened, or is
    // shorter than two bytes, counts as unmarked.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return MarkState::Missing;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return MarkState::NoMark;
    unsigned char head[2] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    CloseHandle(file);
    const bool marked =
        ok && read == sizeof head && head[0] == kByteOrderMark[0] && head[1] == kByteOrderMark[1];
    return marked ? MarkState::HasMark : MarkState::NoMark;
}

std::wstring BackupName(const std::wstring& path, unsigned number) {
    if (number == 1) return path + L".UTF8.bak";
    return path + L".UTF8." + std::to_wstring(number) + L".bak";
}

// Moves the file to the first free backup name; never replaces a file.
bool MoveToBackup(const std::wstring& path) {
    // Tries .UTF8.bak, then .UTF8.2.bak, .UTF8.3.bak and so on; MoveFileW fails rather than
    // overwrite, and any failure other than a taken name stops the search.
    for (unsigned number = 1; number <= kMaxBackupNumber; ++number) {
        if (MoveFileW(path.c_str(), BackupName(path, number).c_str())) return true;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

bool CreateWithMark(const std::wstring& path) {
    // CREATE_NEW fails if something appeared at the path meanwhile, so an existing file is never
    // truncated here.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, kByteOrderMark, sizeof kByteOrderMark, &written, nullptr);
    CloseHandle(file);
    if (ok && written == sizeof kByteOrderMark) return true;
    // A file without its mark would be taken for a foreign one at the next start.
    DeleteFileW(path.c_str());
    return false;
}

}  // namespace

void CProfileFile::SetFile(std::wstring path) {
    path_ = std::move(path);
    ignored_ = false;
    EnsureUnicodeFile();
}

bool CProfileFile::EnsureUnicodeFile() {
    // With no path set, WriteValue writes nothing.
    if (path_.empty()) return false;
    switch (CheckMark(path_)) {
        case MarkState::HasMark:
            ignored_ = false;
            return true;
        case MarkState::Missing:
            ignored_ = false;
            return CreateWithMark(path_);
        case MarkState::NoMark:
            break;
    }
    // ignored_ is recomputed on every call, so a later write retries the move and clears it once
    // the file could be moved.
    ignored_ = !MoveToBackup(path_);
    return !ignored_ && CreateWithMark(path_);
}

std::wstring CProfileFile::ReadValue(const wchar_t* section, const wchar_t* key,
                                     const wchar_t* defaultValue) const {
    // Ignored or unset, the caller's default comes back as is; the typed getters pass an empty
    // default, which their parses read as missing.
    if (path_.empty() || ignored_) return defaultValue;
    // The platform truncates to the buffer and then reports size - 1 units.
    constexpr DWORD kStep = 512;
    std::wstring value(kStep, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(value.size());
        const DWORD length =
            GetPrivateProfileStringW(section, key, defaultValue, value.data(), size, path_.c_str());
        // Example: with 512 units, a 600-unit value is reported as 511, so the buffer grows to
        // 1024 and the next call reports 600; a reported length of 510 or less surely fit.
        if (length + 1 < size) {
            value.resize(length);
            return value;
        }
        value.resize(value.size() + kStep);
    }
}

std::wstring CProfileFile::GetString(const wchar_t* section, const wchar_t* key,
                                     const std::wstring& defaultValue) const {
    return ReadValue(section, key, defaultValue.c_str());
}

bool CProfileFile::GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const {
    // An absent or empty key reaches ParseBool as empty text, which gives nullopt and so
    // defaultValue.
    return ParseBool(AsUtf16(ReadValue(section, key, L""))).value_or(defaultValue);
}

std::uint32_t CProfileFile::GetUInt(const wchar_t* section, const wchar_t* key,
                                    std::uint32_t defaultValue) const {
    return ParseUInt(AsUtf16(ReadValue(section, key, L""))).value_or(defaultValue);
}

std::size_t CProfileFile::GetBytes(const wchar_t* section, const wchar_t* key, void* buffer,
                                   std::size_t count) const {
    // A missing key gives empty text, shorter than 2 * count hex digits, so 0 comes back and
    // buffer is left as it was.
    return ParseBytes(AsUtf16(ReadValue(section, key, L"")),
                      std::span(static_cast<std::uint8_t*>(buffer), count));
}

void CProfileFile::GetUIntList(const wchar_t* section, const wchar_t* key,
                               std::vector<std::uint32_t>& list) const {
    // The list is replaced, not appended to; a missing key leaves it empty.
    list = ParseUIntList(AsUtf16(ReadValue(section, key, L"")));
}

bool CProfileFile::WriteValue(const wchar_t* section, const wchar_t* key,
                              std::u16string_view text) {
    // A file that vanished or was replaced while the program ran is made a
    // proper settings file again first; otherwise the platform would create
    // one in the ANSI code page.
    if (!EnsureUnicodeFile()) return false;
    const std::wstring value(AsWide(text));
    return WritePrivateProfileStringW(section, key, value.c_str(), path_.c_str()) != FALSE;
}

bool CProfileFile::WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view text) {
    // Only strings need quoting; the typed forms never begin or end with a blank or a quote.
    return WriteValue(section, key, QuoteStringValue(AsUtf16(text)));
}

bool CProfileFile::WriteBool(const wchar_t* section, const wchar_t* key, bool value) {
    return WriteValue(section, key, FormatBool(value));
}

bool CProfileFile::WriteUInt(const wchar_t* section, const wchar_t* key, std::uint32_t value) {
    return WriteValue(section, key, FormatUInt(value));
}

bool CProfileFile::WriteInt(const wchar_t* section, const wchar_t* key, std::int32_t value) {
    return WriteValue(section, key, FormatInt(value));
}

bool CProfileFile::WriteBytes(const wchar_t* section, const wchar_t* key, const void* bytes,
                              std::size_t count) {
    return WriteValue(section, key,
                      FormatBytes(std::span(static_cast<const std::uint8_t*>(bytes), count)));
}

bool CProfileFile::WriteUIntList(const wchar_t* section, const wchar_t* key,
                                 const std::vector<std::uint32_t>& list) {
    return WriteValue(section, key, FormatUIntList(list));
}

}  // namespace norvalex
