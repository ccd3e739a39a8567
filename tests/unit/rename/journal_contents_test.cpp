// A journal read whole (finished, interrupted, corrupt) and the joining of a
// batch's two stages into the moves that bring every file back.
#include "journal_contents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal_bytes.h"
#include "memory_journal_stream.h"

namespace norvalex {
namespace {

// Header, folder C:\A\, the names in pairs.
Bytes Journal(std::initializer_list<std::u16string_view> names) {
    // Header, the folder "C:\A\", then each name as a terminated UTF-16LE string, with no trailer.
    // An odd number of names leaves a record without its to.
    Bytes bytes = Concat({kHeader, Utf16Le(u"C:\\A\\")});
    for (const std::u16string_view name : names) {
        bytes = Concat({bytes, Utf16Le(name)});
    }
    return bytes;
}

Bytes WithTrailer(const Bytes& bytes) { return Concat({bytes, kTrailer}); }

// Drops the last count bytes; count must not exceed the size. Each one-letter name takes four
// bytes, two for its unit and two for the terminator, so Cut(records, 4) removes "d" whole and
// Cut(records, 1) splits its terminator.
Bytes Cut(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

// The last Attach argument lets a journal without its trailer be attached, which the interrupted
// cases need. A refused Attach is reported as Corrupt.
JournalState Read(Bytes bytes, JournalContents& contents) {
    UndoJournal reader;
    if (!reader.Attach(u"undo\\undo01.undo", false, std::make_unique<MemoryJournalStream>(&bytes),
                       true)) {
        return JournalState::Corrupt;
    }
    return ReadJournalContents(reader, contents);
}

TEST(JournalContents, StateFollowsTheTrailerAndTheLastRecord) {
    const Bytes records = Journal({u"a", u"b", u"c", u"d"});
    struct Case {
        const char* what;
        Bytes bytes;
        JournalState state;
        std::size_t moves;
    };
    // Every "cut" case of records keeps one move: a and b make a whole record, while c has no
    // complete to, which makes the journal Corrupt rather than Interrupted.
    const std::vector<Case> cases = {
        {"finished", WithTrailer(records), JournalState::Finished, 2},
        {"finished without moves", WithTrailer(Journal({})), JournalState::Finished, 0},
        {"interrupted after a record", records, JournalState::Interrupted, 2},
        {"interrupted after the folder", Journal({}), JournalState::Interrupted, 0},
        {"cut between from and to", Cut(records, 4), JournalState::Corrupt, 1},
        {"cut inside a name", Cut(records, 2), JournalState::Corrupt, 1},
        {"cut inside a unit", Cut(records, 1), JournalState::Corrupt, 1},
        {"cut inside the folder", Cut(Journal({}), 2), JournalState::Corrupt, 0},
        {"header alone", Bytes{0x55, 0x44, 0, 0, 8, 0, 0, 0}, JournalState::Corrupt, 0},
        {"no magic", Bytes{0x55, 0x45, 0, 0, 8, 0, 0, 0, 0, 0}, JournalState::Corrupt, 0},
    };
    for (const Case& c : cases) {
        JournalContents contents;
        EXPECT_EQ(Read(c.bytes, contents), c.state) << c.what;
        // Folder and moves are compared only when the journal was readable.
        if (c.state != JournalState::Corrupt) {
            EXPECT_EQ(contents.folder, u"C:\\A\\") << c.what;
            EXPECT_EQ(contents.moves.size(), c.moves) << c.what;
        }
    }
}

// Without the last Attach argument, a journal lacking its trailer is refused.
TEST(JournalContents, ReaderWithoutTheFlagStillWantsTheTrailer) {
    Bytes bytes = Journal({u"a", u"b"});
    UndoJournal reader;
    EXPECT_FALSE(
        reader.Attach(u"undo\\undo01.undo", false, std::make_unique<MemoryJournalStream>(&bytes)));
}

TEST(ComposeMoves, JoinsTheTwoStagesOfEachFile) {
    // The batch subfolder with its backslash, so t + u"b" is the parked name of b.
    const std::u16string t = u"0123456789ABCDEF0123\\";
    struct Case {
        const char* what;
        std::vector<JournalMove> records;
        std::vector<JournalMove> composed;
    };
    // In the last case, a's move to t\n was made and b's failed. Of the two records out of t\n,
    // ComposeMoves gives t\n->b to the failed b, so b comes out unmoved and a ends at n.
    const std::vector<Case> cases = {
        {"final journal of an exchange is left as it is",
         {{u"a", u"b"}, {u"b", u"a"}},
         {{u"a", u"b"}, {u"b", u"a"}}},
        {"working journal of a whole batch",
         {{u"a", t + u"b"}, {u"b", t + u"a"}, {t + u"a", u"a"}, {t + u"b", u"b"}},
         {{u"a", u"b"}, {u"b", u"a"}}},
        {"stopped in the second stage",
         {{u"a", t + u"x"}, {u"b", t + u"y"}, {t + u"y", u"y"}},
         {{u"a", t + u"x"}, {u"b", u"y"}}},
        {"a file left in the subfolder by the batch",
         {{u"a", t + u"taken"}},
         {{u"a", t + u"taken"}}},
        {"a second-stage record without its first", {{t + u"z", u"z"}}, {{t + u"z", u"z"}}},
        {"a second file onto a taken subfolder name never moved",
         {{u"a", t + u"n"}, {u"b", t + u"n"}},
         {{u"a", t + u"n"}, {u"b", u"b"}}},
        {"the record taking a failed move back is the failed file's",
         {{u"a", t + u"n"}, {u"b", t + u"n"}, {t + u"n", u"b"}, {t + u"n", u"n"}},
         {{u"a", u"n"}, {u"b", u"b"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeMoves(c.records), c.composed) << c.what;
    }
}

}  // namespace
}  // namespace norvalex
