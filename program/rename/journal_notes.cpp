/*
 * Turns journal records into notes and back. The builders write, with an empty `to`, the texts
 * that ReadNote recognises, so that reading a written note gives back its kind, index, subfolder
 * or folder.
 */
#include "journal_notes.h"

namespace norvalex {
namespace {

constexpr std::u16string_view kGroup = u"*group";
constexpr std::u16string_view kFailed = u"*failed ";
constexpr std::u16string_view kUndo = u"*undo ";
constexpr std::u16string_view kAbandoned = u"*abandoned";
constexpr std::u16string_view kFolder = u"*folder";

bool ParseIndex(std::u16string_view digits, std::size_t& index) {
    // Nine digits at most keep the value below 10^9, so it cannot overflow. An empty string is no
    // index.
    if (digits.empty() || digits.size() > 9) {
        return false;
    }
    index = 0;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') {
            return false;
        }
        index = index * 10 + static_cast<std::size_t>(unit - u'0');
    }
    return true;
}

}  // namespace

Note ReadNote(const JournalMove& record) {
    Note note;
    if (!record.to.empty() || record.from.empty() || record.from[0] != u'*') {
        return note;
    }
    const std::u16string_view from = record.from;
    // From here the record is a note. It stays Unknown unless a known form matches, so "*failed x"
    // or "*folderx" are Unknown.
    note.kind = NoteKind::Unknown;
    if (from == kGroup) {
        note.kind = NoteKind::Group;
    } else if (from == kAbandoned) {
        note.kind = NoteKind::Abandoned;
    } else if (from.substr(0, kFailed.size()) == kFailed) {
        if (ParseIndex(from.substr(kFailed.size()), note.index)) {
            note.kind = NoteKind::Failed;
        }
    } else if (from == kFolder) {
        note.kind = NoteKind::Folder;
    } else if (from.size() > kFolder.size() + 1 && from.substr(0, kFolder.size()) == kFolder &&
               from[kFolder.size()] == u' ') {
        note.kind = NoteKind::Folder;
        note.folder = std::u16string(from.substr(kFolder.size() + 1));
    } else if (from.substr(0, kUndo.size()) == kUndo) {
        // An empty subfolder after "*undo " is still read as Undo.
        note.kind = NoteKind::Undo;
        note.subfolder = std::u16string(from.substr(kUndo.size()));
    }
    return note;
}

JournalMove GroupNote() { return {std::u16string(kGroup), u""}; }

JournalMove FailedNote(std::size_t index) {
    std::u16string text(kFailed);
    const std::string digits = std::to_string(index);
    // to_string yields ASCII digits, so each char widens to the same UTF-16 unit.
    text.append(digits.begin(), digits.end());
    return {text, u""};
}

JournalMove UndoNote(std::u16string_view subfolder) {
    return {std::u16string(kUndo) + std::u16string(subfolder), u""};
}

JournalMove AbandonedNote() { return {std::u16string(kAbandoned), u""}; }

JournalMove FolderNote(std::u16string_view folder) {
    std::u16string text(kFolder);
    // An empty folder gives the bare "*folder", which ReadNote reads back as Folder with an empty
    // folder.
    if (!folder.empty()) {
        text += u' ';
        text += folder;
    }
    return {text, u""};
}

}  // namespace norvalex
