// Writes the first inputs of the journal fuzzer into the folder it is given:
// journals as the batch and the undo write them, of one folder and of a
// whole tree ("*folder" notes, paths from the journal's folder).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "journal_notes.h"
#include "memory_journal_stream.h"
#include "undo_journal.h"

namespace {

using norvalex::JournalMove;

// Two fixed 20-unit names that the records below place between a folder and a file name as the
// middle step of a move.
const std::u16string T = u"0123456789ABCDEF0123";
const std::u16string U = u"FEDCBA9876543210FEDC";

// Writes one seed file. It returns true only when the writer accepts the folder and every record,
// and the file is written and closed in full.
bool WriteSeed(const std::string& folder, const char* name, const std::u16string& journalFolder,
               const std::vector<JournalMove>& records, bool trailer) {
    std::vector<std::uint8_t> bytes;
    norvalex::UndoJournal writer;
    if (!writer.Attach(u"seed", true, std::make_unique<norvalex::MemoryJournalStream>(&bytes)) ||
        !writer.WriteFolder(journalFolder) || !writer.WriteRecords(records)) {
        return false;
    }
    // trailer true ends the journal with Close and false ends it with Discard, so the seeds
    // include both endings.
    if (trailer) {
        writer.Close();
    } else {
        writer.Discard();
    }
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // fclose runs even after a short write, and either failure makes the seed count as not
    // written.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

// Returns 2 without exactly one folder argument, 1 when any seed fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    using norvalex::FolderNote;
    using norvalex::GroupNote;
    const std::u16string deep = u"a\\b";
    // Two groups swap x and y by way of T: x goes to T\y and then to y, while y goes to T\x and
    // then to x.
    const std::vector<JournalMove> flat = {GroupNote(), {u"x", T + u"\\y"}, {u"y", T + u"\\x"},
                                           GroupNote(), {T + u"\\y", u"y"}, {T + u"\\x", u"x"}};
    // Records for three folders in turn (a\b, a and the journal's own folder), each opened by a
    // FolderNote and holding paths from the journal's folder. a\b is opened a second time at the
    // end.
    const std::vector<JournalMove> tree = {FolderNote(deep),
                                           GroupNote(),
                                           {deep + u"\\x", deep + u"\\" + T + u"\\y"},
                                           GroupNote(),
                                           {deep + u"\\" + T + u"\\y", deep + u"\\y"},
                                           FolderNote(u"a"),
                                           GroupNote(),
                                           {u"a\\b", u"a\\" + U + u"\\B"},
                                           norvalex::FailedNote(0),
                                           FolderNote(u""),
                                           GroupNote(),
                                           {u"a", T + u"\\A"},
                                           {T + u"\\A", u"A"},
                                           FolderNote(deep),
                                           norvalex::UndoNote(U),
                                           GroupNote(),
                                           {deep + u"\\y", deep + u"\\" + U + u"\\x"}};
    // One plain move under each of two folder notes, with no group notes.
    const std::vector<JournalMove> finalPairs = {
        FolderNote(deep), {deep + u"\\x", deep + u"\\y"}, FolderNote(u""), {u"a", u"A"}};
    // && stops at the first seed that fails. The last seed reuses finalPairs with a journal folder
    // of 404 units.
    const bool written = WriteSeed(folder, "flat", u"C:\\work\\", flat, true) &&
                         WriteSeed(folder, "tree", u"C:\\work\\", tree, false) &&
                         WriteSeed(folder, "tree-final", u"C:\\work\\", finalPairs, true) &&
                         WriteSeed(folder, "long-folder",
                                   u"C:\\" + std::u16string(400, u'f') + u"\\", finalPairs, true);
    return written ? 0 : 1;
}
