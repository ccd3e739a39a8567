/*
 * Implements the temporary folder, whole-file reads and writes, and handle helpers on the Win32
 * file API. TempFolder creates a uniquely named folder under the temp path when constructed, and
 * deletes its entries and then itself when destroyed. Names lists those entries sorted. WriteBytes
 * and ReadBytes open through OpenForWriting and OpenForReading, and Handle closes the file when
 * they return.
 */
#include "stream_test_files.h"

#include <algorithm>

namespace big5uao_streams_test {

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // The counter is shared by every TempFolder in the process, and with the process id it forms
    // the name. The loop moves to the next number whenever CreateDirectoryW fails, for example
    // when a folder of that name is left from an earlier process.
    static unsigned counter = 0;
    for (;;) {
        folder_ = std::wstring(base) + L"vantoul-streams-" +
                  std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(folder_.c_str(), nullptr)) break;
    }
}

TempFolder::~TempFolder() {
    // Attributes are reset first so read-only entries can be deleted. A name DeleteFileW cannot
    // remove is then tried as an empty folder.
    for (const std::wstring& name : Names()) {
        const std::wstring path = Path(name);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
    }
    RemoveDirectoryW(folder_.c_str());
}

std::vector<std::wstring> TempFolder::Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Path(L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted so tests can compare against fixed lists. std::sort orders by code unit, not by any
    // order the file system uses.
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    Handle file(OpenForWriting(path));
    DWORD written = 0;
    // A short write counts as failure. Empty bytes still create or empty the file.
    return file.get() != INVALID_HANDLE_VALUE &&
           WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

std::optional<std::string> ReadBytes(const std::wstring& path) {
    Handle file(OpenForReading(path));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    // The 64 KiB piece sits on the stack. The loop stops at a zero-byte read, meaning end of file,
    // or at a failed read, and returns whatever was read by then.
    char piece[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), piece, sizeof piece, &got, nullptr) && got > 0) {
        bytes.append(piece, got);
    }
    return bytes;
}

HANDLE OpenForReading(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenForWriting(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenWriteOnly(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

uint64_t Position(HANDLE file) {
    LARGE_INTEGER zero{}, now{};
    SetFilePointerEx(file, zero, &now, FILE_CURRENT);
    return static_cast<uint64_t>(now.QuadPart);
}

bool MoveTo(HANDLE file, uint64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

// Each value keeps only its low byte, so values are meant to be 0 to 255.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

}  // namespace big5uao_streams_test
