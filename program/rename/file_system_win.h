// The program's file system: the Win32 calls, each behind the fault hook of
// file_ops.h, so that the tests on real files can fail any one of them.
#pragma once

#include "file_system.h"

namespace norvalex {

// The one file system of the process.
FileSystem& SystemFileSystem();

// A file of the disk as a journal stream (no hook): "wb", "rb" or "r+b" by
// `mode`; null when it cannot be opened.
std::unique_ptr<JournalStream> OpenFileStream(const std::u16string& path, OpenMode mode);

}  // namespace norvalex
