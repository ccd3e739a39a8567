// Where a journal puts every file: old journals read as they always were,
// journals of notes followed move by move, the moves that may never have
// been made settled by looking at exactly their two names, and the
// subfolders an undo may empty.
#include "file_places.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "journal_notes.h"
#include "journal_paths.h"

namespace norvalex {
namespace {

// Twenty hex digits, the shape that journal_paths_test shows IsSafeJournalName accepts as the one
// subfolder before a name. T is used as a batch's working subfolder and U as an undo's.
const std::u16string T = u"0123456789ABCDEF0123";
const std::u16string U = u"FEDCBA9876543210FEDC";

// Joins a subfolder and a name with one backslash, giving the "T\b" form that records hold for a
// file parked in a subfolder.
std::u16string In(const std::u16string& subfolder, const std::u16string& name) {
    return subfolder + u"\\" + name;
}

// The folder holds exactly these names.
NameHeld Holding(std::set<std::u16string> names) {
    // The set is captured by value, so the predicate stays valid after the argument is gone.
    // set::count compares unit by unit, so "a.txt" is not held when only "A.txt" is, which the
    // case-only rename case depends on.
    return [names](const std::u16string& name) { return names.count(name) != 0; };
}

// One journal and what PlaceFiles must conclude from it. Each expected PlacedFile pairs a file's
// name before the batch with where it is now; for example {a, T\b} is a file parked as b in T.
struct Case {
    const char* what;
    std::vector<JournalMove> records;
    // Passed to PlaceFiles as whether the journal ended whole. Every finished case gives an empty
    // held set, so its expected result comes from the records alone.
    bool finished;
    // The names the folder is taken to hold whenever PlaceFiles asks the predicate.
    std::set<std::u16string> held;
    std::vector<PlacedFile> files;
};

TEST(FilePlaces, FollowsEveryKindOfJournal) {
    // GroupNote opens a group of moves, and FailedNote(i) after it names the i-th move of that
    // group, counting from zero. In the "groups" case FailedNote(1) is b's move onto the taken
    // T\n, so b stays b, while a, parked as T\n, comes back as n.
    const JournalMove group = GroupNote();
    // In the two old-journal cases the records are a->T\b and c->T\d. When the folder holds c but
    // not T\d, c was never moved. When it holds d instead, d is not taken for c, and c stays c.
    // The undo cases key files by their names before the batch: after a->b and b->a, the park
    // b->U\a moves the file first named a. With U\a held that file is at U\a, while a->U\b, with
    // U\b absent and a held, left the file first named b at a.
    const std::vector<Case> cases = {
        {"final pairs of an exchange",
         {{u"a", u"b"}, {u"b", u"a"}},
         true,
         {},
         {{u"a", u"b"}, {u"b", u"a"}}},
        {"old working journal stopped before its last first-stage move",
         {{u"a", In(T, u"b")}, {u"c", In(T, u"d")}},
         false,
         {In(T, u"b"), u"c"},
         {{u"a", In(T, u"b")}, {u"c", u"c"}}},
        {"old working journal whose last file left the subfolder unrecorded: not guessed",
         {{u"a", In(T, u"b")}, {u"c", In(T, u"d")}},
         false,
         {In(T, u"b"), u"d"},
         {{u"a", In(T, u"b")}, {u"c", u"c"}}},
        {"groups: a file whose move failed stayed where it was",
         {group,
          {u"a", In(T, u"n")},
          {u"b", In(T, u"n")},
          FailedNote(1),
          group,
          {In(T, u"n"), u"n"}},
         true,
         {},
         {{u"a", u"n"}, {u"b", u"b"}}},
        {"a second-stage move onto a name that another file holds failed: the file is "
         "still in the subfolder, and the other file is not taken for it",
         {group, {u"a", In(T, u"taken")}, group, {In(T, u"taken"), u"taken"}},
         false,
         {In(T, u"taken"), u"taken"},
         {{u"a", In(T, u"taken")}}},
        {"the last group settled name by name",
         {group,
          {u"a", In(T, u"x")},
          {u"b", In(T, u"y")},
          group,
          {In(T, u"x"), u"x"},
          {In(T, u"y"), u"y"}},
         false,
         {u"x", In(T, u"y")},
         {{u"a", u"x"}, {u"b", In(T, u"y")}}},
        {"a move onto a subfolder name another file holds was never made",
         {group, {u"a", In(T, u"n")}, {u"b", In(T, u"n")}},
         false,
         {In(T, u"n"), u"b"},
         {{u"a", In(T, u"n")}, {u"b", u"b"}}},
        {"a case-only rename, stopped after its move back: letter for letter",
         {group, {u"a.txt", In(T, u"A.txt")}, group, {In(T, u"A.txt"), u"A.txt"}},
         false,
         {u"A.txt"},
         {{u"a.txt", u"A.txt"}}},
        {"an undo stopped after some parks: its section names every file",
         {{u"a", u"b"},
          {u"b", u"a"},
          {u"c", u"d"},
          UndoNote(U),
          group,
          {u"b", In(U, u"a")},
          {u"a", In(U, u"b")},
          {u"d", In(U, u"c")}},
         false,
         {In(U, u"a"), u"a", u"d"},
         {{u"a", In(U, u"a")}, {u"b", u"a"}, {u"c", u"d"}}},
        {"an undo stopped while bringing files out",
         {{u"a", u"b"},
          {u"b", u"a"},
          UndoNote(U),
          group,
          {u"b", In(U, u"a")},
          {u"a", In(U, u"b")},
          group,
          {In(U, u"a"), u"a"},
          {In(U, u"b"), u"b"}},
         false,
         {u"a", In(U, u"b")},
         {{u"a", u"a"}, {u"b", In(U, u"b")}}},
        {"an undo whose park failed: that file is still under its new name",
         {{u"a", u"b"}, UndoNote(U), group, {u"b", In(U, u"a")}, FailedNote(0)},
         true,
         {},
         {{u"a", u"b"}}},
        {"an undo that could not make its subfolder counts for nothing",
         {{u"a", u"b"}, UndoNote(U), group, {u"b", In(U, u"a")}, AbandonedNote()},
         true,
         {},
         {{u"a", u"b"}}},
        {"a note of a kind this reader does not know is skipped",
         {{u"a", u"b"}, {u"*later kind", u""}},
         true,
         {},
         {{u"a", u"b"}}},
    };
    // Each case is checked on its placement list alone; `what` names the case that fails.
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceFiles(c.records, c.finished, Holding(c.held)).files, c.files) << c.what;
    }
}

// T is listed because a file moved into it, and the undo's subfolder is listed because an UndoNote
// named it. Documents is not twenty digits, the U record only takes a file out of U, and "..\x"
// fails as a subfolder name.
TEST(FilePlaces, OnlySubfoldersTheJournalCreatedMayBeEmptied) {
    const std::vector<JournalMove> records = {
        {u"Documents\\x", u"y"},  // a user's folder, named by a crafted record
        {In(U, u"w"), u"v"},      // twenty digits, but nothing moved into it
        {u"a", In(T, u"b")},      // the batch's own subfolder
        {In(T, u"b"), u"b"},
        UndoNote(u"ABCDEF0123456789ABCD"),  // an undo's own subfolder
        GroupNote(),
        UndoNote(u"..\\x"),  // not a subfolder name at all
        AbandonedNote(),
    };
    const FilePlaces places = PlaceFiles(records, true, Holding({}));
    // The expected order is that of first appearance in the records: T before the undo's
    // subfolder.
    EXPECT_EQ(places.subfolders, (std::vector<std::u16string>{T, u"ABCDEF0123456789ABCD"}));
    // Expected true even though the last undo note here is followed by AbandonedNote; the earlier
    // UndoNote with a valid name is still in the records.
    EXPECT_TRUE(places.undoBegun);
}

TEST(JournalNotes, ReadBackAndMeanNothingToAReaderOfMoves) {
    const std::vector<std::pair<JournalMove, NoteKind>> notes = {
        {GroupNote(), NoteKind::Group},
        {FailedNote(17), NoteKind::Failed},
        {UndoNote(T), NoteKind::Undo},
        {AbandonedNote(), NoteKind::Abandoned},
    };
    for (const auto& [note, kind] : notes) {
        EXPECT_EQ(ReadNote(note).kind, kind);
        // A reader that knows only moves refuses both names: nothing moves.
        EXPECT_TRUE(note.to.empty());
        // GroupNote is the pair "*group" and "", as the writer test's room count shows, and
        // journal_paths_test refuses a name with "*".
        EXPECT_FALSE(IsSafeJournalName(note.from));
    }
    // The index passed to FailedNote comes back through ReadNote, as the undo's subfolder does on
    // the next line.
    EXPECT_EQ(ReadNote(FailedNote(17)).index, 17u);
    EXPECT_EQ(ReadNote(UndoNote(T)).subfolder, T);
    // A record whose from has no note form reads as a plain Move.
    EXPECT_EQ(ReadNote({u"a", u"b"}).kind, NoteKind::Move);
    // "*failed x" is not read as a failure but as Unknown, the kind PlaceFiles skips in the "later
    // kind" case.
    EXPECT_EQ(ReadNote({u"*failed x", u""}).kind, NoteKind::Unknown);
}

// With no FolderNote, the whole journal becomes one entry for the journal's own folder "". Its
// records are untouched, it holds the last group, and it is marked safe.
TEST(SplitByFolder, JournalWithoutFolderNotesIsItsOwnFolder) {
    const std::vector<JournalMove> records = {
        GroupNote(), {u"a", In(T, u"b")}, FailedNote(0), {In(T, u"b"), u"b"}};
    const std::vector<FolderRecords> folders = SplitByFolder(records);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].folder, u"");
    EXPECT_EQ(folders[0].records, records);
    EXPECT_TRUE(folders[0].holdsLast);
    EXPECT_TRUE(folders[0].safe);
    // Even an empty journal yields that one entry, so callers still get one folder to read.
    EXPECT_EQ(SplitByFolder({}).size(), 1u);
}

TEST(SplitByFolder, EachFolderReadsAsAJournalOfItsOwnShallowestFirst) {
    // A batch of a tree: the deepest folder first, then its parent, then the
    // batch's folder; then an undo that took the batch's folder back.
    const std::vector<JournalMove> records = {
        FolderNote(u"a\\b"),
        GroupNote(),
        {u"a\\b\\x", u"a\\b\\" + In(T, u"y")},
        {u"a\\b\\" + In(T, u"y"), u"a\\b\\y"},
        FolderNote(u"a"),
        GroupNote(),
        {u"a\\b", u"a\\" + In(U, u"B")},
        FailedNote(0),
        FolderNote(u""),
        GroupNote(),
        {u"a", In(T, u"A")},
        FolderNote(u"a\\b"),
        UndoNote(U),
        GroupNote(),
        {u"a\\b\\y", u"a\\b\\" + In(U, u"x")},
    };
    // The two stretches for a\b, before and after the undo note, join into one entry in journal
    // order. Each path loses its folder prefix, so "a\b\x" becomes "x" and "a\b\T\y" becomes
    // "T\y".
    const std::vector<FolderRecords> folders = SplitByFolder(records);
    ASSERT_EQ(folders.size(), 3u);
    // Entries come shallowest first, the reverse of the order the batch wrote them.
    EXPECT_EQ(folders[0].folder, u"");
    EXPECT_EQ(folders[0].records, (std::vector<JournalMove>{GroupNote(), {u"a", In(T, u"A")}}));
    EXPECT_EQ(folders[1].folder, u"a");
    EXPECT_EQ(folders[1].records,
              (std::vector<JournalMove>{GroupNote(), {u"b", In(U, u"B")}, FailedNote(0)}));
    EXPECT_EQ(folders[2].folder, u"a\\b");
    EXPECT_EQ(folders[2].records, (std::vector<JournalMove>{GroupNote(),
                                                            {u"x", In(T, u"y")},
                                                            {In(T, u"y"), u"y"},
                                                            UndoNote(U),
                                                            GroupNote(),
                                                            {u"y", In(U, u"x")}}));
    // Only the folder of the journal's last group may hold unsure moves.
    EXPECT_FALSE(folders[0].holdsLast);
    EXPECT_FALSE(folders[1].holdsLast);
    // a\b holds the journal's last group, the undo's park of y.
    EXPECT_TRUE(folders[2].holdsLast);
    // Each folder's records place its files as a journal of that folder alone.
    const FilePlaces deep = PlaceFiles(folders[2].records, false, Holding({In(U, u"x")}));
    EXPECT_EQ(deep.files, (std::vector<PlacedFile>{{u"x", In(U, u"x")}}));
    // Both T and U are listed, in order of first appearance.
    EXPECT_EQ(deep.subfolders, (std::vector<std::u16string>{T, U}));
}

TEST(SplitByFolder, CraftedFoldersAndPathsAreRefused) {
    const std::vector<JournalMove> records = {
        FolderNote(u"a"),           {u"b\\x", u"a\\y"},  // not in its folder
        {u"a\\..\\x", u"a\\y"},                          // stays "..\\x", which no check accepts
        {u"ax", u"a\\y"},                                // the folder's name is only a prefix
        FolderNote(u".."),          {u"..\\x", u"..\\y"},
        FolderNote(u"C:\\Windows"), {u"C:\\Windows\\x", u"C:\\Windows\\y"},
    };
    const std::vector<FolderRecords> folders = SplitByFolder(records);
    ASSERT_EQ(folders.size(), 4u);
    // The folder "a" itself passes. Its three records stay in it, but each keeps a name the name
    // check refuses, so none of them can move a file.
    EXPECT_TRUE(folders[1].safe);
    for (const JournalMove& move : folders[1].records) {
        EXPECT_FALSE(IsSafeJournalName(move.from) && IsSafeJournalName(move.to));
    }
    // The two remaining entries, from the folder notes ".." and "C:\Windows", are refused as
    // folders.
    EXPECT_FALSE(folders[2].safe);
    EXPECT_FALSE(folders[3].safe);
}

}  // namespace
}  // namespace norvalex
