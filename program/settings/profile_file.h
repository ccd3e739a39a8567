// Typed reading and writing of single values in a UTF-16LE INI file through
// the platform's private-profile functions. Nothing is cached: every get and
// every write goes straight to the file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvalex {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds one UTF-16 unit");

// The portable core's UTF-16 text and the platform's wide text are the same units.
inline std::u16string_view AsUtf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

class CProfileFile {
public:
    CProfileFile() = default;
    virtual ~CProfileFile() = default;
    CProfileFile(const CProfileFile&) = delete;
    CProfileFile& operator=(const CProfileFile&) = delete;

    // Takes `path` as the settings file and makes sure it exists and starts
    // with the UTF-16LE byte-order mark. A file without the mark is moved to
    // "<path>.UTF8.bak" (or "<path>.UTF8.<n>.bak" when that name is taken) and
    // a fresh file holding only the mark takes its place. A file that cannot
    // be moved away is left untouched and ignored: reads give defaults and
    // nothing is written into it.
    void SetFile(std::wstring path);
    const std::wstring& GetFile() const { return path_; }

    std::wstring GetString(const wchar_t* section, const wchar_t* key,
                           const std::wstring& defaultValue) const;
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) const;
    // Int keys use this call too and take the result as signed.
    std::uint32_t GetUInt(const wchar_t* section, const wchar_t* key,
                          std::uint32_t defaultValue) const;
    // The number of bytes decoded into buffer: count, or 0 when the value is
    // missing or malformed (buffer untouched).
    std::size_t GetBytes(const wchar_t* section, const wchar_t* key, void* buffer,
                         std::size_t count) const;
    void GetUIntList(const wchar_t* section, const wchar_t* key,
                     std::vector<std::uint32_t>& list) const;

    // Each writes its value at once; false when the file could not be written.
    bool WriteString(const wchar_t* section, const wchar_t* key, std::wstring_view text);
    bool WriteBool(const wchar_t* section, const wchar_t* key, bool value);
    bool WriteUInt(const wchar_t* section, const wchar_t* key, std::uint32_t value);
    bool WriteInt(const wchar_t* section, const wchar_t* key, std::int32_t value);
    bool WriteBytes(const wchar_t* section, const wchar_t* key, const void* bytes,
                    std::size_t count);
    bool WriteUIntList(const wchar_t* section, const wchar_t* key,
                       const std::vector<std::uint32_t>& list);

private:
    // The value as the platform reads it; empty when missing or ignored.
    std::wstring ReadValue(const wchar_t* section, const wchar_t* key,
                           const wchar_t* defaultValue) const;
    bool WriteValue(const wchar_t* section, const wchar_t* key, std::u16string_view text);
    // True when the file starts with the mark, creating or replacing it as
    // SetFile describes when it does not.
    bool EnsureUnicodeFile();

    std::wstring path_;
    // Set while the file at path_ lacks the mark and could not be moved away.
    bool ignored_ = false;
};

}  // namespace norvalex
