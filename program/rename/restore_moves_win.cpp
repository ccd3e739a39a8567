#include <windows.h>

#include <optional>

#include "file_ops.h"
#include "journal_paths.h"
#include "restore_moves.h"
#include "wide_path.h"

namespace norvalex {
namespace {

bool Exists(const std::u16string& path) {
    return GetFileAttributesW(WidePtr(path)) != INVALID_FILE_ATTRIBUTES;
}

// Moves every entry of base + subfolder to base under its own name; true
// when all of them came out.
bool EmptyInto(const std::u16string& base, const std::u16string& subfolder) {
    bool allMoved = true;
    for (const std::u16string& name : EntriesOf(base + subfolder + u"\\")) {
        if (!MoveEntry(WidePtr(base + subfolder + u"\\" + name), WidePtr(base + name))) {
            allMoved = false;
        }
    }
    RemoveDirectoryW(WidePtr(base + subfolder));
    return allMoved;
}

// The first stage of a restore: each file into the undo's subfolder under
// its old name. Remembers what it parked for the second stage.
class Parking {
public:
    Parking(const std::u16string& base, const std::u16string& tempName)
        : base_(base), tempName_(tempName) {}

    // True when the file of `move` is parked or already has its old name.
    // `mayBeUnmoved`: the record may stand for a move that never happened.
    bool Park(const JournalMove& move, bool mayBeUnmoved) {
        // A damaged or crafted record must not reach outside the folder.
        if (!IsSafeJournalName(move.from) || !IsSafeJournalName(move.to)) {
            return false;
        }
        if (move.from == move.to) {
            return Exists(base_ + move.from);  // nothing to move: restored when it is there
        }
        if (MoveEntry(WidePtr(base_ + move.to), WidePtr(Parked(move)))) {
            parked_.push_back(move);
            return true;
        }
        const DWORD error = GetLastError();
        if (!IsInSubfolder(move.to) ||
            (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)) {
            return false;
        }
        // The batch stopped between the record of a first-stage move and
        // the move itself: the file still has its old name.
        if (mayBeUnmoved && Exists(base_ + move.from)) {
            return true;
        }
        // The batch stopped between a move out of its subfolder and the
        // record of that move: the file already has its plain new name.
        const std::u16string newName = move.to.substr(move.to.find(u'\\') + 1);
        if (MoveEntry(WidePtr(base_ + newName), WidePtr(Parked(move)))) {
            parked_.push_back({move.from, newName});
            return true;
        }
        return false;
    }

    // The second stage: every parked file out under its old name. True when
    // all of them got it.
    bool Unpark() const {
        bool allMoved = true;
        for (const JournalMove& move : parked_) {
            if (!MoveEntry(WidePtr(Parked(move)), WidePtr(base_ + move.from))) {
                // Its old name is taken: it keeps the name it had.
                allMoved = false;
                MoveEntry(WidePtr(Parked(move)), WidePtr(base_ + move.to));
            }
        }
        return allMoved;
    }

private:
    std::u16string Parked(const JournalMove& move) const {
        return base_ + tempName_ + u"\\" + move.from;
    }

    const std::u16string& base_;
    const std::u16string& tempName_;
    std::vector<JournalMove> parked_;
};

}  // namespace

bool RestoreMoves(const std::u16string& base, const std::vector<JournalMove>& records,
                  const std::u16string& tempName) {
    std::vector<JournalMove> moves = ComposeMoves(records);
    // A batch writes the record of a first-stage move (old name ->
    // subfolder "\" new name) before the move, so a journal's last record
    // may be one whose move never happened. That file is looked at after
    // the others have left, when nothing but itself can hold its old name.
    std::optional<JournalMove> lastRecord;
    if (!records.empty() && !IsInSubfolder(records.back().from) &&
        IsInSubfolder(records.back().to) && !moves.empty() && moves.back() == records.back()) {
        lastRecord = moves.back();
        moves.pop_back();
    }
    Parking parking(base, tempName);
    bool allMoved = true;
    for (const JournalMove& move : moves) {
        allMoved = parking.Park(move, false) && allMoved;
    }
    if (lastRecord) {
        allMoved = parking.Park(*lastRecord, true) && allMoved;
    }
    allMoved = parking.Unpark() && allMoved;
    RemoveDirectoryW(WidePtr(base + tempName));  // kept when something could not leave it
    for (const std::u16string& subfolder : SubfoldersNamed(records)) {
        if (IsSafeJournalName(subfolder) && subfolder != tempName) {
            EmptyInto(base, subfolder);
        }
    }
    return allMoved;
}

}  // namespace norvalex
