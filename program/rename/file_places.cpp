#include "file_places.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "journal_contents.h"
#include "journal_notes.h"
#include "journal_paths.h"

namespace norvalex {
namespace {

std::u16string_view FirstPart(std::u16string_view name) { return name.substr(0, name.find(u'\\')); }

std::u16string NamePart(const std::u16string& name) { return name.substr(name.find(u'\\') + 1); }

struct Group {
    std::vector<JournalMove> moves;
    std::set<std::size_t> failed;
};

// One run of moves: the batch (section 0) or one undo.
struct Section {
    bool undo = false;
    bool abandoned = false;
    bool hasNotes = false;
    std::u16string subfolder;  // the undo's own
    std::vector<Group> groups;
};

std::vector<Section> SplitSections(const std::vector<JournalMove>& records) {
    std::vector<Section> sections(1);
    for (const JournalMove& record : records) {
        const Note note = ReadNote(record);
        Section* section = &sections.back();
        switch (note.kind) {
            case NoteKind::Undo:
                sections.push_back({true, false, true, note.subfolder, {}});
                break;
            case NoteKind::Group:
                section->hasNotes = true;
                section->groups.emplace_back();
                break;
            case NoteKind::Failed:
                if (!section->groups.empty()) {
                    section->groups.back().failed.insert(note.index);
                }
                break;
            case NoteKind::Abandoned:
                section->abandoned = true;
                break;
            case NoteKind::Folder:  // SplitByFolder's to read
            case NoteKind::Unknown:
                break;
            case NoteKind::Move:
                if (section->groups.empty()) {
                    section->groups.emplace_back();
                }
                section->groups.back().moves.push_back(record);
                break;
        }
    }
    return sections;
}

// Follows the moves of one section in order.
class Sequence {
public:
    Sequence(bool undo, const NameHeld& held) : undo_(undo), held_(held) {}

    void Apply(const Group& group, bool unsure) {
        for (std::size_t index = 0; index < group.moves.size(); ++index) {
            // A failed move still names its file, which stayed where it was
            // (an undo's park that failed leaves a file under its new name).
            const JournalMove& move = group.moves[index];
            std::size_t file = 0;
            if (!FileAt(move, file) || group.failed.count(index) != 0 ||
                (unsure && !Made(move, file))) {
                continue;
            }
            std::vector<std::size_t>& from = at_[move.from];
            from.erase(std::find(from.begin(), from.end(), file));
            at_[move.to].push_back(file);
            files_[file].where = move.to;
        }
    }

    std::vector<PlacedFile> Files() && { return std::move(files_); }

private:
    // The file that `move` moves: the latest at its `from`, or a new one
    // that starts there (a batch's first move of a file, from its old name;
    // an undo's first move of a file, into its subfolder under its old name).
    bool FileAt(const JournalMove& move, std::size_t& file) {
        const auto here = at_.find(move.from);
        if (here != at_.end() && !here->second.empty()) {
            file = here->second.back();
            return true;
        }
        std::u16string oldName;
        if (!undo_ && !IsInSubfolder(move.from)) {
            oldName = move.from;
        } else if (undo_ && IsInSubfolder(move.to)) {
            oldName = NamePart(move.to);
        } else {
            return false;  // nothing proves which file this is
        }
        file = files_.size();
        files_.push_back({oldName, move.from});
        at_[move.from].push_back(file);
        return true;
    }

    bool HeldByAnother(const std::u16string& name, std::size_t file) const {
        const auto here = at_.find(name);
        return here != at_.end() && !here->second.empty() && here->second.back() != file;
    }

    // A move that may never have been made: looks at its two names, the one
    // inside a subfolder first. A name that another file of the journal
    // holds proves nothing about this one.
    bool Made(const JournalMove& move, std::size_t file) const {
        if (IsInSubfolder(move.to)) {
            return !HeldByAnother(move.to, file) && held_(move.to);
        }
        if (held_(move.from)) {
            return false;
        }
        return !HeldByAnother(move.to, file) && held_(move.to);
    }

    bool undo_;
    const NameHeld& held_;
    std::vector<PlacedFile> files_;
    std::unordered_map<std::u16string, std::vector<std::size_t>> at_;
};

// A journal without notes: a batch's final pairs, or the working journal of
// an earlier version, whose first-stage records were written before their
// moves and second-stage records after them.
std::vector<PlacedFile> PlacePlainRecords(const std::vector<JournalMove>& records, bool finished,
                                          const NameHeld& held) {
    std::vector<JournalMove> moves = ComposeMoves(records);
    if (!finished && !records.empty() && !IsInSubfolder(records.back().from) &&
        IsInSubfolder(records.back().to) && !moves.empty() && moves.back() == records.back() &&
        !held(records.back().to)) {
        moves.back().to = moves.back().from;  // the last first-stage move was never made
    }
    std::vector<PlacedFile> files;
    for (const JournalMove& move : moves) {
        files.push_back({move.from, move.to});
    }
    return files;
}

void AddSubfolder(std::vector<std::u16string>& subfolders, std::u16string_view name) {
    if (IsSubfolderName(name) &&
        std::find(subfolders.begin(), subfolders.end(), name) == subfolders.end()) {
        subfolders.emplace_back(name);
    }
}

}  // namespace

FilePlaces PlaceFiles(const std::vector<JournalMove>& records, bool finished,
                      const NameHeld& held) {
    std::vector<Section> sections = SplitSections(records);
    FilePlaces places;
    for (const Section& section : sections) {
        if (section.abandoned) {
            continue;
        }
        if (section.undo) {
            places.undoBegun = true;
            AddSubfolder(places.subfolders, section.subfolder);
            continue;
        }
        // A batch creates its subfolder before its first move into it.
        for (const Group& group : section.groups) {
            for (const JournalMove& move : group.moves) {
                if (!IsInSubfolder(move.from) && IsInSubfolder(move.to)) {
                    AddSubfolder(places.subfolders, FirstPart(move.to));
                }
            }
        }
    }
    // The latest section that moved anything tells where the files are.
    const auto last = std::find_if(sections.rbegin(), sections.rend(),
                                   [](const Section& section) { return !section.abandoned; });
    if (last == sections.rend()) {
        return places;
    }
    if (!last->hasNotes) {
        std::vector<JournalMove> moves;
        for (const Group& group : last->groups) {
            moves.insert(moves.end(), group.moves.begin(), group.moves.end());
        }
        places.files = PlacePlainRecords(moves, finished, held);
        return places;
    }
    Sequence sequence(last->undo, held);
    for (std::size_t group = 0; group < last->groups.size(); ++group) {
        const bool unsure = !finished && group + 1 == last->groups.size();
        sequence.Apply(last->groups[group], unsure);
    }
    places.files = std::move(sequence).Files();
    return places;
}

namespace {

// `name` without the leading "folder\"; a name that does not start so
// comes out as one that no check accepts.
std::u16string InFolder(const std::u16string& name, const std::u16string& folder) {
    if (folder.empty()) {
        return name;
    }
    if (name.size() > folder.size() + 1 && name.compare(0, folder.size(), folder) == 0 &&
        name[folder.size()] == u'\\') {
        return name.substr(folder.size() + 1);
    }
    return u"\\";
}

}  // namespace

std::size_t FolderDepth(std::u16string_view folder) {
    return folder.empty()
               ? 0
               : 1 + static_cast<std::size_t>(std::count(folder.begin(), folder.end(), u'\\'));
}

std::vector<FolderRecords> SplitByFolder(const std::vector<JournalMove>& records) {
    std::vector<FolderRecords> folders(1);
    std::size_t current = 0;
    std::size_t last = 0;
    for (const JournalMove& record : records) {
        const Note note = ReadNote(record);
        if (note.kind == NoteKind::Folder) {
            const auto known = std::find_if(
                folders.begin(), folders.end(),
                [&note](const FolderRecords& folder) { return folder.folder == note.folder; });
            current = static_cast<std::size_t>(known - folders.begin());
            if (known == folders.end()) {
                folders.push_back({note.folder, {}, false, IsSafeJournalFolder(note.folder)});
            }
            continue;
        }
        FolderRecords& folder = folders[current];
        if (note.kind == NoteKind::Move) {
            folder.records.push_back(
                {InFolder(record.from, folder.folder), InFolder(record.to, folder.folder)});
        } else {
            folder.records.push_back(record);
        }
        if (note.kind != NoteKind::Failed && note.kind != NoteKind::Unknown) {
            last = current;
        }
    }
    folders[last].holdsLast = true;
    std::stable_sort(folders.begin(), folders.end(),
                     [](const FolderRecords& one, const FolderRecords& other) {
                         return FolderDepth(one.folder) < FolderDepth(other.folder);
                     });
    return folders;
}

}  // namespace norvalex
