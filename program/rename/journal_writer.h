// A journal being written by a batch or an undo: moves announced a group at a
// time (the records reach the disk, made durable by one flush, before any of
// their moves is made), failed moves noted after their group. Once a write
// failed the journal takes no more, since what follows a lost record would be
// misread; that failure is to be reported once per journal.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "journal_move.h"
#include "undo_journal.h"

namespace norvalex {

// Moves announced together: enough to make the one flush per group cheap,
// few enough that a stopped run leaves little to settle by looking.
inline constexpr std::size_t kMovesPerGroup = 64;

class JournalWriter {
public:
    // A new journal at `path` with its folder (Windows build only).
    bool Open(const char16_t* path, const std::u16string& folder);
    // The journal at `path` (read before), to go on after its last record
    // (Windows build only).
    bool Continue(const char16_t* path);
    // The same on a stream the caller opened.
    bool Attach(const char16_t* path, std::unique_ptr<JournalStream> stream,
                const std::u16string& folder);
    bool AttachToContinue(const char16_t* path, std::unique_ptr<JournalStream> stream);

    // Plain records, as a batch's final journal holds them (no flush).
    bool Write(const std::u16string& from, const std::u16string& to);
    // The next group: the notes of the failed moves of the group before, then
    // "*group" and `moves`, then the flush.
    bool Group(const std::vector<JournalMove>& moves);
    // The same, beginning an undo that moves into `subfolder`.
    bool BeginUndo(const std::u16string& subfolder, const std::vector<JournalMove>& moves);
    // The undo just begun moved nothing.
    bool Abandon();
    // The records from the next group on are about the entries of the
    // sub-folder `folder` (empty: the journal's folder itself); the note
    // goes with that group, after the notes of the group before.
    void EnterFolder(const std::u16string& folder);
    // The move at `index` of the current group failed (or was never tried).
    void Failed(std::size_t index);
    // Those from `index` to the end of the current group were never tried.
    void NeverTried(std::size_t index);

    // The pending notes and the trailer; false (and no trailer) when the
    // journal is not whole.
    bool Close();
    // A journal that lost records on the way (a full disk): the notes it
    // can still take and its trailer, so that it reads as the journal of a
    // run that ended. The moves of the lost records are not in it. False
    // when that cannot be written either.
    bool Seal();
    void Discard();
    // A run stopped on purpose, to be finished from this journal: the
    // pending notes reach the disk and the journal is left without its
    // trailer. False when the notes could not be written (the journal's last
    // group is then settled by looking, as after a crash).
    bool Suspend();

    bool IsIntact() const { return intact_; }
    bool HadTrailer() const { return hadTrailer_; }
    // True once after a write failed: the caller says so.
    bool TakeFailure();

private:
    bool Opened(bool opened, const std::u16string& folder);
    bool Continued(bool opened);
    bool Put(std::vector<JournalMove> records, bool durable);

    UndoJournal journal_;
    bool intact_ = false;
    bool hadTrailer_ = false;
    bool broken_ = false;  // a write failed
    bool reported_ = false;
    std::size_t groupSize_ = 0;
    bool groupWritten_ = false;
    std::vector<JournalMove> pending_;
};

}  // namespace norvalex
