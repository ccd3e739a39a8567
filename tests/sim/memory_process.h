// One process on an in-memory volume, as its file system, streams and store
// locks share it: the hook it asks before every call, the numbering of its
// calls, its last error, and what happens once it is stopped. Shared
// (shared_ptr) so that a stream or a lock that outlives its file system
// still finds a process that answers "stopped".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "fs_call.h"
#include "memory_volume.h"
#include "volume_path.h"

namespace norvalex::sim {

class MemoryProcess {
public:
    // `currentFolder` is where relative paths start ("C:\prog\").
    MemoryProcess(MemoryVolume& volume, std::u16string_view currentFolder);
    MemoryProcess(const MemoryProcess&) = delete;
    MemoryProcess& operator=(const MemoryProcess&) = delete;
    ~MemoryProcess();

    // Asks the hook about one call. True: make the call. False: it fails
    // (LastError says why) and must change nothing. When the call meets the
    // process's stop (a kill or a power cut, from the hook or before),
    // throws ProcessStopped the first time; after that, and while an
    // exception unwinds the stack, it only returns false.
    bool Begin(FsMethod method, FileOp op, std::u16string_view path, std::u16string_view to = {},
               OpenMode mode = OpenMode::Read);
    // Records `error` (if any) as the call's failure; true when there was none.
    bool Done(std::uint32_t error);

    // Resolves a path as this process gives it to the system.
    std::uint32_t Parse(std::u16string_view path, VolumePath& out) const;

    // The process ends as a program that exits: its files are closed and its
    // calls from then on fail quietly.
    void End();
    // Stopped from outside, as a kill would: its next call throws.
    void Kill();
    bool Alive() const { return volume_.IsAlive(id_); }

    void SetHook(FsHook hook) { hook_ = std::move(hook); }
    // Off: a stop never throws, and the engine runs on with every call failing.
    void SetThrowWhenStopped(bool on) { throwWhenStopped_ = on; }

    MemoryVolume& Volume() { return volume_; }
    std::uint64_t Id() const { return id_; }
    std::uint64_t Calls() const { return sequence_; }
    std::uint32_t LastError() const { return lastError_; }

private:
    bool Stopped();

    MemoryVolume& volume_;
    std::uint64_t id_;
    std::optional<VolumePath> currentFolder_;
    FsHook hook_;
    std::uint64_t sequence_ = 0;
    std::uint32_t lastError_ = 0;
    bool throwWhenStopped_ = true;
    bool stopReported_ = false;
};

}  // namespace norvalex::sim
