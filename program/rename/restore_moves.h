// The moves that take a batch back, shared by the undo of a stored journal,
// the finishing of an undo that was stopped, and the roll-back of a
// cancelled batch: each journals every move before it makes it.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include "file_places.h"
#include "journal_writer.h"
#include "run_progress.h"

namespace norvalex {

struct RestoreResult {
    // Every file of the journal has its old name (as the folder shows).
    bool allRestored = false;
    // No subfolder could be made: nothing moved.
    bool noSubfolder = false;
    // Something is still inside a temporary subfolder of the journal: the
    // journal must stay, so that a later Undo brings it out.
    bool leftInSubfolder = false;
    // The user stopped it while the files were moving into its subfolder:
    // those moved so far have their old names, the others are where they
    // were, and the journal's own subfolders are left for the Undo that
    // finishes it.
    bool stopped = false;
};

// The names a folder holds, letter for letter (the file system finds names
// whatever their case), and those in its temporary subfolders as
// "subfolder\name": read once, so that looking a name up costs no search of
// the folder. A run lets the windows answer while it reads them (`pace`).
class FolderNames {
public:
    explicit FolderNames(const std::u16string& base, ListingPace* pace = nullptr);
    bool Holds(const std::u16string& name) const { return names_.count(name) != 0; }

private:
    std::unordered_set<std::u16string> names_;
};

// Where a restore works: the folder `base` is the journal's folder or one
// of its sub-folders.
struct RestoreFolder {
    // `base` relative to the journal's folder (empty: that folder itself):
    // the journal names every move by its path from there.
    std::u16string relative;
    // The journal is one of a whole tree: a "*folder" note goes before the
    // restore's records (journal_notes.h).
    bool noted = false;
};

// Gives every file of `places` its old name back in the folder `base`
// (ending with a backslash): each file moves from where it is into a fresh
// subfolder under its old name, then out of it, so that exchanged names
// come back without overwriting anything. A file whose old name is held by
// an entry that is not moved is not moved at all; one whose old name is
// taken meanwhile goes back to where it was. While a pass brings some files
// home but not all (a failed move kept a name another file needs), another
// pass follows, a few at most. Then the subfolders the journal
// created are emptied (an entry no record names comes out under its own
// name) and removed. Every move is announced in `journal` (an undo section
// after its records) before it is made; `journalFailed` is called once when
// the journal cannot take them, and the files are brought back all the same.
// A name that would reach outside the folder is never used.
// `names` is what the folder holds before the restore. `progress` (if any)
// is told of both stages as `activity`; an undo may be stopped during the
// first.
RestoreResult RestoreFiles(const std::u16string& base, const FilePlaces& places,
                           const FolderNames& names, JournalWriter& journal,
                           const std::function<void()>& journalFailed,
                           RunProgress* progress = nullptr,
                           RunActivity activity = RunActivity::Undoing,
                           const RestoreFolder& where = {});

}  // namespace norvalex
