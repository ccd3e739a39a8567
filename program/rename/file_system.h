// The file system as the batch, the undo and the undo store see it. The
// program's implementation is the Win32 one (file_system_win.h); tests give
// the same code an in-memory volume that can fail any operation, stop the
// process between two of them, lose unflushed bytes on a power cut, and let
// other programs change the folder meanwhile.
//
// Paths are absolute ("X:\...", "\\server\share\...", any length) or
// relative to the program's folder (the undo store: "undo\undo01.undo").
// Names are compared as the volume compares them: letter case folded
// (FileSystemUpperCase), stored as they were given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal_stream.h"
#include "listing_pace.h"

namespace norvalex {

// The system's error numbers the engine tells apart; any other number is
// passed on as it is, for the text of a message.
namespace fs_error {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kSharingViolation = 32;
inline constexpr std::uint32_t kLockViolation = 33;
inline constexpr std::uint32_t kFileExists = 80;
inline constexpr std::uint32_t kDiskFull = 112;
inline constexpr std::uint32_t kInvalidName = 123;
inline constexpr std::uint32_t kDirNotEmpty = 145;
inline constexpr std::uint32_t kAlreadyExists = 183;
inline constexpr std::uint32_t kPathTooLong = 206;
}  // namespace fs_error

// What an operation is for: a fault can be aimed at one kind (the tests
// fail "the second journal write", "every move of the store").
enum class FileOp {
    Move,          // an entry of the batch or the undo
    CreateFolder,  // a temporary subfolder
    JournalOpen,
    JournalWrite,
    JournalFlush,
    JournalClose,
    StoreDelete,  // a journal of the store
    StoreMove,    // a journal of the store renamed (rotation, storing)
    JournalSync,  // a journal's records made durable before their moves
    List,         // a folder read
    RemoveFolder,
    StoreLock,
    StoreFolder,  // the store's own folder, made when it is missing
};

struct FsEntry {
    std::u16string name;  // exactly as stored
    bool folder = false;
    // The volume's identity of the entry (its file ID); 0 where the volume
    // keeps none.
    std::uint64_t id = 0;
};

enum class OpenMode {
    Create,  // a new empty file, or an existing one emptied; read and write
    Read,    // an existing file, read only
    Update,  // an existing file, read and write, kept as it is
    // A new empty file; fails (kAlreadyExists) when the name is taken: a
    // journal is never written over one that the store may still need.
    CreateNew,
};

// Held while a run uses the undo store; released when destroyed, and by
// the system when the process that held it ends.
class StoreLock {
public:
    virtual ~StoreLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The entries of `folder` (ending with a backslash), "." and ".." left
    // out, read whole before the caller changes anything; `pace` (if any)
    // is called after each. False when the folder cannot be read.
    virtual bool List(const std::u16string& folder, std::vector<FsEntry>& entries,
                      ListingPace* pace = nullptr) = 0;
    // The entry at `path`, when there is one. False also when the system
    // could not tell: LastError is then not kFileNotFound or kPathNotFound.
    virtual bool Look(const std::u16string& path, FsEntry& entry) = 0;
    // Renames a file or folder; fails when `to` exists (whatever its case),
    // never overwrites.
    virtual bool Move(const std::u16string& from, const std::u16string& to,
                      FileOp op = FileOp::Move) = 0;
    // Renames a file over an existing file `to` in one step (or to a new
    // name): a reader sees either the old `to` or the new one.
    virtual bool Replace(const std::u16string& from, const std::u16string& to) = 0;
    virtual bool MakeFolder(const std::u16string& path, FileOp op = FileOp::CreateFolder) = 0;
    // Only an empty folder goes.
    virtual bool RemoveFolder(const std::u16string& path) = 0;
    // A file, read-only or not.
    virtual bool Delete(const std::u16string& path) = 0;
    // A file's bytes; null when it cannot be opened. Every write reaches
    // the system at once (a stopped process leaves it there); only Sync
    // makes it survive a power cut.
    virtual std::unique_ptr<JournalStream> Open(const std::u16string& path, OpenMode mode) = 0;
    // The lock of the undo store at `path` (a file); null when another
    // process holds it.
    virtual std::unique_ptr<StoreLock> LockStore(const std::u16string& path) = 0;
    // The error of the last operation that failed.
    virtual std::uint32_t LastError() const = 0;
};

// Whether `path` names an entry.
inline bool Exists(FileSystem& fs, const std::u16string& path) {
    FsEntry entry;
    return fs.Look(path, entry);
}

// Whether the system says that `path` is not there: a look that failed for
// another reason (the disk, a sharing violation) says neither, and what
// depends on an entry being gone must not take it for gone.
inline bool IsGone(FileSystem& fs, const std::u16string& path) {
    FsEntry entry;
    if (fs.Look(path, entry)) {
        return false;
    }
    const std::uint32_t error = fs.LastError();
    return error == fs_error::kFileNotFound || error == fs_error::kPathNotFound;
}

// The names in `folder`, or none when it cannot be read.
std::vector<std::u16string> NamesIn(FileSystem& fs, const std::u16string& folder,
                                    ListingPace* pace = nullptr);

}  // namespace norvalex
