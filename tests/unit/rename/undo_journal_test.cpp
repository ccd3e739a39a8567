// The journal's byte layout, its writer and its reader, on byte vectors.
#include "undo_journal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "journal_bytes.h"
#include "memory_journal_stream.h"

namespace norvalex {
namespace {

// Attaches a writer (second argument true) to the vector. sizeLimit caps how many bytes the stream
// takes, and SIZE_MAX leaves it uncapped.
bool OpenWriter(UndoJournal& journal, Bytes& bytes, std::size_t sizeLimit = SIZE_MAX) {
    return journal.Attach(u"undo\\tmp", true,
                          std::make_unique<MemoryJournalStream>(&bytes, sizeLimit));
}

// A reader without the last Attach argument, so the bytes must end with the trailer.
bool OpenReader(UndoJournal& journal, Bytes& bytes) {
    return journal.Attach(u"undo\\undo01.undo", false,
                          std::make_unique<MemoryJournalStream>(&bytes));
}

// A from/to pair with defaulted equality, so whole vectors of records compare in one EXPECT_EQ.
struct Record {
    std::u16string from;
    std::u16string to;
    bool operator==(const Record&) const = default;
};

// Reads a whole journal; the last result of ReadMove goes to `ending`.
std::vector<Record> ReadAll(UndoJournal& journal, ReadMoveResult& ending) {
    std::vector<Record> records;
    Record record;
    // One Record is reused, and each pushed copy holds the strings ReadMove last set. ending gets
    // the first result other than Record.
    while ((ending = journal.ReadMove(record.from, record.to)) == ReadMoveResult::Record) {
        records.push_back(record);
    }
    return records;
}

// 8 bytes of header, 12 for "C:\A\" (five units and the terminator), 12 each for "a.txt" and
// "b.txt", and 2 for the trailer make 46.
TEST(UndoJournal, WritesTheFortySixByteExample) {
    Bytes bytes;
    {
        UndoJournal journal;
        ASSERT_TRUE(OpenWriter(journal, bytes));
        ASSERT_TRUE(journal.WriteFolder(u"C:\\A\\"));
        ASSERT_TRUE(journal.WriteMove(u"a.txt", u"b.txt"));
        ASSERT_TRUE(journal.Close());
        // Close appends the trailer and leaves the journal closed.
        EXPECT_FALSE(journal.IsOpen());
    }
    const Bytes expected = {0x55, 0x44, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x43, 0x00, 0x3A, 0x00,
                            0x5C, 0x00, 0x41, 0x00, 0x5C, 0x00, 0x00, 0x00, 0x61, 0x00, 0x2E, 0x00,
                            0x74, 0x00, 0x78, 0x00, 0x74, 0x00, 0x00, 0x00, 0x62, 0x00, 0x2E, 0x00,
                            0x74, 0x00, 0x78, 0x00, 0x74, 0x00, 0x00, 0x00, 0x55, 0x44};
    EXPECT_EQ(bytes, expected);
}

TEST(UndoJournal, ReadsBackWhatWasWritten) {
    // The writer takes names an undo would refuse, such as an empty from or a name behind a
    // subfolder, and the reader gives each back as written.
    const std::vector<Record> written = {{u"a.txt", u"b.txt"},
                                         {u"\u6F22\u5B57.doc", u"x"},
                                         {u"same", u"same"},
                                         {u"", u"empty"},
                                         {u"0123456789ABCDEF0123\\n.txt", u"n.txt"}};
    Bytes bytes;
    {
        UndoJournal writer;
        ASSERT_TRUE(OpenWriter(writer, bytes));
        ASSERT_TRUE(writer.WriteFolder(u"D:\\Photos\\2020\\"));
        for (const Record& record : written) {
            ASSERT_TRUE(writer.WriteMove(record.from, record.to));
        }
    }  // teardown of a writer appends the trailer
    UndoJournal reader;
    ASSERT_TRUE(OpenReader(reader, bytes));
    EXPECT_EQ(reader.path(), u"undo\\undo01.undo");
    ASSERT_TRUE(reader.ReadFolder());
    EXPECT_EQ(reader.folder(), u"D:\\Photos\\2020\\");
    ReadMoveResult ending{};
    EXPECT_EQ(ReadAll(reader, ending), written);
    EXPECT_EQ(ending, ReadMoveResult::End);
    std::u16string from;
    std::u16string to;
    // Reading past the end keeps returning End rather than Error.
    EXPECT_EQ(reader.ReadMove(from, to), ReadMoveResult::End) << "the end stays the end";
}

TEST(UndoJournal, BatchWithoutMovesIsAValidJournal) {
    Bytes bytes;
    {
        UndoJournal writer;
        ASSERT_TRUE(OpenWriter(writer, bytes));
        ASSERT_TRUE(writer.WriteFolder(u"C:\\A\\"));
        ASSERT_TRUE(writer.Close());
    }
    // Header, folder and trailer only.
    EXPECT_EQ(bytes, Concat({kHeader, Utf16Le(u"C:\\A\\"), kTrailer}));
    UndoJournal reader;
    ASSERT_TRUE(OpenReader(reader, bytes));
    ASSERT_TRUE(reader.ReadFolder());
    std::u16string from = u"untouched";
    std::u16string to = u"untouched";
    EXPECT_EQ(reader.ReadMove(from, to), ReadMoveResult::End);
    // End leaves the out strings untouched.
    EXPECT_EQ(from, u"untouched");
}

TEST(UndoJournal, DiscardWritesNoTrailer) {
    Bytes bytes;
    UndoJournal writer;
    ASSERT_TRUE(OpenWriter(writer, bytes));
    ASSERT_TRUE(writer.WriteFolder(u"C:\\A\\"));
    // Discard ends the writer without the trailer, so a reader requiring it refuses these bytes.
    writer.Discard();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(bytes, Concat({kHeader, Utf16Le(u"C:\\A\\")}));
    UndoJournal reader;
    EXPECT_FALSE(OpenReader(reader, bytes));
}

TEST(UndoJournal, ReaderRejectsDamagedFiles) {
    const Bytes valid = Concat({kHeader, Utf16Le(u"C:\\A\\"), kTrailer});
    Bytes wrongMagic = valid;
    // Changes the second byte of the magic.
    wrongMagic[1] = 0x45;
    Bytes wrongTrailer = valid;
    // Zeroes the trailer's last byte.
    wrongTrailer.back() = 0;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty file", {}},
        {"only the trailer", kTrailer},
        {"short header", {0x55, 0x44, 0, 0, 8, 0, 0x55}},
        {"wrong magic", wrongMagic},
        {"no trailer", Concat({kHeader, Utf16Le(u"C:\\A\\"), Utf16Le(u"a"), Utf16Le(u"b")})},
        {"wrong trailer", wrongTrailer},
    };
    // Binding by copy gives a non-const Bytes that OpenReader's reference needs.
    for (auto [what, bytes] : cases) {
        UndoJournal reader;
        EXPECT_FALSE(OpenReader(reader, bytes)) << what;
        EXPECT_FALSE(reader.IsOpen()) << what;
        // A refused Attach leaves the reader closed with no path.
        EXPECT_TRUE(reader.path().empty()) << what;
    }
}

TEST(UndoJournal, ReaderIgnoresReservedAndFollowsTheFolderOffset) {
    // Reserved bytes set, folder at offset 12 behind four bytes of padding.
    Bytes bytes = Concat({{0x55, 0x44, 0xAB, 0xCD, 12, 0, 0, 0, 1, 2, 3, 4},
                          Utf16Le(u"E:\\"),
                          Utf16Le(u"x"),
                          Utf16Le(u"y"),
                          kTrailer});
    UndoJournal reader;
    ASSERT_TRUE(OpenReader(reader, bytes));
    // The reserved field is read low byte first, so bytes AB CD give 0xCDAB.
    EXPECT_EQ(reader.header().reserved, 0xCDAB);
    // The folder is read from offset 12, so the four padding bytes are skipped.
    ASSERT_TRUE(reader.ReadFolder());
    EXPECT_EQ(reader.folder(), u"E:\\");
    ReadMoveResult ending{};
    EXPECT_EQ(ReadAll(reader, ending), (std::vector<Record>{{u"x", u"y"}}));
    EXPECT_EQ(ending, ReadMoveResult::End);
}

TEST(UndoJournal, FolderOffsetBeyondTheFileFailsTheFolderRead) {
    Bytes bytes = Concat({{0x55, 0x44, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, Utf16Le(u"C:\\"), kTrailer});
    UndoJournal reader;
    // Attach accepts this header; the offset past the file fails only when ReadFolder follows it.
    ASSERT_TRUE(OpenReader(reader, bytes));
    EXPECT_FALSE(reader.ReadFolder());
}

TEST(UndoJournal, StringCapacitiesAreLimitsOfTheReader) {
    // As long as the longest path the system takes: 32,767 units.
    const std::u16string longestFolder = u"C:\\" + std::u16string(32763, u'f') + u"\\";
    const std::u16string longestName(32767, u'n');
    struct Case {
        const char* what;
        std::u16string folder;
        std::u16string from;
        bool folderReads;
        ReadMoveResult firstMove;
    };
    // Each case writes its strings raw through Concat, so folders and names over the limit reach
    // the reader, where the limit is checked.
    const std::vector<Case> cases = {
        {"longest folder and name", longestFolder, longestName, true, ReadMoveResult::Record},
        {"folder one unit too long", longestFolder + u"x", u"a", false, ReadMoveResult::Error},
        {"name one unit too long", u"C:\\", longestName + u"x", true, ReadMoveResult::Error},
        {"name far too long", u"C:\\", std::u16string(50000, u'z'), true, ReadMoveResult::Error},
        {"folder and name of a tree beyond MAX_PATH", u"C:\\" + std::u16string(300, u'f') + u"\\",
         std::u16string(200, u'a') + u"\\" + std::u16string(200, u'b'), true,
         ReadMoveResult::Record},
    };
    for (const Case& c : cases) {
        Bytes bytes =
            Concat({kHeader, Utf16Le(c.folder), Utf16Le(c.from), Utf16Le(u"to"), kTrailer});
        UndoJournal reader;
        ASSERT_TRUE(OpenReader(reader, bytes)) << c.what;
        EXPECT_EQ(reader.ReadFolder(), c.folderReads) << c.what;
        // A folder that fails to read ends the case before any move.
        if (!c.folderReads) {
            continue;
        }
        std::u16string from = u"before";
        std::u16string to = u"before";
        EXPECT_EQ(reader.ReadMove(from, to), c.firstMove) << c.what;
        // On Error the out strings keep their earlier values, as on End.
        if (c.firstMove == ReadMoveResult::Record) {
            EXPECT_EQ(from, c.from);
            EXPECT_EQ(to, u"to");
        } else {
            EXPECT_EQ(from, u"before") << c.what;
        }
    }
}

TEST(UndoJournal, RecordCutShortByTheEndIsTheEnd) {
    // "to" runs into the trailer and the end of the file: no record.
    Bytes bytes = Concat({kHeader,
                          Utf16Le(u"C:\\"),
                          Utf16Le(u"a"),
                          Utf16Le(u"b"),
                          Utf16Le(u"c"),
                          {0x64, 0},
                          kTrailer});
    UndoJournal reader;
    ASSERT_TRUE(OpenReader(reader, bytes));
    ASSERT_TRUE(reader.ReadFolder());
    ReadMoveResult ending{};
    // a and b are whole. c's to has one unit with no terminator before the trailer and the end of
    // the bytes, so ReadMove returns End, not Error, and c is dropped.
    EXPECT_EQ(ReadAll(reader, ending), (std::vector<Record>{{u"a", u"b"}}));
    EXPECT_EQ(ending, ReadMoveResult::End);
}

TEST(UndoJournal, CallsInTheWrongModeFail) {
    Bytes bytes;
    UndoJournal writer;
    ASSERT_TRUE(OpenWriter(writer, bytes));
    std::u16string from;
    std::u16string to;
    EXPECT_EQ(writer.ReadMove(from, to), ReadMoveResult::Error);
    EXPECT_FALSE(writer.ReadFolder());
    // A second Attach on an open journal fails.
    EXPECT_FALSE(OpenWriter(writer, bytes)) << "already open";
    ASSERT_TRUE(writer.WriteFolder(u"C:\\"));
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(writer.Close()) << "closed already";
    EXPECT_FALSE(writer.WriteMove(u"a", u"b"));

    UndoJournal reader;
    ASSERT_TRUE(OpenReader(reader, bytes));
    EXPECT_FALSE(reader.WriteFolder(u"C:\\"));
    EXPECT_FALSE(reader.WriteMove(u"a", u"b"));
    EXPECT_FALSE(reader.Close());
    EXPECT_TRUE(reader.IsOpen()) << "Close has no effect on a reader";

    UndoJournal closed;
    EXPECT_EQ(closed.ReadMove(from, to), ReadMoveResult::Error);
    // A null path or a null stream makes Attach fail.
    EXPECT_FALSE(closed.Attach(nullptr, false, std::make_unique<MemoryJournalStream>(&bytes)));
    EXPECT_FALSE(closed.Attach(u"missing", false, nullptr));
}

TEST(UndoJournal, NameWithAUnitZeroIsNotWritten) {
    Bytes bytes;
    UndoJournal writer;
    ASSERT_TRUE(OpenWriter(writer, bytes));
    ASSERT_TRUE(writer.WriteFolder(u"C:\\"));
    const std::size_t before = bytes.size();
    // A zero unit would end the string early when read back, so WriteMove refuses it in either
    // name and writes no byte of the record.
    EXPECT_FALSE(writer.WriteMove(std::u16string_view(u"a\0b", 3), u"c"));
    EXPECT_FALSE(writer.WriteMove(u"c", std::u16string_view(u"a\0b", 3)));
    EXPECT_EQ(bytes.size(), before);
}

TEST(UndoJournal, WriteFailuresAreReported) {
    Bytes bytes;
    UndoJournal noRoomForHeader;
    // Seven bytes cannot hold the eight-byte header, so Attach fails and leaves nothing open.
    EXPECT_FALSE(OpenWriter(noRoomForHeader, bytes, 7));
    EXPECT_FALSE(noRoomForHeader.IsOpen());

    // One byte past the folder's end: too little for a record of two terminated names or for the
    // two-byte trailer.
    const std::size_t folderEnd = kHeader.size() + Utf16Le(u"C:\\").size();
    UndoJournal writer;
    ASSERT_TRUE(OpenWriter(writer, bytes, folderEnd + 1));
    ASSERT_TRUE(writer.WriteFolder(u"C:\\"));
    EXPECT_FALSE(writer.WriteMove(u"a", u"b"));
    EXPECT_FALSE(writer.Close()) << "no room for the trailer";
    EXPECT_TRUE(writer.IsOpen()) << "a writer whose trailer failed stays open";
    // Discard ends a writer whose Close failed.
    writer.Discard();
    EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
}  // namespace norvalex
