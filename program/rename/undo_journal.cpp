/*
 * Reads and writes an undo journal as bytes: a header with a magic pair and the folder's offset,
 * then strings of little-endian UTF-16 units each ended by a zero unit, and the magic pair again
 * as a trailer on Close. A writer attaches to or continues a journal, appends its strings, then
 * closes it; Discard drops it unfinished. A reader checks the header, reads the folder, then reads
 * records until End.
 */
#include "undo_journal.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace norvalex {
namespace {

// Low byte first: the unit 0x0041 becomes 0x41, then 0x00.
void PutUnit(std::vector<std::uint8_t>& bytes, char16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// The units of `text` and its terminator; false for a text holding a unit 0,
// which would split it into two strings on reading.
bool PutString(std::vector<std::uint8_t>& bytes, std::u16string_view text) {
    if (text.find(u'\0') != std::u16string_view::npos) {
        return false;
    }
    for (const char16_t unit : text) {
        PutUnit(bytes, unit);
    }
    PutUnit(bytes, u'\0');
    return true;
}

}  // namespace

// A writer still open is closed here, so its trailer is written and the journal counts as
// finished; Discard is the way to leave one unfinished.
UndoJournal::~UndoJournal() {
    if (IsWriter() && IsOpen()) {
        Close();
    }
    Release();
}

bool UndoJournal::Attach(const char16_t* path, bool write, std::unique_ptr<JournalStream> stream,
                         bool acceptUnfinished) {
    if (path == nullptr || IsOpen()) {
        return false;
    }
    mode_ = write ? kModeWrite : 0;
    hasTrailer_ = false;
    endedBetweenRecords_ = false;
    if (!stream) {
        return false;
    }
    stream_ = std::move(stream);
    path_ = path;
    // A writer starts by writing the header; a reader must find the magic and, unless
    // acceptUnfinished, the trailer too. On failure everything attached is dropped again.
    const bool ready = write ? WriteHeader() : ReadAndCheckHeader(acceptUnfinished);
    if (!ready) {
        Release();
    }
    written_ = kHeaderSize;
    return ready;
}

bool UndoJournal::AttachToContinue(const char16_t* path, std::unique_ptr<JournalStream> stream) {
    if (path == nullptr || IsOpen() || !stream) {
        return false;
    }
    hasTrailer_ = false;
    endedBetweenRecords_ = false;
    stream_ = std::move(stream);
    path_ = path;
    mode_ = 0;
    // The end of the journal: before its trailer, when it has one.
    const bool ready = ReadAndCheckHeader(true);
    std::uint64_t end = ready ? stream_->Size() : 0;
    // The magic pair at the end is stepped back over so that the next write replaces it; Close
    // writes it again after the new records.
    if (hasTrailer_) {
        end -= kMagic.size();
    }
    if (!ready || !stream_->SeekFromStart(end)) {
        Release();
        return false;
    }
    // Until here it was a reader (mode 0) for the header check; written_ at the old end lets a
    // failed write cut back to there.
    mode_ = kModeWrite;
    written_ = end;
    return true;
}

bool UndoJournal::WriteHeader() {
    header_ = Header{kMagic, 0, kFolderOffset};
    const std::uint32_t offset = header_.folderOffset;
    // The magic pair, two reserved zeros, then the folder offset low byte first: an offset of
    // 0x108 is stored as 08 01 00 00.
    const std::array<std::uint8_t, kHeaderSize> bytes = {
        kMagic[0],
        kMagic[1],
        0,
        0,
        static_cast<std::uint8_t>(offset & 0xFF),
        static_cast<std::uint8_t>((offset >> 8) & 0xFF),
        static_cast<std::uint8_t>((offset >> 16) & 0xFF),
        static_cast<std::uint8_t>((offset >> 24) & 0xFF)};
    return stream_->SeekFromStart(0) && stream_->Write(bytes.data(), bytes.size());
}

bool UndoJournal::ReadAndCheckHeader(bool acceptUnfinished) {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (stream_->Read(bytes.data(), bytes.size()) != bytes.size()) {
        return false;
    }
    header_.magic = {bytes[0], bytes[1]};
    header_.reserved = static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8);
    header_.folderOffset =
        static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
        static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    // Tells a closed journal from one that was cut off: its last two bytes equal the magic.
    std::array<std::uint8_t, 2> trailer{};
    hasTrailer_ = stream_->SeekBeforeEnd(trailer.size()) &&
                  stream_->Read(trailer.data(), trailer.size()) == trailer.size() &&
                  trailer == kMagic;
    return header_.magic == kMagic && (hasTrailer_ || acceptUnfinished);
}

bool UndoJournal::WriteStrings(std::initializer_list<std::u16string_view> texts) {
    std::vector<std::uint8_t> bytes;
    for (const std::u16string_view text : texts) {
        // A text with a zero unit fails the whole call before any byte is written, so no partial
        // record reaches the stream.
        if (!PutString(bytes, text)) {
            return false;
        }
    }
    return WriteBytes(bytes);
}

bool UndoJournal::WriteRecords(const std::vector<JournalMove>& records) {
    std::vector<std::uint8_t> bytes;
    for (const JournalMove& record : records) {
        if (!PutString(bytes, record.from) || !PutString(bytes, record.to)) {
            return false;
        }
    }
    return WriteBytes(bytes);
}

bool UndoJournal::WriteBytes(const std::vector<std::uint8_t>& bytes) {
    if (!IsWriter() || !IsOpen()) {
        return false;
    }
    if (!stream_->Write(bytes.data(), bytes.size())) {
        stream_->Truncate(written_);  // no part of a record stays behind
        return false;
    }
    written_ += bytes.size();
    return true;
}

bool UndoJournal::Sync() { return IsWriter() && IsOpen() && stream_->Sync(); }

bool UndoJournal::WriteFolder(std::u16string_view text) { return WriteStrings({text}); }

bool UndoJournal::WriteMove(std::u16string_view from, std::u16string_view to) {
    return WriteStrings({from, to});
}

bool UndoJournal::Close() {
    if (!IsWriter() || !IsOpen()) {
        return false;
    }
    // When the trailer cannot be written, the stream stays attached and the journal stays
    // unfinished.
    if (!stream_->Write(kMagic.data(), kMagic.size())) {
        return false;
    }
    const bool flushed = stream_->Close();
    Release();
    return flushed;
}

void UndoJournal::Discard() {
    if (IsOpen()) {
        stream_->Close();
    }
    Release();
}

void UndoJournal::Release() {
    stream_.reset();
    path_.clear();
    folder_.clear();
}

bool UndoJournal::ReadString(std::u16string& text, std::size_t capacity, std::size_t& unitsRead) {
    std::u16string buffer;
    unitsRead = 0;
    // At most capacity units are read, the terminator among them: with a capacity of 3, "ab" is
    // read but "abc" fails.
    for (std::size_t stored = 0; stored < capacity; ++stored) {
        std::array<std::uint8_t, 2> bytes{};
        const std::size_t got = stream_->Read(bytes.data(), bytes.size());
        if (got != 0) {
            ++unitsRead;  // a half unit counts: something was cut off
        }
        if (got != bytes.size()) {
            return false;
        }
        const auto unit = static_cast<char16_t>(bytes[0] | bytes[1] << 8);
        if (unit == u'\0') {
            text = std::move(buffer);
            return true;
        }
        buffer += unit;
    }
    return false;  // no terminator within the capacity: the journal is invalid
}

bool UndoJournal::ReadFolder() {
    if (IsWriter() || !IsOpen() || !stream_->SeekFromStart(header_.folderOffset)) {
        return false;
    }
    std::size_t unitsRead = 0;
    return ReadString(folder_, kFolderCapacity, unitsRead);
}

ReadMoveResult UndoJournal::ReadMove(std::u16string& from, std::u16string& to) {
    if (IsWriter() || !IsOpen()) {
        return ReadMoveResult::Error;
    }
    if (stream_->AtEnd()) {
        return ReadMoveResult::End;
    }
    std::u16string readFrom;
    std::u16string readTo;
    std::size_t unitsRead = 0;
    if (!ReadString(readFrom, kNameCapacity, unitsRead)) {
        // Only a string that got no unit at all, at the very end, marks a journal that stopped
        // between two records; any other failure at the end is a cut-off record, still reported as
        // End.
        endedBetweenRecords_ = unitsRead == 0 && stream_->AtEnd();
        return stream_->AtEnd() ? ReadMoveResult::End : ReadMoveResult::Error;
    }
    if (!ReadString(readTo, kNameCapacity, unitsRead)) {
        // A record whose second name is cut off is dropped as End too; from and to are left
        // untouched.
        return stream_->AtEnd() ? ReadMoveResult::End : ReadMoveResult::Error;
    }
    from = std::move(readFrom);
    to = std::move(readTo);
    return ReadMoveResult::Record;
}

}  // namespace norvalex
