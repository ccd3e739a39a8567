// Where every file of a journal is now, as far as the journal proves it:
// what an undo (or the finishing of an undo that was stopped) works from.
#pragma once

#include <functional>
#include <string>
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

}  // namespace norvalex
