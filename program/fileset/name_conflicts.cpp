#include "name_conflicts.h"

#include <cstddef>

#include "char_class.h"
#include "file_name_check.h"

namespace norvalex {
namespace {

char16_t Fold(char16_t unit) {
    if (unit < 0x80) {
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
    }
    return FileSystemUpperCase(unit);
}

std::uint64_t FoldedHash(std::u16string_view name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char16_t unit : name) {
        hash = (hash ^ Fold(unit)) * 1099511628211ull;
    }
    return hash;
}

// Who holds a name: how many renamed rows get it, and whether a row that
// keeps its name has it.
struct Holders {
    std::u16string_view name;
    std::uint64_t hash = 0;
    int renamedRows = 0;
    bool keptByAnother = false;
};

// Names by their folded form, in one block with open addressing. The block
// is kept for the next rebuild of the thread: fresh memory of that size costs
// a page fault per page on every rebuild.
class HolderTable {
public:
    explicit HolderTable(std::size_t names) {
        std::size_t capacity = 16;
        while (capacity < 2 * names) capacity *= 2;
        slots_.swap(Kept());
        slots_.assign(capacity, Holders{});
    }
    ~HolderTable() { Kept().swap(slots_); }
    HolderTable(const HolderTable&) = delete;
    HolderTable& operator=(const HolderTable&) = delete;

    std::size_t Find(std::u16string_view name) {
        const std::uint64_t hash = FoldedHash(name);
        const std::size_t mask = slots_.size() - 1;
        // FNV's low bits depend only on the units' low bits: the start slot
        // comes from the high bits of a further multiplication.
        const std::uint64_t mixed = (hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ull;
        for (std::size_t slot = static_cast<std::size_t>(mixed >> 32) & mask;;
             slot = (slot + 1) & mask) {
            Holders& holders = slots_[slot];
            if (holders.renamedRows == 0 && !holders.keptByAnother) {
                holders.name = name;
                holders.hash = hash;
                return slot;
            }
            if (holders.hash == hash && SameFileSystemName(holders.name, name)) return slot;
        }
    }

    Holders& operator[](std::size_t slot) { return slots_[slot]; }

private:
    static std::vector<Holders>& Kept() {
        static thread_local std::vector<Holders> kept;
        return kept;
    }

    std::vector<Holders> slots_;
};

}  // namespace

bool SameFileSystemName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

std::vector<NameConflict> FindNameConflicts(const std::vector<PreviewRowNames>& rows) {
    // A slot is taken as soon as it is found: every name found is counted
    // at once below, so an empty slot is never a found one.
    HolderTable table(rows.size());
    constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::vector<std::size_t> heldBy(rows.size(), kNoSlot);
    std::vector<NameConflict> conflicts(rows.size(), NameConflict::None);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const PreviewRowNames& entry = rows[row];
        if (!entry.renamed) {
            table[table.Find(entry.currentName)].keptByAnother = true;
        } else if (!IsValidFileName(entry.newName)) {
            conflicts[row] = NameConflict::InvalidName;
        } else {
            heldBy[row] = table.Find(entry.newName);
            ++table[heldBy[row]].renamedRows;
        }
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (heldBy[row] == kNoSlot) continue;
        const Holders& holders = table[heldBy[row]];
        if (holders.renamedRows > 1) {
            conflicts[row] = NameConflict::SameNewName;
        } else if (holders.keptByAnother) {
            conflicts[row] = NameConflict::ExistingName;
        }
    }
    return conflicts;
}

}  // namespace norvalex
