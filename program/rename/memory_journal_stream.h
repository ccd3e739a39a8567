// A journal stream over a byte vector, with an optional size limit that makes
// writes fail as a full disk would: the bytes that fit are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "journal_stream.h"

namespace norvalex {

class MemoryJournalStream final : public JournalStream {
public:
    explicit MemoryJournalStream(std::vector<std::uint8_t>* bytes,
                                 std::size_t sizeLimit = std::numeric_limits<std::size_t>::max())
        : bytes_(bytes), sizeLimit_(sizeLimit) {}

    std::size_t Read(void* buffer, std::size_t size) override;
    bool Write(const void* data, std::size_t size) override;
    bool SeekFromStart(std::uint64_t offset) override;
    bool SeekBeforeEnd(std::uint64_t distance) override;
    std::uint64_t Size() override { return bytes_->size(); }
    bool Sync() override { return true; }
    bool Truncate(std::uint64_t size) override;
    bool AtEnd() const override { return atEnd_; }
    bool Close() override;

private:
    std::vector<std::uint8_t>* bytes_;  // not owned; outlives the stream
    std::size_t sizeLimit_;
    std::uint64_t position_ = 0;
    bool atEnd_ = false;
};

}  // namespace norvalex
