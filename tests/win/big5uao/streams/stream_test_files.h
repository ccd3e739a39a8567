// Real files for the stream and file conversion tests: a fresh folder per
// test, whole-file reads and writes, and handles opened the way callers do.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "file_bytes.h"
#include "temp_folder.h"
#include "test_bytes.h"

namespace big5uao_streams_test {

// The shared temporary folder and whole-file reads and writes.
using norvalex::test::ReadBytes;
using norvalex::test::TempFolder;
using norvalex::test::WriteBytes;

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

}  // namespace big5uao_streams_test
