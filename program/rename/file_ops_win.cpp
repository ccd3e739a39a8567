#include <utility>

#include "file_ops.h"
#include "wide_path.h"

namespace norvalex {
namespace {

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

BOOL MoveEntry(const wchar_t* from, const wchar_t* to, FileOp op) {
    return !FileFault(op) && MoveFileW(from, to);
}

BOOL DeleteStoreFile(const wchar_t* path) {
    return !FileFault(FileOp::StoreDelete) && DeleteFileW(path);
}

std::vector<std::u16string> EntriesOf(const std::u16string& folder) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePtr(folder + u"*.*"), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::u16string name = FromWide(found.cFileName);
        if (name != u"." && name != u"..") {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace norvalex
