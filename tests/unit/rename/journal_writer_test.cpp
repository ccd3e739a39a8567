// The grouped writer: its records and notes on bytes, a write that fails on
// a full disk leaving no part of a record, one report per journal, and the
// going on after the last record of a finished journal.
#include "journal_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "journal_bytes.h"
#include "journal_contents.h"
#include "journal_notes.h"
#include "memory_journal_stream.h"

namespace norvalex {
namespace {

// The journal read back: its state and records.
JournalState ReadBack(Bytes bytes, std::vector<JournalMove>& records) {
    // Attaches with the last argument set, so an untrailed journal reads as Interrupted instead of
    // being refused. records gets every move read, notes included.
    UndoJournal reader;
    if (!reader.Attach(u"undo\\undo01.undo", false, std::make_unique<MemoryJournalStream>(&bytes),
                       true)) {
        return JournalState::Corrupt;
    }
    JournalContents contents;
    const JournalState state = ReadJournalContents(reader, contents);
    records = contents.moves;
    return state;
}

// Group writes a GroupNote and then the moves. Failed and NeverTried both come back as FailedNote
// with the index in the last group, so NeverTried(2) reads as FailedNote(2).
TEST(JournalWriter, WritesGroupsAndTheFailuresAfterThem) {
    Bytes bytes;
    JournalWriter writer;
    ASSERT_TRUE(writer.Attach(u"w", std::make_unique<MemoryJournalStream>(&bytes), u"C:\\A\\"));
    ASSERT_TRUE(writer.Group({{u"a", u"T\\b"}, {u"b", u"T\\a"}, {u"c", u"T\\d"}}));
    writer.Failed(0);
    writer.NeverTried(2);
    // The second Group writes the first group's failures before its own note, as the read-back
    // order shows.
    ASSERT_TRUE(writer.Group({{u"T\\a", u"a"}}));
    std::vector<JournalMove> records;
    // Unfinished until closed; the failures of the last group wait for the close.
    EXPECT_EQ(ReadBack(bytes, records), JournalState::Interrupted);
    writer.Failed(0);
    // Close writes the pending FailedNote(0) and then the trailer.
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ReadBack(bytes, records), JournalState::Finished);
    EXPECT_EQ(records, (std::vector<JournalMove>{GroupNote(),
                                                 {u"a", u"T\\b"},
                                                 {u"b", u"T\\a"},
                                                 {u"c", u"T\\d"},
                                                 FailedNote(0),
                                                 FailedNote(2),
                                                 GroupNote(),
                                                 {u"T\\a", u"a"},
                                                 FailedNote(0)}));
    // With nothing gone wrong, there is no failure to report.
    EXPECT_FALSE(writer.TakeFailure());
}

TEST(JournalWriter, FullDiskLeavesWholeRecordsAndIsReportedOnce) {
    Bytes bytes;
    JournalWriter writer;
    // Room for the header, the folder and one group of two records.
    const std::size_t room = Concat({kHeader, Utf16Le(u"C:\\A\\"), Utf16Le(u"*group"), Utf16Le(u""),
                                     Utf16Le(u"a"), Utf16Le(u"b"), Utf16Le(u"c"), Utf16Le(u"d")})
                                 .size();
    // The three bytes past room are too few for the next group note, "*group" and its empty to, so
    // writing it fails. The later read-back is Interrupted, not Corrupt, so no part of it stayed.
    ASSERT_TRUE(
        writer.Attach(u"w", std::make_unique<MemoryJournalStream>(&bytes, room + 3), u"C:\\A\\"));
    EXPECT_TRUE(writer.Group({{u"a", u"b"}, {u"c", u"d"}}));
    EXPECT_FALSE(writer.Group({{u"e", u"f"}}));
    // The lost group is reported once; later refused groups and the failed Close report nothing
    // more.
    EXPECT_TRUE(writer.TakeFailure());
    EXPECT_FALSE(writer.Group({{u"g", u"h"}})) << "nothing more after a lost record";
    EXPECT_FALSE(writer.TakeFailure()) << "the user knows already";
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.TakeFailure());
    std::vector<JournalMove> records;
    // No trailer was written, so the journal reads as interrupted with the first group whole.
    EXPECT_EQ(ReadBack(bytes, records), JournalState::Interrupted);
    EXPECT_EQ(records, (std::vector<JournalMove>{GroupNote(), {u"a", u"b"}, {u"c", u"d"}}));
}

TEST(JournalWriter, GoesOnAfterTheLastRecordOverTheTrailer) {
    // Runs once on a finished journal and once on one whose trailer is missing.
    for (const bool trailer : {true, false}) {
        Bytes bytes = Concat({kHeader, Utf16Le(u"C:\\A\\"), Utf16Le(u"a"), Utf16Le(u"b")});
        if (trailer) {
            bytes = Concat({bytes, kTrailer});
        }
        JournalWriter writer;
        // AttachToContinue opens the existing bytes for writing after their last record, and
        // HadTrailer tells which form it found.
        ASSERT_TRUE(writer.AttachToContinue(u"w", std::make_unique<MemoryJournalStream>(&bytes)));
        EXPECT_EQ(writer.HadTrailer(), trailer);
        // BeginUndo writes UndoNote(U), a GroupNote and the moves where the trailer stood. The
        // journal therefore reads as unfinished until Close writes a new trailer.
        ASSERT_TRUE(writer.BeginUndo(u"U", {{u"b", u"U\\a"}}));
        std::vector<JournalMove> records;
        EXPECT_EQ(ReadBack(bytes, records), JournalState::Interrupted);
        EXPECT_EQ(records, (std::vector<JournalMove>{
                               {u"a", u"b"}, UndoNote(u"U"), GroupNote(), {u"b", u"U\\a"}}));
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(ReadBack(bytes, records), JournalState::Finished);
    }
}

}  // namespace
}  // namespace norvalex
