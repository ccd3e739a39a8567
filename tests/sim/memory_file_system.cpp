/*
 * Every call here takes the same path through the shared MemoryProcess. Begin asks the hook and
 * may end the call at once. Parse resolves each path against the current folder, then the volume
 * or its tree does the work. Done stores any error as LastError and turns it into the bool result.
 * A parse error skips the tree but still goes through Done, so it is reported like any volume
 * error. Open and LockStore wrap the id the volume returns in an object that shares the process,
 * so it can outlive this file system and still see the process as stopped.
 */
#include "memory_file_system.h"

#include <utility>

#include "memory_store_lock.h"
#include "memory_stream.h"

namespace norvalex::sim {

// The process is shared with every stream and lock made later; constructing it starts a process on
// the volume.
MemoryFileSystem::MemoryFileSystem(MemoryVolume& volume, std::u16string_view currentFolder)
    : process_(std::make_shared<MemoryProcess>(volume, currentFolder)) {}

// The process is ended here, not when its last owner goes, so streams and locks still alive
// afterwards find it stopped.
MemoryFileSystem::~MemoryFileSystem() { process_->End(); }

bool MemoryFileSystem::List(const std::u16string& folder, std::vector<FsEntry>& entries,
                            ListingPace* pace) {
    // A false Begin means the hook failed the call or the process is stopped; LastError is already
    // set and nothing was read.
    if (!process_->Begin(FsMethod::List, FileOp::List, folder)) return false;
    VolumePath path;
    std::vector<FsEntry> listed;
    std::uint32_t error = process_->Parse(folder, path);
    // Entries go into a local vector first, so `entries` keeps its old contents when the call
    // fails.
    if (error == fs_error::kNone) error = process_->Volume().Tree().List(path, listed);
    if (!process_->Done(error)) return false;
    // Read whole first: the pace may change the volume meanwhile.
    entries.clear();
    // Between runs after each entry is handed over; three entries give three calls, the last one
    // after the final entry.
    for (FsEntry& entry : listed) {
        entries.push_back(std::move(entry));
        if (pace != nullptr) pace->Between();
    }
    return true;
}

bool MemoryFileSystem::Look(const std::u16string& path, FsEntry& entry) {
    if (!process_->Begin(FsMethod::Look, FileOp::List, path)) return false;
    VolumePath parsed;
    std::uint32_t error = process_->Parse(path, parsed);
    if (error == fs_error::kNone) error = process_->Volume().Tree().Look(parsed, entry);
    return process_->Done(error);
}

bool MemoryFileSystem::Move(const std::u16string& from, const std::u16string& to, FileOp op) {
    // `op` only reaches the hook; the tree call is the same Move whatever `op` is.
    if (!process_->Begin(FsMethod::Move, op, from, to)) return false;
    VolumePath source;
    VolumePath target;
    std::uint32_t error = process_->Parse(from, source);
    // `to` is parsed only when `from` parsed, so a bad source reports its own error rather than
    // the target's.
    if (error == fs_error::kNone) error = process_->Parse(to, target);
    if (error == fs_error::kNone) error = process_->Volume().Tree().Move(source, target);
    return process_->Done(error);
}

bool MemoryFileSystem::Replace(const std::u16string& from, const std::u16string& to) {
    // The hook always sees StoreMove here; callers cannot choose the op as they can for Move.
    if (!process_->Begin(FsMethod::Replace, FileOp::StoreMove, from, to)) return false;
    VolumePath source;
    VolumePath target;
    std::uint32_t error = process_->Parse(from, source);
    if (error == fs_error::kNone) error = process_->Parse(to, target);
    if (error == fs_error::kNone) error = process_->Volume().Tree().Replace(source, target);
    return process_->Done(error);
}

bool MemoryFileSystem::MakeFolder(const std::u16string& path, FileOp op) {
    if (!process_->Begin(FsMethod::MakeFolder, op, path)) return false;
    VolumePath parsed;
    std::uint32_t error = process_->Parse(path, parsed);
    // `op` only reaches the hook; the tree call is the same whatever `op` is.
    if (error == fs_error::kNone) error = process_->Volume().Tree().MakeFolder(parsed);
    return process_->Done(error);
}

bool MemoryFileSystem::RemoveFolder(const std::u16string& path) {
    if (!process_->Begin(FsMethod::RemoveFolder, FileOp::RemoveFolder, path)) return false;
    VolumePath parsed;
    std::uint32_t error = process_->Parse(path, parsed);
    if (error == fs_error::kNone) error = process_->Volume().Tree().RemoveFolder(parsed);
    return process_->Done(error);
}

bool MemoryFileSystem::Delete(const std::u16string& path) {
    if (!process_->Begin(FsMethod::Delete, FileOp::StoreDelete, path)) return false;
    VolumePath parsed;
    std::uint32_t error = process_->Parse(path, parsed);
    if (error == fs_error::kNone) error = process_->Volume().Tree().Delete(parsed);
    return process_->Done(error);
}

std::unique_ptr<JournalStream> MemoryFileSystem::Open(const std::u16string& path, OpenMode mode) {
    // The mode is passed on so the hook can tell a Create from a Read or an Update.
    if (!process_->Begin(FsMethod::Open, FileOp::JournalOpen, path, {}, mode)) return nullptr;
    VolumePath parsed;
    std::uint64_t stream = 0;
    std::uint32_t error = process_->Parse(path, parsed);
    if (error == fs_error::kNone) {
        // The stream is opened under this process's id, which ties it to the process's end.
        error = process_->Volume().Open(process_->Id(), parsed, mode, stream);
    }
    if (!process_->Done(error)) return nullptr;
    // The stream keeps the path as the caller gave it, and each of its calls passes that path to
    // the hook, where it is resolved again.
    return std::make_unique<MemoryStream>(process_, stream, path);
}

std::unique_ptr<StoreLock> MemoryFileSystem::LockStore(const std::u16string& path) {
    if (!process_->Begin(FsMethod::LockStore, FileOp::StoreLock, path)) return nullptr;
    VolumePath parsed;
    std::uint64_t lock = 0;
    std::uint32_t error = process_->Parse(path, parsed);
    if (error == fs_error::kNone) error = process_->Volume().Lock(process_->Id(), parsed, lock);
    if (!process_->Done(error)) return nullptr;
    // Destroying the returned lock releases it on the volume without asking the hook.
    return std::make_unique<MemoryStoreLock>(process_, lock);
}

}  // namespace norvalex::sim
