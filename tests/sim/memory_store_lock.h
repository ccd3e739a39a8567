// The store lock of a process on the in-memory volume: the lock file open
// with no sharing. Destroying it releases the lock, asking no hook; a lock
// whose process has stopped was released by the volume already.
#pragma once

#include <cstdint>
#include <memory>

#include "file_system.h"
#include "memory_process.h"

namespace norvalex::sim {

class MemoryStoreLock final : public StoreLock {
public:
    MemoryStoreLock(std::shared_ptr<MemoryProcess> process, std::uint64_t lock)
        : process_(std::move(process)), lock_(lock) {}
    ~MemoryStoreLock() override { process_->Volume().Unlock(lock_); }

private:
    std::shared_ptr<MemoryProcess> process_;
    std::uint64_t lock_;
};

}  // namespace norvalex::sim
