#include "journal_contents.h"

#include <unordered_map>

namespace norvalex {
bool IsInSubfolder(std::u16string_view name) {
    return name.find(u'\\') != std::u16string_view::npos;
}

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
    // Subfolder path -> the entries of `composed` recorded as moving there,
    // newest last. Only the oldest can have reached it: a later move onto a
    // name that is taken fails, and the record that takes it back comes
    // right after it.
    std::unordered_map<std::u16string, std::vector<std::size_t>> claims;
    for (const JournalMove& record : records) {
        const auto earlier = IsInSubfolder(record.from) ? claims.find(record.from) : claims.end();
        std::size_t index;
        if (earlier != claims.end()) {
            index = earlier->second.back();
            earlier->second.pop_back();
            if (earlier->second.empty()) {
                claims.erase(earlier);
            }
            composed[index].to = record.to;
        } else {
            index = composed.size();
            composed.push_back(record);
        }
        if (IsInSubfolder(record.to)) {
            std::vector<std::size_t>& claimants = claims[record.to];
            if (!claimants.empty()) {
                composed[index].to = composed[index].from;  // its move failed: nothing moved
            }
            claimants.push_back(index);
        }
    }
    return composed;
}

}  // namespace norvalex
