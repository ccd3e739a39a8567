// The preview's marks for any rows against the obvious quadratic reading of
// the rules: every pair of rows compared with SameFileSystemName.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_name_check.h"
#include "name_conflicts.h"

namespace {

using namespace norvalex;

// Few units, so that rows often meet: letters in both cases, dots, spaces,
// a separator, accented and full-width letters.
constexpr char16_t kAlphabet[] = {u'a', u'A', u'b', u'.', u' ', u'\\', u'\xE9', u'\xC9', u'\xFF21'};

struct Row {
    std::u16string current;
    std::u16string next;
    bool renamed = true;
};

std::vector<Row> Decode(const std::uint8_t* data, std::size_t size) {
    std::vector<Row> rows(1);
    bool inNext = false;
    for (std::size_t i = 0; i < size && rows.size() < 64; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == 0xFF) {
            rows.emplace_back();
            inNext = false;
        } else if (byte == 0xFE) {
            inNext = !inNext;
        } else if (byte == 0xFD) {
            rows.back().renamed = !rows.back().renamed;
        } else {
            (inNext ? rows.back().next : rows.back().current) +=
                kAlphabet[byte % sizeof kAlphabet / sizeof kAlphabet[0]];
        }
    }
    return rows;
}

NameConflict Reference(const std::vector<Row>& rows, std::size_t row) {
    const Row& self = rows[row];
    if (!self.renamed) return NameConflict::None;
    if (!IsValidFileName(self.next)) return NameConflict::InvalidName;
    bool sameNew = false;
    bool existing = false;
    for (std::size_t other = 0; other < rows.size(); ++other) {
        if (other == row) continue;
        // A renamed row whose new name is refused is never moved: it keeps
        // its current name like a row that is not renamed.
        if (rows[other].renamed && IsValidFileName(rows[other].next)) {
            sameNew = sameNew || SameFileSystemName(rows[other].next, self.next);
        } else {
            existing = existing || SameFileSystemName(rows[other].current, self.next);
        }
    }
    return sameNew    ? NameConflict::SameNewName
           : existing ? NameConflict::ExistingName
                      : NameConflict::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Row> rows = Decode(data, size);
    std::vector<PreviewRowNames> names;
    for (const Row& row : rows)
        names.push_back({row.current, row.renamed ? row.next : row.current, row.renamed});
    // Rows that keep their name show it unchanged.
    std::vector<Row> shown = rows;
    for (Row& row : shown) {
        if (!row.renamed) row.next = row.current;
    }
    const std::vector<NameConflict> conflicts = FindNameConflicts(names);
    if (conflicts.size() != rows.size()) std::abort();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (conflicts[row] != Reference(shown, row)) std::abort();
    }
    return 0;
}
