/*
 * Tracks three things: a file's current bytes, the bytes durable since the last Sync, and the
 * changes logged since then. Write and Truncate apply each change to the current bytes and log it.
 * PowerCut rebuilds from the durable bytes plus a drawn prefix of the log, tears the next write,
 * and makes that result both current and durable.
 */
#include "file_content.h"

#include <algorithm>
#include <limits>

namespace norvalex::sim {

std::uint64_t DrawBelow(std::mt19937_64& random, std::uint64_t count) {
    // A count of 0 or 1 gives 0 without drawing a number.
    if (count <= 1) return 0;
    // Rejection keeps every number equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % count;
    std::uint64_t value = random();
    while (value >= limit) value = random();
    return value % count;
}

// `count` is how many of a write's bytes reach the disk (all of them but
// for the torn one).
void FileContent::Apply(std::vector<std::uint8_t>& bytes, const Change& change, std::size_t count) {
    const std::size_t at = static_cast<std::size_t>(change.at);
    if (!change.write) {
        // A cut shrinks the bytes or extends them with zeros.
        bytes.resize(at);
        return;
    }
    if (count == 0) return;
    if (bytes.size() < at + count) bytes.resize(at + count);
    std::copy_n(change.data.begin(), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

void FileContent::Write(std::uint64_t offset, std::span<const std::uint8_t> data) {
    if (data.empty()) return;
    Change change{true, offset, std::vector<std::uint8_t>(data.begin(), data.end())};
    Apply(bytes_, change, change.data.size());
    unsynced_.push_back(std::move(change));
}

void FileContent::Truncate(std::uint64_t size) {
    // A truncate to the current size is not logged.
    if (size == bytes_.size()) return;
    Change change{false, size, {}};
    Apply(bytes_, change, 0);
    unsynced_.push_back(std::move(change));
}

void FileContent::Sync() {
    durable_ = bytes_;
    unsynced_.clear();
}

void FileContent::Reset(std::vector<std::uint8_t> bytes) {
    bytes_ = std::move(bytes);
    Sync();
}

void FileContent::PowerCut(std::mt19937_64& random) {
    if (unsynced_.empty()) return;
    // kept lies in [0, size], so anywhere from none to all of the changes survive.
    const std::size_t kept = static_cast<std::size_t>(DrawBelow(random, unsynced_.size() + 1));
    std::vector<std::uint8_t> bytes = durable_;
    for (std::size_t i = 0; i < kept; ++i) Apply(bytes, unsynced_[i], unsynced_[i].data.size());
    // A truncate right after the kept changes is dropped whole, not torn.
    if (kept < unsynced_.size() && unsynced_[kept].write) {
        const Change& torn = unsynced_[kept];
        // The torn length lies in [0, size), so at least the last byte is lost; a one-byte write
        // loses everything.
        Apply(bytes, torn, static_cast<std::size_t>(DrawBelow(random, torn.data.size())));
    }
    Reset(std::move(bytes));
}

}  // namespace norvalex::sim
