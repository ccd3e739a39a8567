// The moves that take a batch back, shared by the undo of a stored journal,
// the finishing of an undo that was stopped, and the roll-back of a
// cancelled batch: each journals every move before it makes it.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

#include "file_places.h"
#include "file_system.h"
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
    // No file moved: every one was home already or kept where it is (its
    // old name is held by an entry that stays), and the journal was not
    // written to.
    bool nothingMoved = true;
    // A file stays because its old name is held by an entry that stays: a
    // later Undo may bring it back once the name is free.
    bool blocked = false;
    // A group's records could not be written: the restore stopped there.
    bool journalStopped = false;
};

// The names a folder holds, and those in its temporary subfolders as
// "subfolder\name": read once, so that looking a name up costs no search of
// the folder. A run lets the windows answer while it reads them (`pace`).
class FolderNames {
public:
    FolderNames(FileSystem& fs, const std::u16string& base, ListingPace* pace = nullptr);
    // On the system's file system (Windows build only).
    explicit FolderNames(const std::u16string& base, ListingPace* pace = nullptr);
    // An entry called exactly `name`, letter case included.
    bool Holds(const std::u16string& name) const { return names_.count(name) != 0; }
    // An entry that the file system takes for `name`, whatever its case.
    bool Takes(const std::u16string& name) const;

private:
    std::unordered_set<std::u16string> names_;
    std::unordered_set<std::u16string> folded_;
};

// The form in which the file system compares names.
std::u16string FoldedName(std::u16string name);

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
// after its records) before it is made; when the journal cannot take a
// group, `journalFailed` is called (once) and the group's moves are not
// made: the restore stops there, as a stopped undo does, and the journal
// still tells where every file is.
// A name that would reach outside the folder is never used. A file moves
// only when its old name is free, or held by a file of the restore that
// leaves it: a chain of renames whose first name was taken meanwhile stays
// as it is, whole.
// `names` is what the folder holds before the restore. `progress` (if any)
// is told of both stages as `activity`; an undo may be stopped during the
// first.
struct RestoreRun {
    FileSystem& fs;
    JournalWriter& journal;
    std::function<void()> journalFailed;
    RunProgress* progress = nullptr;
    RunActivity activity = RunActivity::Undoing;
};

RestoreResult RestoreFiles(const RestoreRun& run, const std::u16string& base,
                           const FilePlaces& places, const FolderNames& names,
                           const RestoreFolder& where = {});

}  // namespace norvalex
