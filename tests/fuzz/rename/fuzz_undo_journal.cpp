// Reads arbitrary bytes as an undo journal. The reader must never run past
// its buffers (the sanitizers watch that), names must respect the
// capacities, whatever it reads must write back to a journal that reads the
// same, and placing its files (notes and all, folder by folder for the
// journal of a tree) must end without fault, placing no file that its
// folder's records do not name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_places.h"
#include "journal_paths.h"
#include "memory_journal_stream.h"
#include "undo_journal.h"

namespace {

using norvalex::MemoryJournalStream;
using norvalex::ReadMoveResult;
using norvalex::UndoJournal;

struct Journal {
    std::u16string folder;
    std::vector<std::pair<std::u16string, std::u16string>> moves;
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reads a journal; false when it is invalid or its folder cannot be read.
bool ReadJournal(std::vector<std::uint8_t>& bytes, Journal& journal) {
    UndoJournal reader;
    if (!reader.Attach(u"fuzz", false, std::make_unique<MemoryJournalStream>(&bytes)) ||
        !reader.ReadFolder()) {
        return false;
    }
    journal.folder = reader.folder();
    Require(journal.folder.size() < UndoJournal::kFolderCapacity);
    std::u16string from;
    std::u16string to;
    ReadMoveResult result;
    while ((result = reader.ReadMove(from, to)) == ReadMoveResult::Record) {
        Require(from.size() < UndoJournal::kNameCapacity && to.size() < UndoJournal::kNameCapacity);
        Require(from.find(u'\0') == std::u16string::npos && to.find(u'\0') == std::u16string::npos);
        norvalex::IsSafeJournalName(from);
        norvalex::IsSafeJournalName(to);
        journal.moves.emplace_back(from, to);
    }
    norvalex::IsJournalFolder(journal.folder);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> input(data, data + size);
    Journal first;
    if (!ReadJournal(input, first)) {
        return 0;
    }
    std::vector<std::uint8_t> rewritten;
    {
        UndoJournal writer;
        Require(writer.Attach(u"fuzz", true, std::make_unique<MemoryJournalStream>(&rewritten)));
        Require(writer.WriteFolder(first.folder));
        for (const auto& [from, to] : first.moves) {
            Require(writer.WriteMove(from, to));
        }
        Require(writer.Close());
    }
    Journal second;
    Require(ReadJournal(rewritten, second));
    Require(second.folder == first.folder && second.moves == first.moves);
    std::vector<norvalex::JournalMove> records;
    for (const auto& [from, to] : first.moves) {
        records.push_back({from, to});
    }
    // The folder holds names of an odd length, a stand-in for a real folder.
    // Each folder of a tree journal is placed from its own records, named
    // relative to it.
    const std::vector<norvalex::FolderRecords> folders = norvalex::SplitByFolder(records);
    Require(!folders.empty());
    for (const norvalex::FolderRecords& folder : folders) {
        Require(!folder.safe || norvalex::IsSafeJournalFolder(folder.folder));
        for (const bool finished : {true, false}) {
            const norvalex::FilePlaces places = norvalex::PlaceFiles(
                folder.records, finished || !folder.holdsLast,
                [](const std::u16string& name) { return name.size() % 2 == 1; });
            for (const norvalex::PlacedFile& file : places.files) {
                bool named = false;
                for (const norvalex::JournalMove& record : folder.records) {
                    named = named || file.where == record.from || file.where == record.to;
                }
                Require(named);
            }
        }
    }
    return 0;
}
