#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>

#include "file_bytes.h"
#include "folder_entries.h"

namespace norvalex::test {
namespace {

// The temporary path in its long form: folder trees and file dialogs show
// long names, so paths built on it compare equal to theirs.
std::wstring LongTempPath() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t longTemp[MAX_PATH] = {};
    const DWORD length = GetLongPathNameW(temp, longTemp, MAX_PATH);
    return length > 0 && length < MAX_PATH ? longTemp : temp;
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    const std::wstring base =
        LongTempPath() + L"norvalex-test-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    // A folder left behind by an earlier process with the same id is skipped.
    for (;;) {
        path_ = base + std::to_wstring(++counter) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr)) {
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create a temporary folder, error " << GetLastError();
            return;
        }
    }
}

TempFolder::~TempFolder() { Remove(); }

void TempFolder::Remove() {
    if (!path_.empty() && FileExists(path_)) {
        RemoveTree(path_);
    }
}

void TempFolder::AddFile(const std::wstring& name, DWORD attributes, std::string_view content) {
    const std::wstring path = path_ + name;
    ASSERT_TRUE(WriteBytes(path, content)) << "cannot create a test file, error " << GetLastError();
    if (attributes) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    }
}

void TempFolder::AddFolder(const std::wstring& name, DWORD attributes) {
    const std::wstring path = path_ + name;
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr))
        << "cannot create a test folder, error " << GetLastError();
    if (attributes) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_DIRECTORY));
    }
}

bool TempFolder::Exists(const std::wstring& name) const { return FileExists(path_ + name); }

std::vector<std::wstring> TempFolder::Names() const { return ListNames(path_); }

}  // namespace norvalex::test
