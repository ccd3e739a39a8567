// Real files for the stream and file conversion tests: a fresh folder per
// test, whole-file reads and writes, and handles opened the way callers do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace big5uao_streams_test {

// A new empty folder under the temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    std::wstring Path(const std::wstring& name) const { return folder_ + L"\\" + name; }
    // Names of the files in the folder, sorted.
    std::vector<std::wstring> Names() const;

private:
    std::wstring folder_;
};

bool WriteBytes(const std::wstring& path, const std::string& bytes);
// Nothing when the file does not exist or cannot be read.
std::optional<std::string> ReadBytes(const std::wstring& path);

// Closes on scope exit.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE OpenForReading(const std::wstring& path);
HANDLE OpenForWriting(const std::wstring& path);  // creates or empties the file
HANDLE OpenWriteOnly(const std::wstring& path);   // existing file, no read access
uint64_t Position(HANDLE file);
bool MoveTo(HANDLE file, uint64_t offset);

std::string Bytes(std::initializer_list<int> values);

}  // namespace big5uao_streams_test
