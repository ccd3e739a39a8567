// Where every file of a journal is now, as far as the journal proves it:
// what an undo (or the finishing of an undo that was stopped) works from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal_move.h"

namespace norvalex {

struct PlacedFile {
    std::u16string oldName;  // the name the file is to get back
    std::u16string where;    // where it is now: a name, or "subfolder\name"
    bool operator==(const PlacedFile&) const = default;
};

struct FilePlaces {
    std::vector<PlacedFile> files;
    // The temporary subfolders (twenty hexadecimal digits) that the journal's
    // own records created, each once: the only folders an undo may empty.
    std::vector<std::u16string> subfolders;
    // An undo of this journal was begun (and perhaps stopped).
    bool undoBegun = false;
};

// Whether the journal's folder holds an entry called exactly `name` (letter
// for letter, case included).
using NameHeld = std::function<bool(const std::u16string& name)>;

// Places the files of `records`. A journal of notes (see journal_notes.h) is
// followed move by move from its last undo section (or from its start); a
// journal without notes is read as the plain pairs and two-stage records
// that ComposeMoves joins. When the journal is not `finished` (no trailer),
// the moves of its last group (of a journal without notes: its last record,
// when it is a first-stage record) may never have been made: each is
// settled by looking at exactly its two names through `held`, the side
// inside a temporary subfolder first, and never by taking a file that only
// holds one of its names by chance.
FilePlaces PlaceFiles(const std::vector<JournalMove>& records, bool finished, const NameHeld& held);

// The records of a journal about the entries of one folder, each name
// relative to that folder (as a journal of that folder alone would hold
// them), ready for PlaceFiles.
struct FolderRecords {
    // Relative to the journal's folder; empty: that folder itself.
    std::u16string folder;
    std::vector<JournalMove> records;
    // The journal's last group is about this folder: only its moves can be
    // unsure.
    bool holdsLast = false;
    // The "*folder" note passed IsSafeJournalFolder; the records of one that
    // did not may not be carried out.
    bool safe = true;
};

// How many folders deep `folder` (relative, parts joined by "\\") is: 0
// for the journal's folder itself.
std::size_t FolderDepth(std::u16string_view folder);

// Splits `records` by their "*folder" notes (journal_notes.h), in the order
// an undo takes the folders back: the shallower first, so that every path a
// folder's records name is valid again (its parent folders have their old
// names back) by the time its own records are undone; folders of one depth
// in the order the journal first names them. A journal without such notes
// is one folder, its own, with its records as they are. A move whose names
// do not begin with its folder's path gets names that IsSafeJournalName
// refuses.
std::vector<FolderRecords> SplitByFolder(const std::vector<JournalMove>& records);

}  // namespace norvalex
