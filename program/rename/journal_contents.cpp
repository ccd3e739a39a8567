#include "journal_contents.h"

#include <algorithm>
#include <unordered_map>

namespace norvalex {
namespace {

bool InSubfolder(const std::u16string& name) { return name.find(u'\\') != std::u16string::npos; }

}  // namespace

JournalState ReadJournalContents(UndoJournal& reader, JournalContents& contents) {
    if (!reader.ReadFolder()) {
        return JournalState::Corrupt;
    }
    contents.folder = reader.folder();
    JournalMove move;
    ReadMoveResult result;
    while ((result = reader.ReadMove(move.from, move.to)) == ReadMoveResult::Record) {
        contents.moves.push_back(move);
    }
    if (result != ReadMoveResult::End) {
        return JournalState::Corrupt;
    }
    if (reader.HasTrailer()) {
        return JournalState::Finished;
    }
    return reader.EndedBetweenRecords() ? JournalState::Interrupted : JournalState::Corrupt;
}

std::vector<JournalMove> ComposeMoves(const std::vector<JournalMove>& records) {
    std::vector<JournalMove> composed;
    // Subfolder path a file was moved to -> its entry in `composed`.
    std::unordered_map<std::u16string, std::size_t> inSubfolder;
    for (const JournalMove& record : records) {
        const auto earlier =
            InSubfolder(record.from) ? inSubfolder.find(record.from) : inSubfolder.end();
        std::size_t index;
        if (earlier != inSubfolder.end()) {
            index = earlier->second;
            inSubfolder.erase(earlier);
            composed[index].to = record.to;
        } else {
            index = composed.size();
            composed.push_back(record);
        }
        if (InSubfolder(record.to)) {
            inSubfolder[record.to] = index;
        }
    }
    return composed;
}

std::vector<std::u16string> SubfoldersNamed(const std::vector<JournalMove>& records) {
    std::vector<std::u16string> folders;
    for (const JournalMove& record : records) {
        for (const std::u16string* name : {&record.from, &record.to}) {
            const std::size_t separator = name->find(u'\\');
            if (separator == std::u16string::npos) {
                continue;
            }
            std::u16string folder = name->substr(0, separator);
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(std::move(folder));
            }
        }
    }
    return folders;
}

}  // namespace norvalex
