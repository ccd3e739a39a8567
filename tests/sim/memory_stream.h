// A journal stream on a file of the in-memory volume: every write reaches
// the volume at once (a stopped process leaves it there) and survives a
// power cut only once synced. Each call asks the process's hook first.
// Destroying an open stream closes it quietly, asking nothing: a destructor
// must not be where a process is stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "journal_stream.h"
#include "memory_process.h"

namespace norvalex::sim {

// What a call on a stream that was closed reports.
inline constexpr std::uint32_t kInvalidHandle = 6;
// SeekBeforeEnd past the start.
inline constexpr std::uint32_t kNegativeSeek = 131;

class MemoryStream final : public JournalStream {
public:
    MemoryStream(std::shared_ptr<MemoryProcess> process, std::uint64_t stream, std::u16string path);
    ~MemoryStream() override;

    std::size_t Read(void* buffer, std::size_t size) override;
    // A stream opened for reading refuses writes, cuts and syncs
    // (kAccessDenied). On a full volume the bytes that fit are written.
    bool Write(const void* data, std::size_t size) override;
    bool SeekFromStart(std::uint64_t offset) override;
    bool SeekBeforeEnd(std::uint64_t distance) override;
    // 0 when the call fails.
    std::uint64_t Size() override;
    bool Sync() override;
    bool Truncate(std::uint64_t size) override;
    bool AtEnd() const override { return atEnd_; }
    // Released whatever the answer; closing again does nothing and succeeds.
    bool Close() override;

private:
    // The file, when the call may go on; null when it fails (LastError set).
    VolumeNode* Begin(FsMethod method, FileOp op, bool writing = false);

    std::shared_ptr<MemoryProcess> process_;
    std::uint64_t stream_;
    std::u16string path_;
    std::uint64_t position_ = 0;
    bool atEnd_ = false;
    bool closed_ = false;
};

}  // namespace norvalex::sim
