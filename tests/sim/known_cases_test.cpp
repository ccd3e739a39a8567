// Scenarios that each once hid or took a user's file, run by the engine's
// own code on the in-memory volume: a plain Undo after a new file took the
// first name of a chain, a journal that could not be written, an undo that
// left a file behind, duplicate new names and a kill, an unfinished journal
// pushed out of the store, two processes on one store, a power cut inside
// a record, and rows that keep their names.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "batch_run.h"
#include "file_item.h"
#include "journal_store.h"
#include "memory_file_system.h"
#include "memory_volume.h"
#include "sim_world.h"
#include "undo_run.h"
#include "vector_file_list.h"

namespace norvalex::sim {
namespace {

// Answers as scripted: failed moves from `moveAnswers` (Continue when it
// runs out); `onMoveFailed` may stop the process while the box is up.
class ScriptedDialogs final : public RunDialogs {
public:
    RunAnswer Ask(const RunMessage& message) override {
        seen.push_back(message.what);
        if (message.what == RenameMessage::MoveFailed) {
            ++moveFailures;
            if (onMoveFailed) {
                onMoveFailed(moveFailures);
            }
            if (!moveAnswers.empty()) {
                const RunAnswer answer = moveAnswers.front();
                moveAnswers.erase(moveAnswers.begin());
                return answer;
            }
            return RunAnswer::Continue;
        }
        return message.what == RenameMessage::InterruptedBatch ? RunAnswer::Yes : RunAnswer::Ok;
    }
    bool BeforeMove(const std::u16string&, const std::u16string&) override { return true; }
    int Count(RenameMessage what) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), what));
    }

    std::vector<RenameMessage> seen;
    std::vector<RunAnswer> moveAnswers;
    std::function<void(int)> onMoveFailed;
    int moveFailures = 0;
};

class KnownCase : public ::testing::Test {
protected:
    KnownCase() {
        volume.MakeFolders(kProgramFolder);
        volume.MakeFolders(kWorkFolder);
    }

    static std::u16string Work(std::u16string_view name) {
        return std::u16string(kWorkFolder) + std::u16string(name);
    }
    void File(std::u16string_view name, const std::string& content) {
        ASSERT_EQ(volume.WriteFile(Work(name), content), fs_error::kNone);
    }
    // The content at `name` in the work folder, or "" when there is none.
    std::string At(std::u16string_view path) const {
        const auto bytes = volume.ReadFile(Work(path));
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
    }
    // Every file below the work folder, path (from it) -> content.
    std::map<std::u16string, std::string> Files() const {
        std::map<std::u16string, std::string> files;
        for (const CensusEntry& entry : volume.Census()) {
            if (!entry.folder && entry.path.rfind(kWorkFolder, 0) == 0) {
                files[entry.path.substr(std::u16string(kWorkFolder).size())] =
                    std::string(entry.bytes.begin(), entry.bytes.end());
            }
        }
        return files;
    }
    static std::vector<BatchFolder> Rows(std::vector<BatchRow> rows) {
        return {BatchFolder{u"", std::move(rows)}};
    }
    BatchEnd Batch(const std::vector<BatchRow>& rows, ScriptedDialogs& dialogs,
                   const FsHook& hook = {}) {
        MemoryFileSystem fs(volume, kProgramFolder);
        fs.SetHook(hook);
        return RunBatch(fs, dialogs, nullptr, kWorkFolder, Rows(rows));
    }
    UndoReport Undo(ScriptedDialogs& dialogs, const FsHook& hook = {}) {
        MemoryFileSystem fs(volume, kProgramFolder);
        fs.SetHook(hook);
        return UndoNewest(fs, dialogs, nullptr, false);
    }
    int Journals() {
        MemoryFileSystem fs(volume, kProgramFolder);
        return CountUndoJournals(fs);
    }

    MemoryVolume volume;
};

// A new file takes the first name of a chain: nothing moves, 612, and the
// journal stays for the Undo after the name is free again.
TEST_F(KnownCase, AChainWhoseFirstNameIsTakenStaysWhole) {
    File(u"01.jpg", "A");
    File(u"02.jpg", "B");
    File(u"03.jpg", "C");
    ScriptedDialogs batch;
    ASSERT_EQ(
        Batch({{u"01.jpg", u"02.jpg"}, {u"02.jpg", u"03.jpg"}, {u"03.jpg", u"04.jpg"}}, batch),
        BatchEnd::Stored);
    File(u"01.jpg", "D");
    const auto before = Files();
    ScriptedDialogs undo;
    Undo(undo);
    EXPECT_EQ(undo.seen, std::vector<RenameMessage>{RenameMessage::UndoIncomplete});
    EXPECT_EQ(Files(), before) << "nothing moves";
    EXPECT_EQ(Journals(), 1) << "the journal stays";
    ASSERT_EQ(volume.Remove(Work(u"01.jpg")), fs_error::kNone);
    ScriptedDialogs again;
    Undo(again);
    EXPECT_EQ(again.seen, std::vector<RenameMessage>{RenameMessage::UndoDone});
    EXPECT_EQ(Files(), (std::map<std::u16string, std::string>{
                           {u"01.jpg", "A"}, {u"02.jpg", "B"}, {u"03.jpg", "C"}}));
    EXPECT_EQ(Journals(), 0);
}

// The store's volume fills up during a batch: no group is carried out whose
// records did not reach the disk; 602 once; once there is room, nothing is
// left renamed or hidden.
TEST_F(KnownCase, AGroupWhoseRecordsDidNotReachTheDiskIsNotCarriedOut) {
    std::vector<BatchRow> rows;
    for (int file = 0; file < 400; ++file) {
        const std::u16string name = u"f" +
                                    std::u16string(1, static_cast<char16_t>(u'A' + file / 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + file % 26));
        File(name + u".txt", "file" + std::to_string(file));
        rows.push_back({name + u".txt", name + u".md"});
    }
    const auto before = Files();
    volume.SetSizeLimit(volume.UsedBytes() + 4096);
    ScriptedDialogs batch;
    Batch(rows, batch);
    EXPECT_EQ(batch.Count(RenameMessage::JournalWriteFailed), 1);
    volume.SetSizeLimit(std::nullopt);
    for (int undo = 0; undo < 3 && Journals() > 0; ++undo) {
        ScriptedDialogs finish;
        Undo(finish);
    }
    EXPECT_EQ(Files(), before) << "every file under its old name, none in a subfolder";
}

// An undo that left a file in the batch's subfolder (its old name was
// taken meanwhile) keeps its journal; the next Undo, once the name is free,
// brings the file out under its old name, not its new one.
TEST_F(KnownCase, AFileLeftInASubfolderComesBackUnderItsOldName) {
    File(u"x.txt", "X");
    File(u"y.txt", "Y");
    File(u"Y1.txt", "other");  // takes y's new name: stage 2 leaves y inside
    ScriptedDialogs batch;
    ASSERT_EQ(Batch({{u"x.txt", u"X1.txt"}, {u"y.txt", u"Y1.txt"}}, batch), BatchEnd::Stored);
    std::u16string inside;
    for (const auto& [path, content] : Files()) {
        if (content == "Y") inside = path;
    }
    ASSERT_NE(inside.find(u'\\'), std::u16string::npos) << "y waits in the subfolder";
    File(u"y.txt", "new");
    ScriptedDialogs first;
    Undo(first);
    EXPECT_EQ(first.seen, std::vector<RenameMessage>{RenameMessage::UndoIncomplete});
    EXPECT_EQ(At(u"x.txt"), "X");
    EXPECT_EQ(At(inside), "Y");
    EXPECT_EQ(Journals(), 1);
    ASSERT_EQ(volume.Remove(Work(u"y.txt")), fs_error::kNone);
    ScriptedDialogs second;
    Undo(second);
    EXPECT_EQ(second.seen, std::vector<RenameMessage>{RenameMessage::UndoDone});
    EXPECT_EQ(Files(), (std::map<std::u16string, std::string>{
                           {u"x.txt", "X"}, {u"y.txt", "Y"}, {u"Y1.txt", "other"}}));
}

// Three rows get one new name; the first file is gone, the process stops
// while the third's failure is shown. The undo gives the second file its
// own name back, not the first's.
TEST_F(KnownCase, DuplicateNewNamesAndAKillTellWhichFileMoved) {
    File(u"b.jpg", "B");
    File(u"c.jpg", "C");
    MemoryFileSystem fs(volume, kProgramFolder);
    ScriptedDialogs batch;
    batch.onMoveFailed = [&fs](int failure) {
        if (failure == 2) fs.Kill();
    };
    try {
        RunBatch(
            fs, batch, nullptr, kWorkFolder,
            Rows({{u"a.jpg", u"photo.jpg"}, {u"b.jpg", u"photo.jpg"}, {u"c.jpg", u"photo.jpg"}}));
        FAIL() << "the process was to stop";
    } catch (const ProcessStopped&) {
    }
    MemoryFileSystem next(volume, kProgramFolder);
    ScriptedDialogs offer;
    OfferInterruptedUndo(next, offer, nullptr);
    EXPECT_EQ(Files(), (std::map<std::u16string, std::string>{{u"b.jpg", "B"}, {u"c.jpg", "C"}}));
}

// An undo stopped with files in its subfolder, then ten more batches: the
// unfinished journal stays in the store (the oldest finished batch leaves in
// its place), and every file of it comes home.
TEST_F(KnownCase, AnUnfinishedJournalIsNotPushedOutOfTheStore) {
    for (char16_t name = u'a'; name <= u'f'; ++name) {
        File(std::u16string(1, name) + u".txt", std::string(1, static_cast<char>(name)));
    }
    ScriptedDialogs batch;
    ASSERT_EQ(Batch({{u"a.txt", u"a1"}, {u"b.txt", u"b1"}, {u"c.txt", u"c1"}}, batch),
              BatchEnd::Stored);
    // Killed after the first file went into the undo's subfolder.
    int moves = 0;
    try {
        ScriptedDialogs undo;
        Undo(undo, [&moves](const FsCall& call) {
            return call.method == FsMethod::Move && ++moves == 2 ? FsAnswer::Kill()
                                                                 : FsAnswer::Proceed();
        });
    } catch (const ProcessStopped&) {
    }
    for (int more = 0; more < 10; ++more) {
        const std::u16string from = more % 2 == 0 ? u"d.txt" : u"d2.txt";
        ScriptedDialogs next;
        Batch({{from, more % 2 == 0 ? u"d2.txt" : u"d.txt"}}, next);
    }
    for (int undo = 0; undo < 12 && Journals() > 0; ++undo) {
        ScriptedDialogs back;
        Undo(back);
    }
    EXPECT_EQ(Files(), (std::map<std::u16string, std::string>{{u"a.txt", "a"},
                                                              {u"b.txt", "b"},
                                                              {u"c.txt", "c"},
                                                              {u"d2.txt", "d"},
                                                              {u"e.txt", "e"},
                                                              {u"f.txt", "f"}}));
}

// A second process during a batch: its Undo, its batch and its start-up
// offer are refused, with a message, and change nothing.
TEST_F(KnownCase, ASecondProcessIsRefusedWhileABatchRuns) {
    for (char16_t name = u'a'; name <= u'h'; ++name) {
        File(std::u16string(1, name) + u".txt", std::string(1, static_cast<char>(name)));
    }
    std::vector<std::vector<RenameMessage>> refused;
    ScriptedDialogs batch;
    ASSERT_EQ(Batch({{u"a.txt", u"b.txt"}, {u"b.txt", u"a.txt"}, {u"c.txt", u"c1.txt"}}, batch,
                    [&](const FsCall& call) {
                        if (call.method == FsMethod::Move && refused.empty()) {
                            const auto census = volume.Census();
                            for (int what = 0; what < 3; ++what) {
                                MemoryFileSystem second(volume, kProgramFolder);
                                ScriptedDialogs dialogs;
                                if (what == 0) UndoNewest(second, dialogs, nullptr, false);
                                if (what == 1)
                                    RunBatch(second, dialogs, nullptr, kWorkFolder,
                                             Rows({{u"d.txt", u"d1.txt"}}));
                                if (what == 2) OfferInterruptedUndo(second, dialogs, nullptr);
                                refused.push_back(dialogs.seen);
                            }
                            EXPECT_EQ(volume.Census(), census);
                        }
                        return FsAnswer::Proceed();
                    }),
              BatchEnd::Stored);
    ASSERT_EQ(refused.size(), 3u);
    for (const auto& seen : refused) {
        EXPECT_EQ(seen, std::vector<RenameMessage>{RenameMessage::StoreBusy});
    }
    EXPECT_EQ(At(u"b.txt"), "a");
    EXPECT_EQ(At(u"c1.txt"), "c");
}

// The power fails after a group's records were written and before their
// flush: the write may be torn anywhere. The journal reads as interrupted
// (not corrupt), and its undo brings every file back. Each seed tears it
// elsewhere.
TEST(PowerCut, InsideARecordLeavesAnUndoableJournal) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        MemoryVolume volume(VolumeOptions{true, std::nullopt, seed, {u"C:\\"}});
        volume.MakeFolders(kProgramFolder);
        volume.MakeFolders(kWorkFolder);
        std::vector<BatchRow> rows;
        for (int file = 0; file < 150; ++file) {
            const std::u16string name = u"n" +
                                        std::u16string(1, static_cast<char16_t>(u'A' + file / 26)) +
                                        std::u16string(1, static_cast<char16_t>(u'a' + file % 26));
            volume.WriteFile(std::u16string(kWorkFolder) + name, "file" + std::to_string(file));
            rows.push_back({name, name + u"x"});
        }
        const auto before = volume.Census();
        int writes = 0;
        try {
            MemoryFileSystem fs(volume, kProgramFolder);
            fs.SetHook([&](const FsCall& call) {
                writes += call.method == FsMethod::Write && call.path == u"undo\\undo01.undo";
                // The header, the folder and the first group are on the disk
                // (the group's flush); the second group's flush never comes.
                return call.method == FsMethod::Sync && writes == 4 ? FsAnswer::PowerCut()
                                                                    : FsAnswer::Proceed();
            });
            ScriptedDialogs batch;
            RunBatch(fs, batch, nullptr, kWorkFolder, {BatchFolder{u"", rows}});
        } catch (const ProcessStopped&) {
        }
        MemoryFileSystem next(volume, kProgramFolder);
        JournalContents contents;
        EXPECT_EQ(ReadNewestJournal(next, contents), JournalState::Interrupted) << "seed " << seed;
        ScriptedDialogs offer;
        OfferInterruptedUndo(next, offer, nullptr);
        EXPECT_EQ(offer.Count(RenameMessage::UndoCorrupt), 0) << "seed " << seed;
        std::vector<CensusEntry> after = volume.Census();
        std::erase_if(after, [](const CensusEntry& entry) {
            return entry.path.rfind(kProgramFolder, 0) == 0;
        });
        std::vector<CensusEntry> expected = before;
        std::erase_if(expected, [](const CensusEntry& entry) {
            return entry.path.rfind(kProgramFolder, 0) == 0;
        });
        EXPECT_EQ(after, expected) << "seed " << seed;
    }
}

// Rows whose new name is their name are not moved; a batch of such rows
// alone says so and leaves the store as it was. A change of case moves.
TEST_F(KnownCase, RowsThatKeepTheirNamesAreNotMoved) {
    VectorFileList current;
    VectorFileList preview;
    for (const auto& [name, newName] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"a.txt", u"a.txt"}, {u"b.txt", u"B.txt"}, {u"c.txt", u"c.txt"}}) {
        File(name, "x" + std::string(name.begin(), name.end()));
        current.Append(std::make_unique<CFileItem>(name, 0, 0));
        preview.Append(std::make_unique<CFileItem>(newName, 0, 0));
    }
    const std::vector<BatchFolder> chosen = ChooseRows(current, preview);
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_EQ(chosen[0].rows.size(), 1u);
    EXPECT_EQ(chosen[0].rows[0].newName, u"B.txt");
    int moves = 0;
    MemoryFileSystem fs(volume, kProgramFolder);
    fs.SetHook([&moves](const FsCall& call) {
        moves += call.method == FsMethod::Move && call.op == FileOp::Move ? 1 : 0;
        return FsAnswer::Proceed();
    });
    ScriptedDialogs dialogs;
    EXPECT_EQ(RunBatch(fs, dialogs, nullptr, kWorkFolder, chosen), BatchEnd::Stored);
    EXPECT_EQ(moves, 2) << "only the renamed row moves, out and back";
    EXPECT_EQ(At(u"B.txt"), "xb.txt");
    VectorFileList same;
    same.Append(std::make_unique<CFileItem>(u"a.txt", 0, 0));
    VectorFileList sameCurrent;
    sameCurrent.Append(std::make_unique<CFileItem>(u"a.txt", 0, 0));
    EXPECT_TRUE(ChooseRows(sameCurrent, same).empty());
}

}  // namespace
}  // namespace norvalex::sim
