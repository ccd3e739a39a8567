// A file's bytes as a power cut sees them: what the last Sync made durable,
// and the writes and cuts made since, in order. A power cut keeps the
// durable bytes, then the first k of those changes (k drawn), and tears the
// change after them at a drawn byte if it is a write: the disk wrote its
// cache out in order and stopped somewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace norvalex::sim {

// A number in [0, count), the same for the same generator on every
// platform (the standard fixes mt19937_64's output, not the distributions').
std::uint64_t DrawBelow(std::mt19937_64& random, std::uint64_t count);

class FileContent {
public:
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    const std::vector<std::uint8_t>& DurableBytes() const { return durable_; }
    std::size_t UnsyncedChanges() const { return unsynced_.size(); }

    // Zeros fill a gap between the end and `offset`.
    void Write(std::uint64_t offset, std::span<const std::uint8_t> data);
    // Cuts the bytes, or extends them with zeros.
    void Truncate(std::uint64_t size);
    void Sync();
    // New bytes that are durable at once: a file made or emptied, or written
    // whole by another program that the harness stands for.
    void Reset(std::vector<std::uint8_t> bytes);
    // What the disk holds after a power cut; durable from then on.
    void PowerCut(std::mt19937_64& random);

private:
    struct Change {
        bool write = false;
        std::uint64_t at = 0;            // a write's offset, or a cut's size
        std::vector<std::uint8_t> data;  // a write's bytes
    };

    static void Apply(std::vector<std::uint8_t>& bytes, const Change& change, std::size_t count);

    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> durable_;
    std::vector<Change> unsynced_;
};

}  // namespace norvalex::sim
