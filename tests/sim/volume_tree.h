// The entries of an in-memory volume and the rules a Win32 process meets on
// NTFS when it changes them: names compared with letter case folded and
// stored as given, no overwriting move, only empty folders removed, and an
// entry that someone has open neither moved nor deleted (also not with a
// folder above it). It knows no processes: MemoryVolume keeps those and
// marks the entries they hold.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "volume_node.h"
#include "volume_path.h"

namespace norvalex::sim {

// One entry of a census: every folder and file of the volume, in listing
// order, parents before their children.
struct CensusEntry {
    std::u16string path;  // "C:\folder\name", names as stored
    bool folder = false;
    std::uint64_t id = 0;
    std::vector<std::uint8_t> bytes;  // a file's

    friend bool operator==(const CensusEntry&, const CensusEntry&) = default;
};

// Without a size limit the volume still holds no more than this, so that a
// write far past the end fails as a full disk instead of exhausting memory.
inline constexpr std::uint64_t kMaxVolumeBytes = std::uint64_t{1} << 30;

// Beyond fs_error's: what Win32 reports for these cases.
inline constexpr std::uint32_t kNotSameDevice = 17;  // a move between two roots
inline constexpr std::uint32_t kNotAFolder = 267;    // RemoveFolder of a file

class VolumeTree {
public:
    explicit VolumeTree(bool keepIds) : keepIds_(keepIds) {}

    // `root` as VolumePath has it ("X:", "\\server\share"); false when
    // there is one already.
    bool AddRoot(std::u16string_view root);

    // Where `path` leads: its entry, or the folder it would be in (error
    // kFileNotFound), or neither (kPathNotFound: a folder on the way is
    // missing or is a file, or the root is unknown).
    struct Place {
        VolumeNode* parent = nullptr;  // null for a root
        VolumeNode* node = nullptr;
        std::uint32_t error = fs_error::kNone;
    };
    Place Find(const VolumePath& path) const;

    // Each returns fs_error::kNone or the error the caller reports.
    std::uint32_t List(const VolumePath& folder, std::vector<FsEntry>& entries) const;
    std::uint32_t Look(const VolumePath& path, FsEntry& entry) const;
    std::uint32_t Move(const VolumePath& from, const VolumePath& to);
    std::uint32_t Replace(const VolumePath& from, const VolumePath& to);
    std::uint32_t MakeFolder(const VolumePath& path);
    std::uint32_t RemoveFolder(const VolumePath& path);
    std::uint32_t Delete(const VolumePath& path);
    // A file, or a folder with everything in it, when nothing there is open.
    std::uint32_t RemoveTree(const VolumePath& path);
    // The file at `path`, made empty when missing and `create`; refuses a
    // folder (kAccessDenied). Sharing is the caller's to check.
    std::uint32_t FindFile(const VolumePath& path, bool create, VolumeNode*& file);

    // A file's bytes changed under the size limit: a write that does not
    // fit writes what fits and fails with kDiskFull, as does an extension
    // that does not fit (which changes nothing).
    std::uint32_t Write(VolumeNode& file, std::uint64_t offset, std::span<const std::uint8_t> data,
                        std::size_t& written);
    std::uint32_t Truncate(VolumeNode& file, std::uint64_t size);
    // New bytes, durable at once, whatever the limit.
    void Reset(VolumeNode& file, std::vector<std::uint8_t> bytes);

    void SetSizeLimit(std::optional<std::uint64_t> limit) { sizeLimit_ = limit; }
    std::uint64_t UsedBytes() const { return usedBytes_; }
    bool KeepsIds() const { return keepIds_; }

    // Every file's bytes as the disk kept them (FileContent::PowerCut), in
    // census order, and nobody holding anything.
    void PowerCut(std::mt19937_64& random);

    std::vector<CensusEntry> Census() const;

private:
    using Children = std::map<std::u16string, std::unique_ptr<VolumeNode>>;

    std::unique_ptr<VolumeNode> NewNode(std::u16string_view name, bool folder);
    static VolumeNode& Attach(VolumeNode& folder, std::unique_ptr<VolumeNode> node);
    static std::unique_ptr<VolumeNode> Detach(VolumeNode& node);
    // Takes `node` and everything under it off the volume.
    void Drop(VolumeNode& node);
    // `to`'s checks shared by Move and Replace, after `from` was found.
    std::uint32_t FindTarget(const Place& from, const VolumePath& fromPath, const VolumePath& to,
                             Place& target) const;
    void Rename(VolumeNode& node, VolumeNode& folder, std::u16string_view name);
    std::uint64_t Limit() const { return sizeLimit_.value_or(kMaxVolumeBytes); }

    bool keepIds_;
    std::uint64_t nextId_ = 1;
    std::optional<std::uint64_t> sizeLimit_;
    std::uint64_t usedBytes_ = 0;
    Children roots_;
};

}  // namespace norvalex::sim
