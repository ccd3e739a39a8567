// One undo journal file, opened either for writing or for reading.
//
// Layout (all integers little-endian, strings UTF-16LE, each followed by one
// 0x0000 unit): "UD", 2 reserved bytes, the folder string's offset (8) as a
// 32-bit value, the folder (absolute, ending with a backslash), then move
// records (from name, to name), then the trailer "UD". A journal is valid
// exactly when it starts and ends with "UD"; there is no record count, the
// reader stops at the trailer. Some records are notes rather than moves:
// journal_notes.h describes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "journal_move.h"
#include "journal_stream.h"

namespace norvalex {

enum class ReadMoveResult : int { Record = 0, End = 1, Error = 2 };

class UndoJournal {
public:
    static constexpr std::array<std::uint8_t, 2> kMagic = {0x55, 0x44};  // "UD"
    static constexpr std::uint32_t kFolderOffset = 8;
    static constexpr std::size_t kHeaderSize = 8;
    // Capacities of the reader in UTF-16 units, terminator included: a
    // string that does not end within them makes the journal invalid. A
    // folder and a name (a path relative to the folder) are each as long as
    // the longest path the system takes ("\\?\" forms: 32,767 units), so a
    // journal of any batch reads, and a crafted one cannot make the reader
    // hold more than that.
    static constexpr std::size_t kFolderCapacity = 32768;
    static constexpr std::size_t kNameCapacity = 32768;

    struct Header {
        std::array<std::uint8_t, 2> magic{};
        std::uint16_t reserved = 0;
        std::uint32_t folderOffset = 0;
    };

    UndoJournal() = default;
    // A writer gets its trailer first; a reader is simply released.
    ~UndoJournal();
    UndoJournal(const UndoJournal&) = delete;
    UndoJournal& operator=(const UndoJournal&) = delete;

    // Opens the file at `path` (Windows build only): "wb" for writing, "rb"
    // for reading. Fails when path is null or a stream is open already. A
    // reader wants the trailer, unless `acceptUnfinished`: then a journal
    // whose writer was stopped before it closed it opens too (HasTrailer
    // tells which).
    bool Open(const char16_t* path, bool write, bool acceptUnfinished = false);
    // Open's work on a stream that the caller opened; a null stream is a file
    // that could not be opened.
    bool Attach(const char16_t* path, bool write, std::unique_ptr<JournalStream> stream,
                bool acceptUnfinished = false);
    // Opens an existing journal (Windows build only) to write more records
    // after its last one: a trailer, when it has one, is written over by the
    // next record (HadTrailer tells whether it had one).
    bool OpenToContinue(const char16_t* path);
    bool AttachToContinue(const char16_t* path, std::unique_ptr<JournalStream> stream);

    bool WriteFolder(std::u16string_view text);
    bool WriteMove(std::u16string_view from, std::u16string_view to);
    // All of `records` in one write. A write that fails leaves the journal
    // as it was before it, without part of a record.
    bool WriteRecords(const std::vector<JournalMove>& records);
    // Writers: everything written so far made durable.
    bool Sync();
    // Writers only: appends the trailer, then closes. When the trailer cannot
    // be written the stream stays open and the result is false.
    bool Close();
    // Releases everything without a trailer.
    void Discard();

    bool ReadFolder();
    ReadMoveResult ReadMove(std::u16string& from, std::u16string& to);

    // A reader: the file ends with the trailer.
    bool HasTrailer() const { return hasTrailer_; }
    // A journal opened to continue had its trailer.
    bool HadTrailer() const { return hasTrailer_; }
    // After ReadMove returned End: the file ended exactly where a record
    // would begin (no part of a record was cut off).
    bool EndedBetweenRecords() const { return endedBetweenRecords_; }

    bool IsOpen() const { return stream_ != nullptr; }
    bool IsWriter() const { return (mode_ & kModeWrite) != 0; }
    const std::u16string& path() const { return path_; }
    const std::u16string& folder() const { return folder_; }
    const Header& header() const { return header_; }

private:
    static constexpr std::uint16_t kModeWrite = 0x1;

    bool WriteHeader();
    bool ReadAndCheckHeader(bool acceptUnfinished);
    bool WriteStrings(std::initializer_list<std::u16string_view> texts);
    bool WriteBytes(const std::vector<std::uint8_t>& bytes);
    // `unitsRead` counts the units taken from the stream, failed or not.
    bool ReadString(std::u16string& text, std::size_t capacity, std::size_t& unitsRead);
    void Release();

    std::u16string path_;
    std::u16string folder_;
    Header header_;
    std::unique_ptr<JournalStream> stream_;
    std::uint16_t mode_ = 0;
    bool hasTrailer_ = false;
    bool endedBetweenRecords_ = false;
    // Bytes of the journal that whole writes put there.
    std::uint64_t written_ = 0;
};

}  // namespace norvalex
