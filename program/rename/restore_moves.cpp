#include "restore_moves.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "char_class.h"
#include "file_name_check.h"
#include "journal_contents.h"
#include "journal_paths.h"
#include "unique_subfolder.h"

namespace norvalex {
namespace {

// A restore runs in passes: a failed move can leave a file under a name
// that another file of the same restore needs (a park that failed keeps a
// file on the old name of the next one in a chain), and once the others are
// home a second pass brings such files back too. Passes stop when one brings
// no file home.
constexpr int kRestorePasses = 3;

// One restore: the files to move, the journal, what became of them.
class Restore {
public:
    Restore(const RestoreRun& run, const std::u16string& base, const FolderNames& names,
            const RestoreFolder& where)
        : run_(run), base_(base), where_(where), names_(&names) {}

    RestoreResult Run(const FilePlaces& places);

private:
    void Choose(const std::vector<std::size_t>& files);
    bool MakeSubfolder();
    void Park();
    void Unpark();
    void Empty(const std::vector<std::u16string>& subfolders);
    bool IsHome(std::size_t file) const { return files_[file].where == files_[file].oldName; }
    std::size_t Home() const {
        return static_cast<std::size_t>(std::count_if(
            moving_.begin(), moving_.end(), [this](std::size_t file) { return IsHome(file); }));
    }
    // False when the records did not reach the disk: their moves are not
    // made, and the restore ends.
    bool Announce(bool written) {
        if (!written) {
            journalStopped_ = true;
            if (run_.journal.TakeFailure() && run_.journalFailed) {
                run_.journalFailed();
            }
        }
        return written;
    }
    std::u16string Parked(const PlacedFile& file) const { return tempName_ + u"\\" + file.oldName; }
    bool Move(const std::u16string& from, const std::u16string& to) {
        const bool moved = run_.fs.Move(base_ + from, base_ + to);
        nothingMoved_ = nothingMoved_ && !moved;
        return moved;
    }
    // Moves as the journal names them: from the journal's folder.
    std::vector<JournalMove> Recorded(std::vector<JournalMove> moves) const {
        if (!where_.relative.empty()) {
            for (JournalMove& move : moves) {
                move.from = where_.relative + u"\\" + move.from;
                move.to = where_.relative + u"\\" + move.to;
            }
        }
        return moves;
    }

    const RestoreRun& run_;
    const std::u16string& base_;
    const RestoreFolder& where_;
    const FolderNames* names_;
    std::optional<FolderNames> namesNow_;  // read again for a later pass
    bool stopped_ = false;
    bool journalStopped_ = false;
    bool nothingMoved_ = true;
    bool blocked_ = false;
    std::u16string tempName_;
    std::vector<std::u16string> madeSubfolders_;
    // Every file of the journal, each `where` kept up to date as it moves,
    // and those that move in this pass.
    std::vector<PlacedFile> files_;
    std::vector<std::size_t> moving_;
    // Those that went into the pass's subfolder, and where each was before.
    std::vector<std::size_t> parked_;
    std::vector<std::u16string> parkedFrom_;
    bool othersSettled_ = true;  // no file was left out of the moves
};

// The files that are to move. One already under its old name stays. One
// whose old name is held by an entry that stays is not moved at all (it
// would only come back to where it is), and neither is one whose old name
// is held by such a file: a chain is followed to its end, so that no file
// leaves a name that the next one cannot take.
void Restore::Choose(const std::vector<std::size_t>& files) {
    std::vector<std::size_t> candidates;
    for (const std::size_t index : files) {
        const PlacedFile& file = files_[index];
        // A damaged or crafted record must not reach outside the folder.
        if (!IsSafeJournalName(file.where) || !IsSafeJournalName(file.oldName) ||
            IsInSubfolder(file.oldName)) {
            othersSettled_ = false;
        } else if (file.where == file.oldName) {
            othersSettled_ = othersSettled_ && names_->Holds(file.oldName);
        } else if (!names_->Holds(file.where)) {
            othersSettled_ = false;  // gone, or another entry has a name like it
        } else {
            candidates.push_back(index);
        }
    }
    // Which candidate leaves each name of the folder.
    std::unordered_map<std::u16string, std::size_t> leaving;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const PlacedFile& file = files_[candidates[k]];
        if (!IsInSubfolder(file.where)) {
            leaving.emplace(FoldedName(file.where), k);
        }
    }
    std::vector<bool> stays(candidates.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const PlacedFile& file = files_[candidates[k]];
            if (stays[k] || !names_->Takes(file.oldName)) {
                continue;
            }
            const auto holder = leaving.find(FoldedName(file.oldName));
            if (holder == leaving.end() || stays[holder->second]) {
                stays[k] = true;  // it keeps the name it has
                changed = true;
            }
        }
    }
    moving_.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (stays[k]) {
            othersSettled_ = false;
            blocked_ = true;
        } else {
            moving_.push_back(candidates[k]);
        }
    }
}

// The subfolder's name is recorded before the folder is made, so that no
// stop leaves a subfolder that no journal names.
bool Restore::MakeSubfolder() {
    std::vector<JournalMove> parks;
    for (int attempt = 0; attempt < kSubfolderAttempts; ++attempt) {
        tempName_ = DrawSubfolderName();
        if (names_->Takes(tempName_) || Exists(run_.fs, base_ + tempName_)) {
            continue;
        }
        // Every file of the journal is named, those that stay as moves that
        // were never tried: the section tells where each one is, also to
        // an Undo that reads no record before it.
        parks.clear();
        std::vector<bool> moves(files_.size(), false);
        for (const std::size_t file : moving_) {
            parks.push_back({files_[file].where, Parked(files_[file])});
            moves[file] = true;
        }
        for (std::size_t file = 0; file < files_.size(); ++file) {
            if (!moves[file]) {
                parks.push_back({files_[file].where, Parked(files_[file])});
            }
        }
        if (!Announce(run_.journal.BeginUndo(tempName_, Recorded(parks)))) {
            return false;
        }
        run_.journal.NeverTried(moving_.size());
        if (run_.fs.MakeFolder(base_ + tempName_)) {
            madeSubfolders_.push_back(tempName_);
            return true;
        }
        Announce(run_.journal.Abandon());
        return false;
    }
    return false;
}

// An undo stops only here: once it has, the files parked so far come out
// under their old names, which costs no more moves than taking them back.
void Restore::Park() {
    parked_.clear();
    parkedFrom_.clear();
    BeginStage(run_.progress, run_.activity, 1, moving_.size(),
               run_.activity == RunActivity::Undoing);
    for (std::size_t index = 0; index < moving_.size(); ++index) {
        PlacedFile& file = files_[moving_[index]];
        const std::u16string parked = Parked(file);
        if (Move(file.where, parked)) {
            parked_.push_back(index);
            parkedFrom_.push_back(file.where);
            file.where = parked;
        } else {
            run_.journal.Failed(index);
        }
        if (StopAsked(run_.progress, index + 1, file.oldName) && index + 1 < moving_.size()) {
            run_.journal.NeverTried(index + 1);
            stopped_ = true;
            return;
        }
    }
}

// Every parked file out under its old name; one whose old name is taken
// meanwhile goes back to where it was.
void Restore::Unpark() {
    std::vector<JournalMove> out;
    for (const std::size_t index : parked_) {
        const PlacedFile& file = files_[moving_[index]];
        out.push_back({file.where, file.oldName});
    }
    // Files the journal knows to be in the subfolder come out even when
    // these records cannot be written: under their old names they are
    // never worse off, and a later Undo that looks for them in the
    // subfolder finds them gone and leaves them. Only the moves back to
    // where they were wait for records.
    const bool recorded = Announce(run_.journal.Group(Recorded(out)));
    BeginStage(run_.progress, run_.activity, 2, parked_.size(), false);
    std::vector<JournalMove> back;
    std::vector<std::size_t> backFiles;
    for (std::size_t index = 0; index < parked_.size(); ++index) {
        PlacedFile& file = files_[moving_[parked_[index]]];
        if (Move(out[index].from, out[index].to)) {
            file.where = file.oldName;
        } else {
            run_.journal.Failed(index);
            back.push_back({file.where, parkedFrom_[index]});
            backFiles.push_back(parked_[index]);
        }
        StopAsked(run_.progress, index + 1, file.oldName);
    }
    if (back.empty() || !recorded || !Announce(run_.journal.Group(Recorded(back)))) {
        return;
    }
    for (std::size_t index = 0; index < back.size(); ++index) {
        if (Move(back[index].from, back[index].to)) {
            files_[moving_[backFiles[index]]].where = back[index].to;
        } else {
            run_.journal.Failed(index);
        }
    }
}

// What is left in the journal's own subfolders comes out under its own name
// (a file the batch moved there without a record of it); then they go.
void Restore::Empty(const std::vector<std::u16string>& subfolders) {
    std::vector<JournalMove> out;
    for (const std::u16string& subfolder : subfolders) {
        for (const std::u16string& name : NamesIn(run_.fs, base_ + subfolder + u"\\")) {
            if (IsValidFileName(name)) {
                out.push_back({subfolder + u"\\" + name, name});
            }
        }
    }
    if (!out.empty()) {
        if (!Announce(run_.journal.Group(Recorded(out)))) {
            return;
        }
        for (std::size_t index = 0; index < out.size(); ++index) {
            if (!Move(out[index].from, out[index].to)) {
                run_.journal.Failed(index);
            }
        }
    }
    for (const std::u16string& subfolder : subfolders) {
        run_.fs.RemoveFolder(base_ + subfolder);
    }
}

RestoreResult Restore::Run(const FilePlaces& places) {
    RestoreResult result;
    if (where_.noted) {
        run_.journal.EnterFolder(where_.relative);
    }
    files_ = places.files;
    std::vector<std::size_t> all(files_.size());
    for (std::size_t file = 0; file < all.size(); ++file) {
        all[file] = file;
    }
    Choose(all);
    bool allHome = true;
    for (int pass = 0; pass < kRestorePasses && !moving_.empty(); ++pass) {
        if (!MakeSubfolder()) {
            result.noSubfolder = pass == 0 && !journalStopped_;
            allHome = false;
            break;
        }
        Park();
        Unpark();
        const std::size_t home = Home();
        allHome = home == moving_.size();
        if (allHome || home == 0 || stopped_ || journalStopped_) {
            break;
        }
        std::vector<std::size_t> left;
        std::copy_if(moving_.begin(), moving_.end(), std::back_inserter(left),
                     [this](std::size_t file) { return !IsHome(file); });
        names_ = &namesNow_.emplace(run_.fs, base_, run_.progress);
        Choose(left);
    }
    result.journalStopped = journalStopped_;
    if (result.noSubfolder || journalStopped_) {
        // The restore's own subfolders go when they are empty; the journal
        // names what is left in them.
        for (const std::u16string& made : madeSubfolders_) {
            run_.fs.RemoveFolder(base_ + made);
        }
        result.nothingMoved = nothingMoved_;
        result.blocked = blocked_;
        return result;
    }
    // A stopped undo leaves the journal's other subfolders to the Undo that
    // finishes it: what they hold is where the journal says it is.
    std::vector<std::u16string> subfolders =
        stopped_ ? std::vector<std::u16string>{} : places.subfolders;
    for (const std::u16string& made : madeSubfolders_) {
        if (std::find(subfolders.begin(), subfolders.end(), made) == subfolders.end()) {
            subfolders.push_back(made);
        }
    }
    Empty(subfolders);
    for (const std::u16string& subfolder : subfolders) {
        result.leftInSubfolder = result.leftInSubfolder || !IsGone(run_.fs, base_ + subfolder);
    }
    result.allRestored = othersSettled_ && allHome && !result.leftInSubfolder && !journalStopped_;
    result.stopped = stopped_;
    result.journalStopped = journalStopped_;
    result.nothingMoved = nothingMoved_;
    result.blocked = blocked_;
    return result;
}

}  // namespace

std::u16string FoldedName(std::u16string name) {
    for (char16_t& unit : name) {
        unit = FileSystemUpperCase(unit);
    }
    return name;
}

FolderNames::FolderNames(FileSystem& fs, const std::u16string& base, ListingPace* pace) {
    for (const std::u16string& name : NamesIn(fs, base, pace)) {
        names_.insert(name);
        folded_.insert(FoldedName(name));
        if (IsSubfolderName(name)) {
            for (const std::u16string& inner : NamesIn(fs, base + name + u"\\")) {
                names_.insert(name + u"\\" + inner);
            }
        }
    }
}

bool FolderNames::Takes(const std::u16string& name) const {
    return folded_.count(FoldedName(name)) != 0;
}

RestoreResult RestoreFiles(const RestoreRun& run, const std::u16string& base,
                           const FilePlaces& places, const FolderNames& names,
                           const RestoreFolder& where) {
    Restore restore(run, base, names, where);
    return restore.Run(places);
}

}  // namespace norvalex
