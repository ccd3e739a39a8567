#include "name_conflicts.h"

#include <cstddef>

#include "file_name_check.h"

namespace norvalex {
namespace {

// Who holds a name: how many renamed rows get it, and whether a row that
// keeps its name has it.
struct Holders {
    std::size_t firstRow;  // a row that holds the name
    int renamedRows = 0;
    bool keptByAnother = false;
};

// A slot of the index: part of the name's hash, to pass over other names
// without reading them, and the place of its Holders plus one (0: free).
struct Slot {
    std::uint32_t hashTag = 0;
    std::uint32_t holdersPlusOne = 0;
};

// The working memory of one search. It is kept for the thread's next search:
// a preview rebuild runs one per keystroke, and fresh memory of this size
// costs a page fault per page every time.
struct Scratch {
    std::vector<std::size_t> holdersOf;  // per row: its Holders' place, or kNoHolders
    std::vector<Holders> holders;        // in the order the names come
    std::vector<Slot> slots;             // open-addressed index of `holders`

    void swap(Scratch& other) {
        holdersOf.swap(other.holdersOf);
        holders.swap(other.holders);
        slots.swap(other.slots);
    }
};

constexpr std::size_t kNoHolders = static_cast<std::size_t>(-1);

// The thread's kept Scratch for as long as this lives.
class BorrowedScratch {
public:
    BorrowedScratch() { Kept().swap(scratch_); }
    ~BorrowedScratch() { Kept().swap(scratch_); }
    BorrowedScratch(const BorrowedScratch&) = delete;
    BorrowedScratch& operator=(const BorrowedScratch&) = delete;

    Scratch* operator->() { return &scratch_; }

private:
    static Scratch& Kept() {
        static thread_local Scratch kept;
        return kept;
    }

    Scratch scratch_;
};

// The Holders of every name, by its hash and then by the name itself. The
// index is too large for the processor's cache: Prefetch asks for a slot
// some names ahead.
class HolderTable {
public:
    HolderTable(std::vector<Holders>& holders, std::vector<Slot>& slots, std::size_t names,
                const std::function<std::u16string_view(std::size_t row)>& heldName,
                const std::function<std::u16string_view(std::size_t row)>& folderOf)
        : holders_(holders), slots_(slots), heldName_(heldName), folderOf_(folderOf) {
        std::size_t capacity = 16;
        while (capacity < 2 * names) capacity *= 2;
        slots_.assign(capacity, Slot{});
        holders_.clear();
        holders_.reserve(names);
    }

    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[StartIndex(hash)]); }

    // The place of the Holders of the name `row` holds; new ones added.
    std::size_t Find(std::size_t row, std::uint64_t hash) {
        const auto hashTag = static_cast<std::uint32_t>(hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t index = StartIndex(hash);; index = (index + 1) & mask) {
            Slot& slot = slots_[index];
            if (slot.holdersPlusOne == 0) {
                holders_.push_back(Holders{row});
                slot = {hashTag, static_cast<std::uint32_t>(holders_.size())};
                return holders_.size() - 1;
            }
            const std::size_t place = slot.holdersPlusOne - 1;
            const std::size_t first = holders_[place].firstRow;
            if (slot.hashTag == hashTag && SameFileSystemName(heldName_(first), heldName_(row)) &&
                (!folderOf_ || folderOf_(first) == folderOf_(row))) {
                return place;
            }
        }
    }

    Holders& operator[](std::size_t place) { return holders_[place]; }

private:
    // A product's low bits depend only on the factors' low bits: the start
    // comes from the high bits of a further multiplication.
    std::size_t StartIndex(std::uint64_t hash) const {
        const std::uint64_t mixed = (hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
    }

    std::vector<Holders>& holders_;
    std::vector<Slot>& slots_;
    const std::function<std::u16string_view(std::size_t row)>& heldName_;
    const std::function<std::u16string_view(std::size_t row)>& folderOf_;
};

}  // namespace

bool PathFits(std::size_t baseLength, std::u16string_view folder, std::u16string_view newName) {
    const std::size_t folderLength = folder.empty() ? 0 : folder.size() + 1;
    constexpr std::size_t kSubfolderLevel = 20 + 1;
    return baseLength + folderLength + kSubfolderLevel + newName.size() <= kLongestPath;
}

RowNameKey KeyOfRow(std::u16string_view currentName, std::u16string_view newName, bool renamed,
                    std::u16string_view folder, std::size_t baseLength) {
    RowNameKey key;
    key.renamed = renamed;
    key.validName = !renamed || (IsValidFileName(newName) && PathFits(baseLength, folder, newName));
    key.hash = FileSystemNameHash(HeldName(key, currentName, newName));
    if (!folder.empty()) {
        // Equal names of different folders mostly land apart in the index.
        key.hash ^= FileSystemNameHash(folder) * 0x9E3779B97F4A7C15ull;
    }
    return key;
}

std::vector<NameConflict> FindNameConflicts(const std::vector<PreviewRowNames>& rows,
                                            std::size_t baseLength) {
    std::vector<RowNameKey> keys(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const PreviewRowNames& entry = rows[row];
        keys[row] =
            KeyOfRow(entry.currentName, entry.newName, entry.renamed, entry.folder, baseLength);
    }
    return FindNameConflicts(
        keys,
        [&](std::size_t row) {
            return HeldName(keys[row], rows[row].currentName, rows[row].newName);
        },
        [&](std::size_t row) { return rows[row].folder; });
}

std::vector<NameConflict> FindNameConflicts(
    const std::vector<RowNameKey>& keys,
    const std::function<std::u16string_view(std::size_t row)>& heldName,
    const std::function<std::u16string_view(std::size_t row)>& folderOf) {
    BorrowedScratch scratch;
    std::vector<NameConflict> conflicts(keys.size(), NameConflict::None);
    HolderTable table(scratch->holders, scratch->slots, keys.size(), heldName, folderOf);
    constexpr std::size_t kLookAhead = 8;
    scratch->holdersOf.assign(keys.size(), kNoHolders);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (row + kLookAhead < keys.size()) table.Prefetch(keys[row + kLookAhead].hash);
        const RowNameKey& key = keys[row];
        if (!key.validName) {
            // Never moved: the file keeps its current name, which no other
            // row can then take.
            conflicts[row] = NameConflict::InvalidName;
            table[table.Find(row, key.hash)].keptByAnother = true;
        } else if (!key.renamed) {
            table[table.Find(row, key.hash)].keptByAnother = true;
        } else {
            const std::size_t place = table.Find(row, key.hash);
            scratch->holdersOf[row] = place;
            ++table[place].renamedRows;
        }
    }
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (scratch->holdersOf[row] == kNoHolders) continue;
        const Holders& holders = table[scratch->holdersOf[row]];
        if (holders.renamedRows > 1) {
            conflicts[row] = NameConflict::SameNewName;
        } else if (holders.keptByAnother) {
            conflicts[row] = NameConflict::ExistingName;
        }
    }
    return conflicts;
}

}  // namespace norvalex
