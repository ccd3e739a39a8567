/*
 * Keeps the in-memory volume as a tree of nodes under named roots and carries out file operations
 * on it, each returning an fs_error code. Every operation resolves its paths through Find, whose
 * Place gives the parent, the node and why a lookup failed. Move and Replace then go through
 * Rename, which detaches the node and attaches it again under its new key. Write, Truncate, Reset,
 * Drop and PowerCut adjust usedBytes_ by the change in file sizes, and Write and Truncate weigh
 * growth against Limit().
 */
#include "volume_tree.h"

#include <algorithm>
#include <utility>

namespace norvalex::sim {
namespace {

// A folder counts as busy if anything below it is, so moving or removing a folder with an open
// file inside fails as a whole.
bool SubtreeBusy(const VolumeNode& node) {
    if (node.Busy()) return true;
    return std::any_of(node.children.begin(), node.children.end(),
                       [](const auto& child) { return SubtreeBusy(*child.second); });
}

// Whether `node` is `folder` or lies under it.
bool IsWithin(const VolumeNode* node, const VolumeNode& folder) {
    // Walks parents up to the root; Move uses it to refuse putting a folder into its own subtree,
    // which would detach that subtree into a loop no root reaches.
    for (; node != nullptr; node = node->parent) {
        if (node == &folder) return true;
    }
    return false;
}

template <typename Visit>
void ForEachNode(VolumeNode& node, const Visit& visit) {
    visit(node);
    for (auto& child : node.children) ForEachNode(*child.second, visit);
}

void AddToCensus(const VolumeNode& node, const std::u16string& folderPath,
                 std::vector<CensusEntry>& census) {
    for (const auto& [key, child] : node.children) {
        // Paths are built from stored names, not keys, so each entry shows its name as written,
        // while the order follows the keys.
        CensusEntry entry{folderPath + u'\\' + child->name, child->folder, child->id, {}};
        if (!child->folder) entry.bytes = child->content.Bytes();
        const std::u16string path = entry.path;  // the vector grows below
        census.push_back(std::move(entry));
        if (child->folder) AddToCensus(*child, path, census);
    }
}

FsEntry EntryOf(const VolumeNode& node) { return {node.name, node.folder, node.id}; }

}  // namespace

bool VolumeTree::AddRoot(std::u16string_view root) {
    std::u16string key = FoldedName(root);
    if (roots_.count(key) != 0) return false;
    roots_.emplace(std::move(key), NewNode(root, true));
    return true;
}

VolumeTree::Place VolumeTree::Find(const VolumePath& path) const {
    const auto root = roots_.find(FoldedName(path.root));
    // A missing root, or a missing or non-folder name before the last, gives kPathNotFound with no
    // parent; only a missing last name gives kFileNotFound with the parent set, which MakeFolder
    // and FindFile need to create there.
    if (root == roots_.end()) return {nullptr, nullptr, fs_error::kPathNotFound};
    Place place{nullptr, root->second.get(), fs_error::kNone};
    for (const std::u16string& name : path.names) {
        if (place.node == nullptr || !place.node->folder) {
            return {nullptr, nullptr, fs_error::kPathNotFound};
        }
        place.parent = place.node;
        const auto child = place.parent->children.find(FoldedName(name));
        place.node = child == place.parent->children.end() ? nullptr : child->second.get();
    }
    if (place.node == nullptr) place.error = fs_error::kFileNotFound;
    return place;
}

std::uint32_t VolumeTree::List(const VolumePath& folder, std::vector<FsEntry>& entries) const {
    const Place place = Find(folder);
    if (place.node == nullptr || !place.node->folder) return fs_error::kPathNotFound;
    entries.clear();
    for (const auto& child : place.node->children) entries.push_back(EntryOf(*child.second));
    return fs_error::kNone;
}

std::uint32_t VolumeTree::Look(const VolumePath& path, FsEntry& entry) const {
    const Place place = Find(path);
    if (place.node == nullptr) return place.error;
    entry = EntryOf(*place.node);
    return fs_error::kNone;
}

std::uint32_t VolumeTree::FindTarget(const Place& from, const VolumePath& fromPath,
                                     const VolumePath& to, Place& target) const {
    target = Find(to);
    // Checked in order: a missing destination folder, a root as destination, different roots, then
    // an entry already there. The target may be the source itself, so renaming "a" to "A" passes
    // and only changes the stored case.
    if (target.error == fs_error::kPathNotFound) return fs_error::kPathNotFound;
    if (target.parent == nullptr) return fs_error::kAlreadyExists;  // a root
    if (FoldedName(fromPath.root) != FoldedName(to.root)) return kNotSameDevice;
    if (target.node != nullptr && target.node != from.node) return fs_error::kAlreadyExists;
    return fs_error::kNone;
}

void VolumeTree::Rename(VolumeNode& node, VolumeNode& folder, std::u16string_view name) {
    std::unique_ptr<VolumeNode> taken = Detach(node);
    taken->name = name;
    Attach(folder, std::move(taken));
}

std::uint32_t VolumeTree::Move(const VolumePath& from, const VolumePath& to) {
    const Place source = Find(from);
    if (source.node == nullptr) return source.error;
    if (source.parent == nullptr) return fs_error::kAccessDenied;  // a root
    Place target;
    if (const std::uint32_t error = FindTarget(source, from, to, target)) return error;
    // The check starts from target.parent, so moving C:\a to C:\a\b is refused because b's parent
    // is a itself.
    if (source.node->folder && IsWithin(target.parent, *source.node)) {
        return fs_error::kAccessDenied;
    }
    // Busy state is weighed after every structural check, so a busy source still reports path
    // errors first.
    if (SubtreeBusy(*source.node)) return fs_error::kSharingViolation;
    // names.back() exists because FindTarget refused a target with no parent, which is a root.
    Rename(*source.node, *target.parent, to.names.back());
    return fs_error::kNone;
}

// Only a file can replace, only a file can be replaced, and only the two entries themselves are
// checked for being busy.
std::uint32_t VolumeTree::Replace(const VolumePath& from, const VolumePath& to) {
    const Place source = Find(from);
    if (source.node == nullptr) return source.error;
    if (source.parent == nullptr || source.node->folder) return fs_error::kAccessDenied;
    Place target = Find(to);
    if (target.error == fs_error::kPathNotFound) return fs_error::kPathNotFound;
    if (target.parent == nullptr || (target.node != nullptr && target.node->folder)) {
        return fs_error::kAccessDenied;
    }
    if (FoldedName(from.root) != FoldedName(to.root)) return kNotSameDevice;
    if (source.node->Busy() || (target.node != nullptr && target.node->Busy())) {
        return fs_error::kSharingViolation;
    }
    // A different target is dropped first so Attach finds its key free, since emplace would not
    // insert under a taken key. When the target is the source, nothing is dropped and only the
    // name changes.
    if (target.node != nullptr && target.node != source.node) Drop(*target.node);
    Rename(*source.node, *target.parent, to.names.back());
    return fs_error::kNone;
}

std::uint32_t VolumeTree::MakeFolder(const VolumePath& path) {
    const Place place = Find(path);
    // The root path counts as existing, and a missing parent folder stays kPathNotFound, so only
    // kFileNotFound creates.
    if (place.error == fs_error::kPathNotFound) return fs_error::kPathNotFound;
    if (place.node != nullptr) return fs_error::kAlreadyExists;
    Attach(*place.parent, NewNode(path.names.back(), true));
    return fs_error::kNone;
}

std::uint32_t VolumeTree::RemoveFolder(const VolumePath& path) {
    const Place place = Find(path);
    if (place.node == nullptr) return place.error;
    if (place.parent == nullptr) return fs_error::kAccessDenied;
    if (!place.node->folder) return kNotAFolder;
    // Emptiness is checked before the folder's own busy state, so a busy non-empty folder reports
    // kDirNotEmpty.
    if (!place.node->children.empty()) return fs_error::kDirNotEmpty;
    if (place.node->Busy()) return fs_error::kSharingViolation;
    Drop(*place.node);
    return fs_error::kNone;
}

std::uint32_t VolumeTree::Delete(const VolumePath& path) {
    const Place place = Find(path);
    if (place.node == nullptr) return place.error;
    if (place.parent == nullptr || place.node->folder) return fs_error::kAccessDenied;
    if (place.node->Busy()) return fs_error::kSharingViolation;
    Drop(*place.node);
    return fs_error::kNone;
}

// Removes a file or a whole folder in one step, refusing if any node in it is busy.
std::uint32_t VolumeTree::RemoveTree(const VolumePath& path) {
    const Place place = Find(path);
    if (place.node == nullptr) return place.error;
    if (place.parent == nullptr) return fs_error::kAccessDenied;
    if (SubtreeBusy(*place.node)) return fs_error::kSharingViolation;
    Drop(*place.node);
    return fs_error::kNone;
}

std::uint32_t VolumeTree::FindFile(const VolumePath& path, bool create, VolumeNode*& file) {
    const Place place = Find(path);
    if (place.node == nullptr) {
        // Creation uses the parent that Find leaves set only for kFileNotFound; C:\work\new.txt is
        // created when C:\work exists, while C:\nowhere\new.txt returns kPathNotFound.
        if (!create || place.error == fs_error::kPathNotFound) return place.error;
        file = &Attach(*place.parent, NewNode(path.names.back(), false));
        return fs_error::kNone;
    }
    if (place.node->folder) return fs_error::kAccessDenied;
    file = place.node;
    return fs_error::kNone;
}

std::uint32_t VolumeTree::Write(VolumeNode& file, std::uint64_t offset,
                                std::span<const std::uint8_t> data, std::size_t& written) {
    const std::uint64_t size = file.content.Bytes().size();
    // Free space is Limit() minus usedBytes_, clamped to zero. The file may grow to its size plus
    // that: with size 10, free 5, offset 12 and 8 bytes, maxEnd is 15, so 3 bytes are written and
    // kDiskFull is returned.
    const std::uint64_t free = usedBytes_ < Limit() ? Limit() - usedBytes_ : 0;
    const std::uint64_t maxEnd = size + free;
    written = data.size();
    // Testing offset against maxEnd first keeps maxEnd - offset from wrapping below zero.
    if (offset > maxEnd || data.size() > maxEnd - offset) {
        written = offset < maxEnd ? static_cast<std::size_t>(maxEnd - offset) : 0;
    }
    file.content.Write(offset, data.first(written));
    usedBytes_ = usedBytes_ - size + file.content.Bytes().size();
    return written == data.size() ? fs_error::kNone : fs_error::kDiskFull;
}

std::uint32_t VolumeTree::Truncate(VolumeNode& file, std::uint64_t size) {
    const std::uint64_t old = file.content.Bytes().size();
    const std::uint64_t free = usedBytes_ < Limit() ? Limit() - usedBytes_ : 0;
    // Only growth is weighed against free space; shrinking returns kNone.
    if (size > old && size - old > free) return fs_error::kDiskFull;
    file.content.Truncate(size);
    usedBytes_ = usedBytes_ - old + size;
    return fs_error::kNone;
}

// Not weighed against Limit(), so usedBytes_ may end above it, after which Write and Truncate see
// zero free space.
void VolumeTree::Reset(VolumeNode& file, std::vector<std::uint8_t> bytes) {
    usedBytes_ = usedBytes_ - file.content.Bytes().size() + bytes.size();
    file.content.Reset(std::move(bytes));
}

void VolumeTree::PowerCut(std::mt19937_64& random) {
    // Holds by other programs end, each file keeps what FileContent::PowerCut leaves, and
    // usedBytes_ is recounted from the sizes that result.
    usedBytes_ = 0;
    for (auto& root : roots_) {
        ForEachNode(*root.second, [&](VolumeNode& node) {
            node.heldByOthers = 0;
            node.content.PowerCut(random);
            usedBytes_ += node.content.Bytes().size();
        });
    }
}

std::vector<CensusEntry> VolumeTree::Census() const {
    std::vector<CensusEntry> census;
    // Depth-first from each root in key order: a folder's entry is followed by everything under it
    // before its next sibling.
    for (const auto& root : roots_) AddToCensus(*root.second, root.second->name, census);
    return census;
}

std::unique_ptr<VolumeNode> VolumeTree::NewNode(std::u16string_view name, bool folder) {
    auto node = std::make_unique<VolumeNode>();
    node->name = name;
    node->folder = folder;
    // With keepIds_ off every node gets id 0, so ids cannot tell entries apart; otherwise ids
    // count up from nextId_.
    node->id = keepIds_ ? nextId_++ : 0;
    return node;
}

VolumeNode& VolumeTree::Attach(VolumeNode& folder, std::unique_ptr<VolumeNode> node) {
    node->parent = &folder;
    VolumeNode& attached = *node;
    // Keyed by the folded name, so names that differ only in case share one slot.
    folder.children.emplace(FoldedName(attached.name), std::move(node));
    return attached;
}

std::unique_ptr<VolumeNode> VolumeTree::Detach(VolumeNode& node) {
    // The node must have a parent; callers reach this only for non-roots, since Move, Replace,
    // RemoveFolder, Delete and RemoveTree refuse roots.
    const auto at = node.parent->children.find(FoldedName(node.name));
    std::unique_ptr<VolumeNode> taken = std::move(at->second);
    node.parent->children.erase(at);
    taken->parent = nullptr;
    return taken;
}

void VolumeTree::Drop(VolumeNode& node) {
    // Sizes are subtracted over the whole subtree; the pointer Detach returns is discarded, which
    // frees that subtree.
    ForEachNode(node, [&](VolumeNode& each) { usedBytes_ -= each.content.Bytes().size(); });
    Detach(node);
}

}  // namespace norvalex::sim
