// One process's view of an in-memory volume, behind the interface the
// batch, the undo and the store use, so that a seeded simulation runs the
// engine's own code against it. Several processes may share one volume.
//
// It answers as Win32 on NTFS does, where the simulation needs it:
// - Paths are absolute ("X:\...", "\\server\share\...", either also after
//   "\\?\") or relative to the process's current folder; names are taken
//   literally, as VolumePath describes (kInvalidName, kPathTooLong).
// - A path through a missing folder or a file: kPathNotFound; a missing
//   last name: kFileNotFound.
// - List: a folder's entries in NTFS's order (by the upper-cased name),
//   names as stored, with their ids; kPathNotFound when the folder is
//   missing or is a file. The trailing '\' may be left out. Look of a
//   root gives a folder named as the root ("C:").
// - Move: kAlreadyExists when `to` names another entry, whatever its case
//   (a case-only rename of the one entry renames it in place);
//   kAccessDenied for a folder into itself or its own subtree, or a root;
//   between two roots, 17 (ERROR_NOT_SAME_DEVICE). Files and folders alike,
//   across folders; never overwrites.
// - Replace: a file over a file, or to a new name; kAccessDenied when
//   either is a folder.
// - MakeFolder: kAlreadyExists when the name is taken. RemoveFolder:
//   kDirNotEmpty unless empty, 267 (ERROR_DIRECTORY) for a file. Delete:
//   files only (kAccessDenied for a folder).
// - An entry that is open (a stream of any process, a store lock, or a
//   hold of another program) is not moved, replaced or deleted, nor is a
//   folder above it moved or removed: kSharingViolation. The process's
//   own streams count too: the program's C runtime streams do not share
//   deletion, so a journal still open cannot be renamed on Windows either.
//   Streams share reads and writes; a hold refuses opening for writing; a
//   store lock refuses every other open.
// - Open: Create makes the file or empties it (durable at once); Read and
//   Update need the file; a folder gives kAccessDenied.
// - LockStore: null (kSharingViolation) while the file is locked or open;
//   the file is made when missing and stays when the lock goes.
// - Every call, and every call of its streams, first asks the hook (see
//   FsCall). A stopped process's calls never reach the volume: the first
//   throws ProcessStopped, the rest fail with kProcessStoppedError.
// - LastError keeps the error of the last call that failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "fs_call.h"
#include "memory_process.h"
#include "memory_volume.h"

namespace norvalex::sim {

class MemoryFileSystem final : public FileSystem {
public:
    // `currentFolder` is the program's folder ("C:\prog\"), where relative
    // paths start.
    MemoryFileSystem(MemoryVolume& volume, std::u16string_view currentFolder);
    // The process ends: its streams are closed and its locks released.
    ~MemoryFileSystem() override;

    bool List(const std::u16string& folder, std::vector<FsEntry>& entries,
              ListingPace* pace = nullptr) override;
    bool Look(const std::u16string& path, FsEntry& entry) override;
    bool Move(const std::u16string& from, const std::u16string& to,
              FileOp op = FileOp::Move) override;
    bool Replace(const std::u16string& from, const std::u16string& to) override;
    bool MakeFolder(const std::u16string& path, FileOp op = FileOp::CreateFolder) override;
    bool RemoveFolder(const std::u16string& path) override;
    bool Delete(const std::u16string& path) override;
    std::unique_ptr<JournalStream> Open(const std::u16string& path, OpenMode mode) override;
    std::unique_ptr<StoreLock> LockStore(const std::u16string& path) override;
    std::uint32_t LastError() const override { return process_->LastError(); }

    void SetHook(FsHook hook) { process_->SetHook(std::move(hook)); }
    // Off: a stop never throws; the engine runs on and every call fails.
    void SetThrowWhenStopped(bool on) { process_->SetThrowWhenStopped(on); }
    // Stops the process from outside: its next call throws.
    void Kill() { process_->Kill(); }
    bool Alive() const { return process_->Alive(); }
    std::uint64_t ProcessId() const { return process_->Id(); }
    // How many calls asked the hook so far: the sequence number of the last.
    std::uint64_t Calls() const { return process_->Calls(); }

private:
    std::shared_ptr<MemoryProcess> process_;
};

}  // namespace norvalex::sim
