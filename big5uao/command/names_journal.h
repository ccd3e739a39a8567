// The journal of one run of `vantoul names --apply`: the folder it ran in and
// every rename it was to make, in order, so that `--undo` can take them back.
// Written in full (and flushed) before the first rename; a text file, one
// line per rename, with every byte of a name kept (escaped as %HH where it is
// not printable ASCII).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantoul_command {

struct JournalEntry {
    uint64_t device = 0;  // the renamed entry's identity, so that undo moves
    uint64_t inode = 0;   // back only what it moved
    std::string folder;   // the entry's folder from the root ("." for the root) at its rename
    std::string oldName;
    std::string newName;

    bool operator==(const JournalEntry&) const = default;
};

struct Journal {
    std::string root;  // absolute
    std::vector<JournalEntry> entries;

    bool operator==(const Journal&) const = default;
};

std::string FormatJournal(const Journal& journal);

// Nothing unless the text is a whole journal: its first line, the root, each
// rename with a name that can be one (not empty, no '/', not "." or "..") in a
// folder below the root (no "..", no empty part), and the closing line with
// the number of renames (a journal cut short by a crash is refused).
std::optional<Journal> ParseJournal(std::string_view text);

}  // namespace vantoul_command
