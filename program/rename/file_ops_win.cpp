/*
 * Wraps the Win32 calls behind one process-wide fault hook: when the hook refuses an operation,
 * the calls that ask FileFault fail with ERROR_ACCESS_DENIED and never touch the disk, while
 * MakeFolder and RemoveFolder go straight to the system. The string_view overloads pass every path
 * through SystemPath first.
 */
#include <utility>

#include "file_ops.h"
#include "wide_path.h"

namespace norvalex {
namespace {

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; an empty function means no hook.
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

bool FileFault(FileOp op) {
    if (!Hook() || !Hook()(op)) {
        return false;
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

std::wstring SystemPath(std::u16string_view path) {
    // The plain form stops short of MAX_PATH, and a folder must leave room
    // for an 8.3 name in it.
    constexpr std::size_t kPlainLimit = MAX_PATH - 12;
    std::wstring wide = ToWide(path);
    if (path.size() < kPlainLimit) {
        return wide;
    }
    // For example, "C:\a\..." of 250 units comes back as "\\?\C:\a\...".
    const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\';
    if (drive) {
        return L"\\\\?\\" + wide;
    }
    // "\\server\share\x" becomes "\\?\UNC\server\share\x" (substr(2) drops the two leading
    // backslashes); paths already in "\\?\" or "\\.\" form come back unchanged.
    const bool share = path.substr(0, 2) == u"\\\\" && path.substr(0, 4) != u"\\\\?\\" &&
                       path.substr(0, 4) != u"\\\\.\\";
    return share ? L"\\\\?\\UNC\\" + wide.substr(2) : wide;
}

BOOL MoveEntry(const wchar_t* from, const wchar_t* to, FileOp op) {
    return !FileFault(op) && MoveFileW(from, to);
}

BOOL MoveEntry(std::u16string_view from, std::u16string_view to, FileOp op) {
    return MoveEntry(SystemPath(from).c_str(), SystemPath(to).c_str(), op);
}

BOOL MakeFolder(std::u16string_view path) {
    return CreateDirectoryW(SystemPath(path).c_str(), nullptr);
}

BOOL RemoveFolder(std::u16string_view path) { return RemoveDirectoryW(SystemPath(path).c_str()); }

BOOL DeleteStoreFile(const wchar_t* path) {
    return !FileFault(FileOp::StoreDelete) && DeleteFileW(path);
}

std::vector<std::u16string> EntriesOf(const std::u16string& folder, ListingPace* pace) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    // A folder that cannot be searched gives an empty list, which looks like an empty folder.
    const HANDLE search = FindFirstFileW(SystemPath(folder + u"*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::u16string name = FromWide(found.cFileName);
        if (name != u"." && name != u"..") {
            names.push_back(name);
        }
        if (pace != nullptr) {
            pace->Between();
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace norvalex
