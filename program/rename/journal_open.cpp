// Journals opened through the file system: the store's files as streams.
#include "file_system.h"
#include "journal_writer.h"
#include "undo_journal.h"

namespace norvalex {

bool UndoJournal::Open(FileSystem& fs, const char16_t* path, bool write, bool acceptUnfinished) {
    // Refuses a null path or a journal that is already open. A writer creates the file; a reader
    // opens it for reading.
    if (path == nullptr || IsOpen()) {
        return false;
    }
    return Attach(path, write, fs.Open(path, write ? OpenMode::Create : OpenMode::Read),
                  acceptUnfinished);
}

bool UndoJournal::OpenToContinue(FileSystem& fs, const char16_t* path) {
    if (path == nullptr || IsOpen()) {
        return false;
    }
    // Update opens the existing file for reading and writing ("r+b"), so the journal can go on
    // from where it stopped.
    return AttachToContinue(path, fs.Open(path, OpenMode::Update));
}

bool JournalWriter::Open(FileSystem& fs, const char16_t* path, const std::u16string& folder,
                         OpenMode mode) {
    // A null path gives Attach no stream, without calling the file system.
    return Opened(journal_.Attach(path, true, path != nullptr ? fs.Open(path, mode) : nullptr),
                  folder);
}

bool JournalWriter::Continue(FileSystem& fs, const char16_t* path) {
    return Continued(journal_.OpenToContinue(fs, path));
}

}  // namespace norvalex
