// The moves that take a batch back, shared by the undo of a stored journal
// and by the roll-back of a cancelled batch, which knows its moves itself.
#pragma once

#include <string>
#include <vector>

#include "journal_contents.h"

namespace norvalex {

// Gives every file of `records` (joined by ComposeMoves) its old name back:
// each file moves from where it is now into the fresh, empty subfolder
// `tempName` under its old name, then back out, so that exchanged names are
// restored without overwriting anything; a file whose old name is taken
// goes back to where it was. A file that never left its old name (a record
// of old name -> old name, or the last record of a batch stopped before its
// move) is not moved and counts as restored. Then each batch subfolder that
// the records lead through is emptied (a file that no record names comes out
// under its own name) and removed, and so is `tempName` when nothing was left
// in it. Every path is `base` + name: base is a folder ending with a
// backslash, or empty for the current directory. A name that would reach
// outside the folder is never used. True when every file has its old name.
bool RestoreMoves(const std::u16string& base, const std::vector<JournalMove>& records,
                  const std::u16string& tempName);

}  // namespace norvalex
