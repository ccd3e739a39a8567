/*
 * Range-checked reads over a byte source that are charged against one per-file budget, and a
 * source that serves a memory buffer.
 */
#include "byte_source.h"

#include <cstring>

namespace norvalex {

bool BoundedReader::Read(uint64_t offset, size_t size, uint8_t* out) {
    // Comparing with size_ - offset keeps offset + size from overflowing; an offset equal to the
    // size with a length of 0 passes.
    if (offset > size_ || size > size_ - offset) return false;
    if (size > kReadBudget - used_) return false;
    if (size == 0) return true;
    // The budget is charged before the source is asked, whatever that read returns.
    used_ += size;
    return source_.ReadAt(offset, out, size);
}

bool BoundedReader::ReadBlock(uint64_t offset, size_t size, std::vector<uint8_t>& out) {
    if (offset > size_ || size > size_ - offset || size > kReadBudget - used_) return false;
    out.resize(size);
    return Read(offset, size, out.data());
}

bool MemoryByteSource::ReadAt(uint64_t offset, uint8_t* out, size_t size) {
    if (offset > size_ || size > size_ - offset) return false;
    std::memcpy(out, data_ + offset, size);
    read_ += size;
    return true;
}

}  // namespace norvalex
