/*
 * Implements the program's FileSystem on Win32. Each operation converts its paths with SystemPath
 * and calls the system, directly or through the helpers of file_ops.h, and asks FileFault first
 * wherever a test may inject a failure. Every failing branch goes through Failed, which stores
 * GetLastError in lastError_ and returns false so that it can end an `||` chain. LastError reports
 * that code until the next failure. The single instance lives in SystemFileSystem, so the stored
 * error is shared by every caller.
 */
#include "file_system_win.h"

#include <windows.h>

#include "file_ops.h"
#include "wide_path.h"

namespace norvalex {
namespace {

// Holds the store's lock file open. Destroying it closes the handle, which, given the
// delete-on-close flag LockStore opens with, also removes the file.
class HandleLock final : public StoreLock {
public:
    explicit HandleLock(HANDLE file) : file_(file) {}
    ~HandleLock() override { CloseHandle(file_); }
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;

private:
    HANDLE file_;
};

class Win32FileSystem final : public FileSystem {
public:
    // Appends "*.*" to `folder`, so `folder` is expected to end with a backslash. It skips "." and
    // "..", but pace->Between runs after every found name, those two included. Every size comes
    // out as 0.
    bool List(const std::u16string& folder, std::vector<FsEntry>& entries,
              ListingPace* pace) override {
        entries.clear();
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(SystemPath(folder + u"*.*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return Failed();
        }
        do {
            const std::u16string name = FromWide(found.cFileName);
            if (name != u"." && name != u"..") {
                entries.push_back(
                    {name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, 0});
            }
            if (pace != nullptr) {
                pace->Between();
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return true;
    }

    bool Look(const std::u16string& path, FsEntry& entry) override {
        const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return Failed();
        }
        // When `path` has no backslash, npos + 1 wraps to 0 and the whole path becomes the name.
        entry = {path.substr(path.find_last_of(u'\\') + 1),
                 (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, 0};
        return true;
    }

    bool Move(const std::u16string& from, const std::u16string& to, FileOp op) override {
        return MoveEntry(from, to, op) || Failed();
    }

    bool Replace(const std::u16string& from, const std::u16string& to) override {
        return (!FileFault(FileOp::StoreMove) &&
                MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                            MOVEFILE_REPLACE_EXISTING)) ||
               Failed();
    }

    // The store's folder exists nearly always: the tests on real files aim
    // their faults at the temporary subfolders.
    bool MakeFolder(const std::u16string& path, FileOp op) override {
        // Only CreateFolder consults the fault hook; any other op, such as the store's folder,
        // always goes straight to MakeFolder.
        return ((op != FileOp::CreateFolder || !FileFault(op)) && norvalex::MakeFolder(path)) ||
               Failed();
    }

    bool RemoveFolder(const std::u16string& path) override {
        return norvalex::RemoveFolder(path) || Failed();
    }

    // A read-only journal can be renamed but not deleted: it loses that
    // attribute first.
    bool Delete(const std::u16string& path) override {
        const std::wstring system = SystemPath(path);
        // Its result is ignored: the delete is tried either way.
        SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteStoreFile(system.c_str()) || Failed();
    }

    std::unique_ptr<JournalStream> Open(const std::u16string& path, OpenMode mode) override {
        // Reads are never faulted, only opens that may write.
        if (mode != OpenMode::Read && FileFault(FileOp::JournalOpen)) {
            Failed();
            return nullptr;
        }
        std::unique_ptr<JournalStream> stream = OpenFileStream(path, mode);
        if (!stream) {
            Failed();
        }
        return stream;
    }

    std::unique_ptr<StoreLock> LockStore(const std::u16string& path) override {
        if (FileFault(FileOp::StoreLock)) {
            Failed();
            return nullptr;
        }
        // Opened with no sharing: a second process cannot open it, and the
        // system closes it (and the file goes) when this process ends,
        // however it ends.
        const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                        nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            Failed();
            return nullptr;
        }
        return std::make_unique<HandleLock>(file);
    }

    std::uint32_t LastError() const override { return lastError_; }

private:
    bool Failed() {
        lastError_ = GetLastError();
        return false;
    }

    std::uint32_t lastError_ = 0;
};

}  // namespace

FileSystem& SystemFileSystem() {
    // Built on the first call, which C++11 makes thread-safe, and kept for the life of the
    // process.
    static Win32FileSystem fs;
    return fs;
}

}  // namespace norvalex
