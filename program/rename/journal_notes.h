// Records that are notes about the moves around them, not moves.
//
// A journal written by this program holds, after its folder, records of two
// sorts:
//  - a move: `from` and `to`, each a name relative to the folder, both
//    non-empty;
//  - a note: `to` is empty and `from` begins with '*', which no file name
//    holds. A reader that knows only moves refuses both names of a note (no
//    file is called "" or "*...") and so moves nothing for it; the moves keep
//    the meaning they always had.
// The notes:
//  "*group"           the moves up to the next "*group" (or "*undo ...")
//                     reached the disk together, before any of them was
//                     made. A journal holding notes is a sequence: its moves
//                     were made in order, each one in full or not at all.
//                     Only the last group of a journal without its trailer
//                     may hold moves that were never made.
//  "*failed N"        the move at (0-based, decimal) index N of the latest
//                     group was tried and failed, or never tried: the entry
//                     stayed where it was.
//  "*undo <subfolder>" the moves after it bring the files back: an undo (or
//                     the roll-back of a cancelled batch) began here, with
//                     the fresh subfolder of twenty hexadecimal digits it
//                     created right after this note. Its first group moves
//                     every file it brings back into that subfolder under the
//                     file's old name, so the section names every file and
//                     where it was: what came before it is no longer needed.
//  "*abandoned"       the undo begun by the latest "*undo" note moved nothing
//                     (its subfolder could not be made).
//  "*folder <path>"   the records after it, up to the next "*folder" note,
//  "*folder"          are about the entries of the sub-folder `path` of the
//                     journal's folder (parts joined by "\"; without a path:
//                     the journal's folder itself). Their names begin with
//                     that path and "\"; everything else said above holds
//                     for them within that sub-folder, and their temporary
//                     subfolders are made in it. Only a batch that renames
//                     entries of sub-folders writes these notes: a journal
//                     without them is about its folder alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "journal_move.h"

namespace norvalex {

enum class NoteKind { Move, Group, Failed, Undo, Abandoned, Folder, Unknown };

struct Note {
    NoteKind kind = NoteKind::Move;
    std::size_t index = 0;     // Failed
    std::u16string subfolder;  // Undo
    std::u16string folder;     // Folder: relative to the journal's folder
};

// What `record` is; Move for every record that is not a note, Unknown for a
// note of a kind this reader does not know (it is skipped).
Note ReadNote(const JournalMove& record);

JournalMove GroupNote();
JournalMove FailedNote(std::size_t index);
JournalMove UndoNote(std::u16string_view subfolder);
JournalMove AbandonedNote();
JournalMove FolderNote(std::u16string_view folder);

}  // namespace norvalex
