/*
 * Implements JournalStream over a caller's byte vector, with a position that may lie past the end
 * of the data. Writes grow the vector as needed and, past sizeLimit_, store only the bytes that
 * fit before failing. Reads flag the end through atEnd_, which only the two seeks clear.
 */
#include "memory_journal_stream.h"

#include <algorithm>
#include <cstring>

namespace norvalex {

std::size_t MemoryJournalStream::Read(void* buffer, std::size_t size) {
    // A position past the end, after a seek or a truncate, leaves nothing to read instead of
    // underflowing.
    const std::uint64_t available =
        position_ < bytes_->size() ? bytes_->size() - position_ : std::uint64_t{0};
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
    if (count > 0) {
        std::memcpy(buffer, bytes_->data() + position_, count);
        position_ += count;
    }
    if (count < size) {
        atEnd_ = true;
    }
    return count;
}

bool MemoryJournalStream::Write(const void* data, std::size_t size) {
    // Two checks, so position_ + size cannot overflow. With limit 10, position 8 and size 5, this
    // branch writes 2 bytes, then fails.
    if (position_ > sizeLimit_ || size > sizeLimit_ - position_) {
        // A full disk takes what fits, then fails.
        if (position_ < sizeLimit_) {
            Write(data, static_cast<std::size_t>(sizeLimit_ - position_));
        }
        return false;
    }
    const std::size_t end = static_cast<std::size_t>(position_) + size;
    if (bytes_->size() < end) {
        // A position beyond the data, as after SeekFromStart, grows the vector with zero bytes up
        // to it.
        bytes_->resize(end);
    }
    if (size > 0) {
        std::memcpy(bytes_->data() + position_, data, size);
    }
    position_ = end;
    return true;
}

bool MemoryJournalStream::SeekFromStart(std::uint64_t offset) {
    // Any offset is accepted, even one beyond the data; a later write fills the gap.
    position_ = offset;
    atEnd_ = false;
    return true;
}

bool MemoryJournalStream::SeekBeforeEnd(std::uint64_t distance) {
    if (distance > bytes_->size()) {
        return false;
    }
    position_ = bytes_->size() - distance;
    atEnd_ = false;
    return true;
}

bool MemoryJournalStream::Truncate(std::uint64_t size) {
    // Never grows the vector: truncating to a larger size only moves the position.
    if (size < bytes_->size()) {
        bytes_->resize(static_cast<std::size_t>(size));
    }
    position_ = size;
    return true;
}

bool MemoryJournalStream::Close() { return true; }

}  // namespace norvalex
