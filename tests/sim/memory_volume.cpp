/*
 * Keeps one VolumeTree of entries alongside three maps that share a single counter: live
 * processes, their open streams and their locks. The methods taking a text path act as another
 * program would. They parse the path with no current folder, hand the parsed form to the tree, and
 * return the first nonzero error. The process-side methods take an already parsed VolumePath and
 * record each stream or lock with its owning process and its VolumeNode. They also raise the
 * node's openStreams or set its locked flag, which the tree's sharing rules read. Kill, EndProcess
 * and a power cut all release a process's streams and locks through CloseAllOf.
 */
#include "memory_volume.h"

#include <utility>

namespace norvalex::sim {
namespace {

// Returned only by Release, when the entry exists but its hold count is already zero.
constexpr std::uint32_t kNotLocked = 158;  // ERROR_NOT_LOCKED: a Release with no Hold

}  // namespace

// The tree is built with keepIds before the size limit and the roots are applied. A root that
// AddRoot refuses is simply not added, since its result is not looked at here. random_ is what
// PowerCut() with no argument draws from.
MemoryVolume::MemoryVolume(const VolumeOptions& options)
    : tree_(options.keepIds), random_(options.seed) {
    tree_.SetSizeLimit(options.sizeLimit);
    for (const std::u16string& root : options.roots) AddRoot(root);
}

// Accepts the text only when it parses into a root with no names after it, so "C:\\" reaches the
// tree while "C:\\d" returns false first. The tree then refuses a root it already has.
bool MemoryVolume::AddRoot(std::u16string_view root) {
    VolumePath path;
    return ParseVolumePath(root, nullptr, path) == fs_error::kNone && path.names.empty() &&
           tree_.AddRoot(path.root);
}

// Every text-taking method of the volume goes through here and passes no current folder.
std::uint32_t MemoryVolume::Parse(std::u16string_view path, VolumePath& out) const {
    return ParseVolumePath(path, nullptr, out);
}

std::uint32_t MemoryVolume::MakeFolder(std::u16string_view path) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    return tree_.MakeFolder(parsed);
}

// Creates each prefix in turn: for C:\a\b it tries C:\a and then C:\a\b. An AlreadyExists error is
// forgiven only when Look confirms the existing entry is a folder. A file standing at any level
// stops the walk with that error. Folders made before a failure stay made.
std::uint32_t MemoryVolume::MakeFolders(std::u16string_view path) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    // Starts at the bare root, and one name is appended per step.
    VolumePath step{parsed.root, {}};
    for (const std::u16string& name : parsed.names) {
        step.names.push_back(name);
        const std::uint32_t error = tree_.MakeFolder(step);
        FsEntry entry;
        if (error != fs_error::kNone &&
            !(error == fs_error::kAlreadyExists && tree_.Look(step, entry) == fs_error::kNone &&
              entry.folder)) {
            return error;
        }
    }
    return fs_error::kNone;
}

// FindFile with create set yields the node whether it existed or was just made. A path naming a
// folder or a missing parent returns FindFile's error instead. Streams that processes have open do
// not block the write, and Reset replaces the bytes whole.
std::uint32_t MemoryVolume::WriteFile(std::u16string_view path,
                                      std::span<const std::uint8_t> bytes) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    VolumeNode* file = nullptr;
    if (const std::uint32_t error = tree_.FindFile(parsed, true, file)) return error;
    // A store lock or any outstanding Hold refuses the write, leaving the old bytes.
    if (file->locked || file->heldByOthers > 0) return fs_error::kSharingViolation;
    tree_.Reset(*file, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return fs_error::kNone;
}

// Views the chars as bytes without copying. The span overload copies them into the file's new
// content.
std::uint32_t MemoryVolume::WriteFile(std::u16string_view path, std::string_view bytes) {
    return WriteFile(path,
                     std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Both paths are parsed before anything moves, so a target that fails to parse leaves the source
// untouched. Every other refusal is the tree's Move.
std::uint32_t MemoryVolume::Rename(std::u16string_view from, std::u16string_view to) {
    VolumePath source;
    VolumePath target;
    if (const std::uint32_t error = Parse(from, source)) return error;
    if (const std::uint32_t error = Parse(to, target)) return error;
    return tree_.Move(source, target);
}

std::uint32_t MemoryVolume::Remove(std::u16string_view path) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    return tree_.RemoveTree(parsed);
}

// Works on folders as well as files, because it uses Find rather than FindFile. Holds stack: two
// Holds need two Releases before heldByOthers is zero again, and that count is what WriteFile and
// Open check.
std::uint32_t MemoryVolume::Hold(std::u16string_view path) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    const VolumeTree::Place place = tree_.Find(parsed);
    if (place.node == nullptr) return place.error;
    ++place.node->heldByOthers;
    return fs_error::kNone;
}

// A missing entry returns Find's error. An entry with no holds returns kNotLocked, so the count
// never wraps below zero.
std::uint32_t MemoryVolume::Release(std::u16string_view path) {
    VolumePath parsed;
    if (const std::uint32_t error = Parse(path, parsed)) return error;
    const VolumeTree::Place place = tree_.Find(parsed);
    if (place.node == nullptr) return place.error;
    if (place.node->heldByOthers == 0) return kNotLocked;
    --place.node->heldByOthers;
    return fs_error::kNone;
}

// Any parse or lookup error collapses to nullopt, so callers cannot tell a bad path from a missing
// entry.
std::optional<FsEntry> MemoryVolume::Look(std::u16string_view path) const {
    VolumePath parsed;
    FsEntry entry;
    if (Parse(path, parsed) != fs_error::kNone || tree_.Look(parsed, entry) != fs_error::kNone) {
        return std::nullopt;
    }
    return entry;
}

// Returns Bytes(), the content as processes would read it now, unsynced writes included. A folder
// yields nullopt, just like a missing entry.
std::optional<std::vector<std::uint8_t>> MemoryVolume::ReadFile(std::u16string_view path) const {
    VolumePath parsed;
    if (Parse(path, parsed) != fs_error::kNone) return std::nullopt;
    const VolumeTree::Place place = tree_.Find(parsed);
    if (place.node == nullptr || place.node->folder) return std::nullopt;
    return place.node->content.Bytes();
}

std::vector<CensusEntry> MemoryVolume::Census() const { return tree_.Census(); }

// Uses the volume's own generator, seeded from VolumeOptions, so two volumes built with the same
// seed and the same calls cut the same way.
void MemoryVolume::PowerCut() { PowerCut(random_); }

// Live processes are killed first, which closes their streams and drops their locks before the
// tree decides what each file keeps. Processes already dead are skipped, and killed ones stay in
// the map marked false, so IsAlive still answers for them.
void MemoryVolume::PowerCut(std::mt19937_64& random) {
    for (auto& [process, alive] : processes_) {
        if (alive) Kill(process);
    }
    tree_.PowerCut(random);
}

// Process, stream and lock numbers all come from nextNumber_, which starts at 1. No process,
// stream or lock ever shares a number with another.
std::uint64_t MemoryVolume::StartProcess() {
    const std::uint64_t process = nextNumber_++;
    processes_.emplace(process, true);
    return process;
}

// Walks both maps and erases through the iterator that erase returns, so removal does not break
// the loop. Each removed stream lowers its file's openStreams, and each removed lock clears its
// file's locked flag. Without this, the tree would keep refusing moves and deletes for a process
// that is gone.
void MemoryVolume::CloseAllOf(std::uint64_t process) {
    for (auto at = streams_.begin(); at != streams_.end();) {
        if (at->second.process != process) {
            ++at;
            continue;
        }
        --at->second.file->openStreams;
        at = streams_.erase(at);
    }
    for (auto at = locks_.begin(); at != locks_.end();) {
        if (at->second.first != process) {
            ++at;
            continue;
        }
        at->second.second->locked = false;
        at = locks_.erase(at);
    }
}

// An unknown process number is ignored. A known one stays in the map marked false, unlike after
// EndProcess.
void MemoryVolume::Kill(std::uint64_t process) {
    const auto at = processes_.find(process);
    if (at == processes_.end()) return;
    at->second = false;
    CloseAllOf(process);
}

// Releases first and then forgets the process entirely, so IsAlive returns false through the
// missing-key branch.
void MemoryVolume::EndProcess(std::uint64_t process) {
    CloseAllOf(process);
    processes_.erase(process);
}

bool MemoryVolume::IsAlive(std::uint64_t process) const {
    const auto at = processes_.find(process);
    return at != processes_.end() && at->second;
}

// CreateNew fails with AlreadyExists when any entry, file or folder, is at the path. Create and
// CreateNew let FindFile make the file, while Read and Update need it to exist already.
std::uint32_t MemoryVolume::Open(std::uint64_t process, const VolumePath& path, OpenMode mode,
                                 std::uint64_t& stream) {
    VolumeNode* file = nullptr;
    const bool create = mode == OpenMode::Create || mode == OpenMode::CreateNew;
    if (mode == OpenMode::CreateNew && tree_.Find(path).node != nullptr) {
        return fs_error::kAlreadyExists;
    }
    if (const std::uint32_t error = tree_.FindFile(path, create, file)) {
        return error;
    }
    // A store lock refuses every mode. Another program's hold refuses only the modes that can
    // write, so Read still opens a held file.
    if (file->locked || (mode != OpenMode::Read && file->heldByOthers > 0)) {
        return fs_error::kSharingViolation;
    }
    // Emptying comes after the sharing checks, so a refused Create leaves the old bytes in place.
    if (create) tree_.Reset(*file, {});
    // The openStreams count and the stream record are added together. Close and CloseAllOf remove
    // both together.
    ++file->openStreams;
    stream = nextNumber_++;
    streams_.emplace(stream, OpenStream{process, file, mode != OpenMode::Read});
    return fs_error::kNone;
}

// The pointer points into streams_ and stays valid until Close, Kill, EndProcess or a power cut
// erases that stream.
const OpenStream* MemoryVolume::Stream(std::uint64_t stream) const {
    const auto at = streams_.find(stream);
    return at == streams_.end() ? nullptr : &at->second;
}

// An unknown or already closed stream number is ignored, so closing twice does nothing.
void MemoryVolume::Close(std::uint64_t stream) {
    const auto at = streams_.find(stream);
    if (at == streams_.end()) return;
    --at->second.file->openStreams;
    streams_.erase(at);
}

// The file is made when missing, but its folder is not. Any state the node reports as Busy refuses
// the lock before locked is set.
std::uint32_t MemoryVolume::Lock(std::uint64_t process, const VolumePath& path,
                                 std::uint64_t& lock) {
    VolumeNode* file = nullptr;
    if (const std::uint32_t error = tree_.FindFile(path, true, file)) return error;
    if (file->Busy()) return fs_error::kSharingViolation;
    file->locked = true;
    lock = nextNumber_++;
    locks_.emplace(lock, std::make_pair(process, file));
    return fs_error::kNone;
}

// An unknown lock number is ignored. Otherwise it clears the file's flag and forgets which process
// had it.
void MemoryVolume::Unlock(std::uint64_t lock) {
    const auto at = locks_.find(lock);
    if (at == locks_.end()) return;
    at->second.second->locked = false;
    locks_.erase(at);
}

}  // namespace norvalex::sim
