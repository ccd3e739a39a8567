// One in-memory volume that the processes of a simulation share: the
// entries (VolumeTree), which process has which file open or locked, and
// the power. The harness changes it directly as other programs would, reads
// it back whole (the census) and cuts its power; each process sees it
// through its own MemoryFileSystem. Nothing here touches real files or
// global state: given the seed, every run is the same.
//
// The volume outlives every process, stream and lock made on it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "volume_tree.h"

namespace norvalex::sim {

struct VolumeOptions {
    // False: every entry's id is 0, as on a volume that keeps no file IDs.
    bool keepIds = true;
    // The bytes all files may hold together (kMaxVolumeBytes when none).
    std::optional<std::uint64_t> sizeLimit;
    // Seeds the draws of PowerCut() (and of a hook's power cut).
    std::uint64_t seed = 1;
    // "X:\" or "\\server\share\".
    std::vector<std::u16string> roots{u"C:\\"};
};

// A stream of a process as the volume knows it.
struct OpenStream {
    std::uint64_t process = 0;
    VolumeNode* file = nullptr;
    bool writable = false;
};

class MemoryVolume {
public:
    explicit MemoryVolume(const VolumeOptions& options = {});
    MemoryVolume(const MemoryVolume&) = delete;
    MemoryVolume& operator=(const MemoryVolume&) = delete;

    // False when `root` is taken already or is no root.
    bool AddRoot(std::u16string_view root);

    // What another program does, with absolute paths and the rules a
    // process meets (an entry a process has open cannot be moved or
    // deleted), asking no hook. Each returns fs_error::kNone or the error.
    std::uint32_t MakeFolder(std::u16string_view path);
    // The folder and every missing one above it.
    std::uint32_t MakeFolders(std::u16string_view path);
    // Makes the file or gives it new bytes, durable at once; the size limit
    // does not apply.
    std::uint32_t WriteFile(std::u16string_view path, std::span<const std::uint8_t> bytes);
    std::uint32_t WriteFile(std::u16string_view path, std::string_view bytes);
    // Move's rules: never over another entry.
    std::uint32_t Rename(std::u16string_view from, std::u16string_view to);
    // A file, or a folder with everything in it.
    std::uint32_t Remove(std::u16string_view path);
    // Another program opens the entry, sharing reads and writes but not
    // deletion: until as many Releases, moving, deleting or replacing it,
    // opening it for writing, and moving or removing a folder above it fail
    // with a sharing violation. A power cut releases every hold.
    std::uint32_t Hold(std::u16string_view path);
    std::uint32_t Release(std::u16string_view path);

    std::optional<FsEntry> Look(std::u16string_view path) const;
    // A file's bytes as processes read them now.
    std::optional<std::vector<std::uint8_t>> ReadFile(std::u16string_view path) const;
    std::vector<CensusEntry> Census() const;

    // Every process stops (their streams and locks with them) and every
    // file keeps what FileContent::PowerCut leaves, drawn from `random` or
    // from the volume's own generator.
    void PowerCut();
    void PowerCut(std::mt19937_64& random);

    void SetSizeLimit(std::optional<std::uint64_t> limit) { tree_.SetSizeLimit(limit); }
    std::uint64_t UsedBytes() const { return tree_.UsedBytes(); }

    // The processes' side: MemoryFileSystem, its streams and locks.
    std::uint64_t StartProcess();
    // The process stops: its streams are closed and its locks released.
    void Kill(std::uint64_t process);
    // The same, for a process that has ended.
    void EndProcess(std::uint64_t process);
    bool IsAlive(std::uint64_t process) const;
    VolumeTree& Tree() { return tree_; }
    // Opens the file with the sharing the program's C runtime streams use
    // (reads and writes shared, deletion not): a store lock refuses every
    // open, another program's hold a writing one. Create makes the file or
    // empties it, durable at once.
    std::uint32_t Open(std::uint64_t process, const VolumePath& path, OpenMode mode,
                       std::uint64_t& stream);
    // Null once the stream is closed or its process has stopped.
    const OpenStream* Stream(std::uint64_t stream) const;
    void Close(std::uint64_t stream);
    // Opens the file (made when missing) with no sharing at all.
    std::uint32_t Lock(std::uint64_t process, const VolumePath& path, std::uint64_t& lock);
    void Unlock(std::uint64_t lock);

private:
    std::uint32_t Parse(std::u16string_view path, VolumePath& out) const;
    void CloseAllOf(std::uint64_t process);

    VolumeTree tree_;
    std::mt19937_64 random_;
    std::uint64_t nextNumber_ = 1;             // processes, streams and locks
    std::map<std::uint64_t, bool> processes_;  // alive
    std::map<std::uint64_t, OpenStream> streams_;
    std::map<std::uint64_t, std::pair<std::uint64_t, VolumeNode*>> locks_;  // process, file
};

}  // namespace norvalex::sim
