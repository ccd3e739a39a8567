#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

#include "file_name_check.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_paths.h"
#include "restore_moves.h"
#include "unique_subfolder.h"
#include "wide_path.h"

namespace norvalex {
namespace {

bool Exists(const std::u16string& path) {
    return GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The form under which the file system compares names.
std::u16string Folded(std::u16string name) {
    if (!name.empty()) {
        CharUpperBuffW(reinterpret_cast<wchar_t*>(name.data()), static_cast<DWORD>(name.size()));
    }
    return name;
}

// A restore runs in passes: a failed move can leave a file under a name
// that another file of the same restore needs (a park that failed keeps a
// file on the old name of the next one in a chain), and once the others are
// home a second pass brings such files back too. Passes stop when one brings
// no file home.
constexpr int kRestorePasses = 3;

// One restore: the files to move, the journal, what became of them.
class Restore {
public:
    Restore(const std::u16string& base, const FolderNames& names, JournalWriter& journal,
            const std::function<void()>& journalFailed, RunProgress* progress, RunActivity activity,
            const RestoreFolder& where)
        : base_(base),
          where_(where),
          names_(&names),
          journal_(journal),
          journalFailed_(journalFailed),
          progress_(progress),
          activity_(activity) {}

    RestoreResult Run(const FilePlaces& places);

private:
    void Choose(const std::vector<PlacedFile>& files);
    bool MakeSubfolder();
    void Park();
    void Unpark();
    void Empty(const std::vector<std::u16string>& subfolders);
    std::size_t Home() const {
        return static_cast<std::size_t>(
            std::count_if(moving_.begin(), moving_.end(),
                          [](const PlacedFile& file) { return file.where == file.oldName; }));
    }
    bool Announce(bool written) {
        if (!written && journal_.TakeFailure() && journalFailed_) {
            journalFailed_();
        }
        return written;
    }
    std::u16string Parked(const PlacedFile& file) const { return tempName_ + u"\\" + file.oldName; }
    BOOL Move(const std::u16string& from, const std::u16string& to) const {
        return MoveEntry(base_ + from, base_ + to);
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

    const std::u16string& base_;
    const RestoreFolder& where_;
    const FolderNames* names_;
    std::optional<FolderNames> namesNow_;  // read again for a later pass
    JournalWriter& journal_;
    const std::function<void()>& journalFailed_;
    RunProgress* progress_;
    RunActivity activity_;
    bool stopped_ = false;
    std::u16string tempName_;
    std::vector<std::u16string> madeSubfolders_;
    // The files of this pass, each `where` kept up to date as it moves.
    std::vector<PlacedFile> moving_;
    // Those that went into the pass's subfolder, and where each was before.
    std::vector<std::size_t> parked_;
    std::vector<std::u16string> parkedFrom_;
    bool othersSettled_ = true;  // no file was left out of the moves
};

// The files that are to move. One already under its old name stays; one
// whose old name is held by an entry that stays is not moved at all (it
// would only come back to where it is).
void Restore::Choose(const std::vector<PlacedFile>& files) {
    std::vector<PlacedFile> candidates;
    for (const PlacedFile& file : files) {
        // A damaged or crafted record must not reach outside the folder.
        if (!IsSafeJournalName(file.where) || !IsSafeJournalName(file.oldName) ||
            IsInSubfolder(file.oldName)) {
            othersSettled_ = false;
        } else if (file.where == file.oldName) {
            othersSettled_ = othersSettled_ && names_->Holds(file.oldName);
        } else if (!names_->Holds(file.where)) {
            othersSettled_ = false;  // gone, or another entry has a name like it
        } else {
            candidates.push_back(file);
        }
    }
    std::set<std::u16string> leaving;
    for (const PlacedFile& file : candidates) {
        if (!IsInSubfolder(file.where)) {
            leaving.insert(Folded(file.where));
        }
    }
    moving_.clear();
    for (const PlacedFile& file : candidates) {
        // One look at the disk per file: a long undo lets the windows answer.
        if (progress_ != nullptr) progress_->Between();
        if (Exists(base_ + file.oldName) && leaving.count(Folded(file.oldName)) == 0) {
            othersSettled_ = false;  // it keeps the name it has
        } else {
            moving_.push_back(file);
        }
    }
}

// The subfolder's name is recorded before the folder is made, so that no
// stop leaves a subfolder that no journal names.
bool Restore::MakeSubfolder() {
    std::vector<JournalMove> parks;
    for (int attempt = 0; attempt < kSubfolderAttempts; ++attempt) {
        tempName_ = DrawSubfolderName();
        if (Exists(base_ + tempName_)) {
            continue;
        }
        parks.clear();
        for (const PlacedFile& file : moving_) {
            parks.push_back({file.where, Parked(file)});
        }
        Announce(journal_.BeginUndo(tempName_, Recorded(parks)));
        if (!FileFault(FileOp::CreateFolder) && MakeFolder(base_ + tempName_)) {
            madeSubfolders_.push_back(tempName_);
            return true;
        }
        Announce(journal_.Abandon());
        return false;
    }
    return false;
}

// An undo stops only here: once it has, the files parked so far come out
// under their old names, which costs no more moves than taking them back.
void Restore::Park() {
    parked_.clear();
    parkedFrom_.clear();
    BeginStage(progress_, activity_, 1, moving_.size(), activity_ == RunActivity::Undoing);
    for (std::size_t index = 0; index < moving_.size(); ++index) {
        PlacedFile& file = moving_[index];
        const std::u16string parked = Parked(file);
        if (Move(file.where, parked)) {
            parked_.push_back(index);
            parkedFrom_.push_back(file.where);
            file.where = parked;
        } else {
            journal_.Failed(index);
        }
        if (StopAsked(progress_, index + 1, file.oldName) && index + 1 < moving_.size()) {
            journal_.NeverTried(index + 1);
            stopped_ = true;
            return;
        }
    }
}

// Every parked file out under its old name; one whose old name is taken
// meanwhile goes back to where it was.
void Restore::Unpark() {
    std::vector<JournalMove> out;
    for (const std::size_t file : parked_) {
        out.push_back({moving_[file].where, moving_[file].oldName});
    }
    Announce(journal_.Group(Recorded(out)));
    BeginStage(progress_, activity_, 2, parked_.size(), false);
    std::vector<JournalMove> back;
    std::vector<std::size_t> backFiles;
    for (std::size_t index = 0; index < parked_.size(); ++index) {
        PlacedFile& file = moving_[parked_[index]];
        if (Move(out[index].from, out[index].to)) {
            file.where = file.oldName;
        } else {
            journal_.Failed(index);
            back.push_back({file.where, parkedFrom_[index]});
            backFiles.push_back(parked_[index]);
        }
        StopAsked(progress_, index + 1, file.oldName);
    }
    if (back.empty()) {
        return;
    }
    Announce(journal_.Group(Recorded(back)));
    for (std::size_t index = 0; index < back.size(); ++index) {
        if (Move(back[index].from, back[index].to)) {
            moving_[backFiles[index]].where = back[index].to;
        } else {
            journal_.Failed(index);
        }
    }
}

// What is left in the journal's own subfolders comes out under its own name
// (a file the batch moved there without a record of it); then they go.
void Restore::Empty(const std::vector<std::u16string>& subfolders) {
    std::vector<JournalMove> out;
    for (const std::u16string& subfolder : subfolders) {
        for (const std::u16string& name : EntriesOf(base_ + subfolder + u"\\")) {
            if (IsValidFileName(name)) {
                out.push_back({subfolder + u"\\" + name, name});
            }
        }
    }
    if (!out.empty()) {
        Announce(journal_.Group(Recorded(out)));
        for (std::size_t index = 0; index < out.size(); ++index) {
            if (!Move(out[index].from, out[index].to)) {
                journal_.Failed(index);
            }
        }
    }
    for (const std::u16string& subfolder : subfolders) {
        RemoveFolder(base_ + subfolder);
    }
}

RestoreResult Restore::Run(const FilePlaces& places) {
    RestoreResult result;
    if (where_.noted) {
        journal_.EnterFolder(where_.relative);
    }
    Choose(places.files);
    bool allHome = true;
    for (int pass = 0; pass < kRestorePasses; ++pass) {
        if (!MakeSubfolder()) {
            result.noSubfolder = pass == 0;
            allHome = false;
            break;
        }
        Park();
        Unpark();
        const std::size_t home = Home();
        allHome = home == moving_.size();
        if (allHome || home == 0 || stopped_) {
            break;
        }
        std::vector<PlacedFile> left;
        std::copy_if(moving_.begin(), moving_.end(), std::back_inserter(left),
                     [](const PlacedFile& file) { return file.where != file.oldName; });
        names_ = &namesNow_.emplace(base_, progress_);
        Choose(left);
        if (moving_.empty()) {
            break;  // a section that names no file would make the journal forget them
        }
    }
    if (result.noSubfolder) {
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
        result.leftInSubfolder = result.leftInSubfolder || Exists(base_ + subfolder);
    }
    result.allRestored = othersSettled_ && allHome && !result.leftInSubfolder;
    result.stopped = stopped_;
    return result;
}

}  // namespace

FolderNames::FolderNames(const std::u16string& base, ListingPace* pace) {
    for (const std::u16string& name : EntriesOf(base, pace)) {
        names_.insert(name);
        if (IsSubfolderName(name)) {
            for (const std::u16string& inner : EntriesOf(base + name + u"\\")) {
                names_.insert(name + u"\\" + inner);
            }
        }
    }
}

RestoreResult RestoreFiles(const std::u16string& base, const FilePlaces& places,
                           const FolderNames& names, JournalWriter& journal,
                           const std::function<void()>& journalFailed, RunProgress* progress,
                           RunActivity activity, const RestoreFolder& where) {
    Restore restore(base, names, journal, journalFailed, progress, activity, where);
    return restore.Run(places);
}

}  // namespace norvalex
