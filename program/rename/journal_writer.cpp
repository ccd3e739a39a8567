/*
 * Wraps an UndoJournal with the state a batch or an undo needs while writing. intact_ blocks every
 * further Put after the first failure. pending_ holds folder and failed-move notes until the next
 * write carries them ahead of its own records. groupSize_ and groupWritten_ tie those notes to the
 * last announced group. Close, Suspend and Discard leave the journal discarded and intact_ false.
 * broken_ and reported_ let TakeFailure report a failed write a single time.
 */
#include "journal_writer.h"

#include <utility>

#include "journal_notes.h"

namespace norvalex {

bool JournalWriter::Attach(const char16_t* path, std::unique_ptr<JournalStream> stream,
                           const std::u16string& folder) {
    return Opened(journal_.Attach(path, true, std::move(stream)), folder);
}

bool JournalWriter::AttachToContinue(const char16_t* path, std::unique_ptr<JournalStream> stream) {
    return Continued(journal_.AttachToContinue(path, std::move(stream)));
}

// A journal that cannot be opened is the caller's to report, at once.
bool JournalWriter::Opened(bool opened, const std::u16string& folder) {
    // The folder record is written straight after the attach, so a journal whose folder record
    // fails is as unusable as one that did not open.
    intact_ = opened && journal_.WriteFolder(folder);
    return intact_;
}

bool JournalWriter::Continued(bool opened) {
    intact_ = opened;
    // HadTrailer is asked only of a journal that attached; a failed attach leaves hadTrailer_
    // false.
    hadTrailer_ = intact_ && journal_.HadTrailer();
    return intact_;
}

// The notes waiting for a write go first. When the write fails they stay
// waiting (they are about a group the journal holds), for Seal.
bool JournalWriter::Put(std::vector<JournalMove> records, bool durable) {
    if (!intact_) {
        return false;
    }
    // Pending notes go in front of the new records, so the failed-move notes of the previous group
    // come before the next group's "*group" note.
    records.insert(records.begin(), pending_.begin(), pending_.end());
    if (!journal_.WriteRecords(records)) {
        intact_ = false;
        // broken_ stays set once a write fails, and intact_ false makes every later Put return
        // false at once.
        broken_ = true;
        return false;
    }
    pending_.clear();
    // With durable, a failed Sync counts like a failed write, so the caller sees false before
    // making the group's moves.
    intact_ = !durable || journal_.Sync();
    broken_ = !intact_;
    return intact_;
}

bool JournalWriter::Write(const std::u16string& from, const std::u16string& to) {
    return Put({{from, to}}, false);
}

bool JournalWriter::Group(const std::vector<JournalMove>& moves) {
    std::vector<JournalMove> records{GroupNote()};
    records.insert(records.end(), moves.begin(), moves.end());
    // groupSize_ counts only the moves, not the notes, so the indexes given to Failed and
    // NeverTried are positions within `moves`.
    groupSize_ = moves.size();
    groupWritten_ = Put(std::move(records), true);
    return groupWritten_;
}

bool JournalWriter::BeginUndo(const std::u16string& subfolder,
                              const std::vector<JournalMove>& moves) {
    // The undo note precedes the group note: two moves give the records [undo note, group note,
    // move 0, move 1], with groupSize_ 2.
    std::vector<JournalMove> records{UndoNote(subfolder), GroupNote()};
    records.insert(records.end(), moves.begin(), moves.end());
    groupSize_ = moves.size();
    groupWritten_ = Put(std::move(records), true);
    return groupWritten_;
}

bool JournalWriter::Abandon() {
    // With the group reset first, a Failed call after Abandon queues nothing.
    groupSize_ = 0;
    groupWritten_ = false;
    return Put({AbandonedNote()}, true);
}

void JournalWriter::EnterFolder(const std::u16string& folder) {
    pending_.push_back(FolderNote(folder));
}

void JournalWriter::Failed(std::size_t index) {
    // A note about a group the journal lost would be read as one about the
    // group before it.
    if (groupWritten_) {
        pending_.push_back(FailedNote(index));
    }
}

void JournalWriter::NeverTried(std::size_t index) {
    // With groupSize_ 5 and index 3, Failed runs for 3 and 4; an index at or past groupSize_
    // queues nothing.
    for (; index < groupSize_; ++index) {
        Failed(index);
    }
}

bool JournalWriter::Close() {
    // Put with no records of its own writes only the pending notes, unflushed; a journal that is
    // not intact never reaches journal_.Close, so it gets no trailer.
    bool whole = intact_ && (pending_.empty() || Put({}, false));
    if (whole && !journal_.Close()) {
        whole = false;
        broken_ = true;
    }
    // Runs whether or not the close succeeded, and with intact_ false every later write is
    // refused.
    journal_.Discard();
    intact_ = false;
    return whole;
}

bool JournalWriter::Seal() {
    if (!journal_.IsOpen()) {
        return false;
    }
    // Writes the pending notes directly rather than through Put, so intact_ is ignored: a journal
    // that lost records still gets its notes and its trailer.
    const bool sealed = (pending_.empty() || journal_.WriteRecords(pending_)) && journal_.Close();
    journal_.Discard();
    pending_.clear();
    intact_ = false;
    return sealed;
}

bool JournalWriter::Suspend() {
    // The same check as Close, but flushed and without journal_.Close, so no trailer is written.
    const bool whole = intact_ && (pending_.empty() || Put({}, true));
    Discard();
    return whole;
}

void JournalWriter::Discard() {
    journal_.Discard();
    intact_ = false;
    pending_.clear();
}

bool JournalWriter::TakeFailure() {
    // True only on the first call after a failed write; nothing here clears reported_ again.
    if (!broken_ || reported_) {
        return false;
    }
    reported_ = true;
    return true;
}

}  // namespace norvalex
