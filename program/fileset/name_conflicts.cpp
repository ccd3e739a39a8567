#include "name_conflicts.h"

#include <cstddef>
#include <unordered_map>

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

struct FoldedHash {
    std::size_t operator()(std::u16string_view name) const {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (char16_t unit : name) {
            hash = (hash ^ Fold(unit)) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

struct FoldedEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        return SameFileSystemName(a, b);
    }
};

// Who holds a name: how many renamed rows get it, and whether a row that
// keeps its name has it.
struct Holders {
    int renamedRows = 0;
    bool keptByAnother = false;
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
    std::unordered_map<std::u16string_view, Holders, FoldedHash, FoldedEqual> table;
    table.reserve(rows.size());
    // Each renamed row's entry in the table; elements keep their place when
    // the table grows.
    std::vector<const Holders*> heldBy(rows.size(), nullptr);
    std::vector<NameConflict> conflicts(rows.size(), NameConflict::None);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const PreviewRowNames& entry = rows[row];
        if (!entry.renamed) {
            table[entry.currentName].keptByAnother = true;
        } else if (!IsValidFileName(entry.newName)) {
            conflicts[row] = NameConflict::InvalidName;
        } else {
            Holders& holders = table[entry.newName];
            ++holders.renamedRows;
            heldBy[row] = &holders;
        }
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (const Holders* holders = heldBy[row]) {
            if (holders->renamedRows > 1) {
                conflicts[row] = NameConflict::SameNewName;
            } else if (holders->keptByAnother) {
                conflicts[row] = NameConflict::ExistingName;
            }
        }
    }
    return conflicts;
}

}  // namespace norvalex
