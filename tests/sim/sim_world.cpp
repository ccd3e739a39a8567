/*
 * A randomized test world that runs the rename batch, undo and start-up offer code against an
 * in-memory volume and checks that user files survive whatever goes wrong. SimWorld owns the
 * volume, a seeded generator and a trace. MakeFiles fills the work folder with files whose content
 * records who made them. DrawBatch and DrawTrouble pick a batch and a fault schedule, and Batch,
 * Undo and Offer each go through Run, whose hook on every file-system call injects power cuts,
 * kills, failures, other programs' actions and a second process of ours. Check, CheckAllHome and
 * CheckNoSubfolders then return fault text, empty when nothing is wrong, and TraceText prints the
 * steps and the final volume.
 */
#include "sim_world.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "file_system_name.h"
#include "journal_contents.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "memory_journal_stream.h"
#include "undo_journal.h"
#include "undo_run.h"
#include "utf_convert.h"

namespace norvalex::sim {
namespace {

// A chance of zero or less returns false without drawing, so a disabled kind of trouble leaves the
// random sequence unchanged.
bool Chance(std::mt19937_64& random, double chance) {
    return chance > 0 && std::uniform_real_distribution<double>(0, 1)(random) < chance;
}

// Picks an index in [0, count) by modulo; count must not be zero.
std::size_t Below(std::mt19937_64& random, std::size_t count) {
    return static_cast<std::size_t>(random() % count);
}

// The "?" after the switch is reached only for a value outside the listed enumerators.
const char* MessageName(RenameMessage what) {
    switch (what) {
        case RenameMessage::ConfirmRename:
            return "ConfirmRename";
        case RenameMessage::FolderNotUndoable:
            return "FolderNotUndoable";
        case RenameMessage::NoSubfolder:
            return "NoSubfolder";
        case RenameMessage::JournalOpenFailed:
            return "JournalOpenFailed";
        case RenameMessage::JournalWriteFailed:
            return "602";
        case RenameMessage::MoveFailed:
            return "MoveFailed";
        case RenameMessage::RollBackDone:
            return "RollBack611";
        case RenameMessage::RollBackIncomplete:
            return "RollBack612";
        case RenameMessage::ConfirmUndo:
            return "ConfirmUndo";
        case RenameMessage::UndoCorrupt:
            return "613";
        case RenameMessage::UndoUnreadable:
            return "UndoUnreadable";
        case RenameMessage::UndoDone:
            return "611";
        case RenameMessage::UndoIncomplete:
            return "612";
        case RenameMessage::UndoStopped:
            return "UndoStopped";
        case RenameMessage::InterruptedBatch:
            return "InterruptedBatch";
        case RenameMessage::StoreBusy:
            return "StoreBusy";
        case RenameMessage::NothingToRename:
            return "NothingToRename";
    }
    return "?";
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A prefix test: rfind at position 0 only matches at the start, so "user3" counts and "other1"
// does not.
bool IsUserContent(const std::string& content) { return content.rfind("user", 0) == 0; }

// "C:\work\name" -> "name"; empty for entries not right in the folder.
std::u16string NameInWork(const std::u16string& path) {
    const std::u16string work = kWorkFolder;
    // The folder part is compared with SameFileSystemName, so a differently cased prefix still
    // matches, and the path must be longer than the folder. "C:\work\a.txt" gives "a.txt";
    // "C:\work\sub\a.txt" gives empty because a backslash remains in the rest.
    if (path.size() <= work.size() || !SameFileSystemName(path.substr(0, work.size()), work)) {
        return {};
    }
    const std::u16string rest = path.substr(work.size());
    return rest.find(u'\\') == std::u16string::npos ? rest : std::u16string{};
}

// The 20-digit components of a path below the work folder.
std::vector<std::u16string> SubfoldersOf(const std::u16string& path) {
    // Each backslash-separated component is tested, the drive and file name included; when no
    // backslash is left, find gives npos, min clamps it to the size, and end + 1 then ends the
    // loop.
    std::vector<std::u16string> found;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t end = std::min(path.find(u'\\', start), path.size());
        const std::u16string part = path.substr(start, end - start);
        if (IsSubfolderName(part)) {
            found.push_back(part);
        }
        start = end + 1;
    }
    return found;
}

}  // namespace

// Widens each byte to one UTF-16 unit, which is right only for ASCII input.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string Utf8(std::u16string_view text) {
    std::string utf8;
    AppendUtf8(text, utf8);
    return utf8;
}

// Every message goes into seen, which Run and SecondProcessTries read afterwards. A failed move
// gets a random Cancel, Try Again or Continue, drawn from the shared generator, so answers are
// part of the seeded sequence. The interrupted-batch question follows answerInterruptedNo, and
// every other message gets Ok.
RunAnswer SimDialogs::Ask(const RunMessage& message) {
    seen.push_back(message.what);
    trace_.push_back(std::string("  says ") + MessageName(message.what));
    switch (message.what) {
        case RenameMessage::MoveFailed: {
            const RunAnswer answers[] = {RunAnswer::Cancel, RunAnswer::TryAgain,
                                         RunAnswer::Continue};
            const RunAnswer answer = answers[Below(random_, 3)];
            trace_.push_back(std::string("  answers ") + (answer == RunAnswer::Cancel ? "Cancel"
                                                          : answer == RunAnswer::TryAgain
                                                              ? "Try Again"
                                                              : "Continue"));
            return answer;
        }
        case RenameMessage::InterruptedBatch:
            return answerInterruptedNo ? RunAnswer::No : RunAnswer::Yes;
        default:
            return RunAnswer::Ok;
    }
}

// The member generator and the volume options take the same seed, and both folders exist before
// any run; the trace opens with the seed so a failing case can be rerun.
SimWorld::SimWorld(std::uint64_t seed, bool strangers)
    : seed_(seed),
      random_(seed), volume_(VolumeOptions{true, std::nullopt, seed, {u"C:\\"}}) {
    // The temporary subfolders' names come from the C runtime's generator.
    std::srand(static_cast<unsigned>(seed));
    volume_.MakeFolders(kProgramFolder);
    volume_.MakeFolders(kWorkFolder);
    strangers_ = strangers;
    trace_.push_back("seed " + std::to_string(seed) + (strangers ? " (strangers)" : ""));
}

std::u16string SimWorld::DrawName() {
    // The pool holds pairs differing only in case, such as "a.txt" and "A.txt", so batches meet
    // case-only collisions; MakeFiles refuses "aux" and "name. " but DrawBatch and
    // OtherProgramActs can still draw them.
    static const char16_t* const kPool[] = {
        u"01.jpg",    u"02.jpg", u"03.jpg", u"04.jpg", u"05.jpg", u"06.jpg", u"07.jpg",
        u"08.jpg",    u"09.jpg", u"10.jpg", u"a.txt",  u"A.txt",  u"b.txt",  u"photo.jpg",
        u"PHOTO.jpg", u"x",      u"y.png",  u"z.png",  u"aux",    u"name. ", u"c.txt"};
    return kPool[Below(random_, std::size(kPool))];
}

void SimWorld::MakeFiles(int count) {
    // made counts only files actually written; a taken or excluded name costs a retry, and
    // nextFile_, a member that keeps counting across calls, stops the loop after 10000 retries. So
    // asking for more files than the pool can supply ends with fewer.
    for (int made = 0; made < count;) {
        const std::u16string path = std::u16string(kWorkFolder) + DrawName();
        if (volume_.Look(path) || NameInWork(path).empty() || NameInWork(path) == u"name. " ||
            NameInWork(path) == u"aux") {
            if (++nextFile_ > 10000) break;
            continue;
        }
        // The content "user" plus the index makes each user file distinguishable, and start_ ties
        // it to its first path so checks can find the file wherever it moves.
        const std::string content = "user" + std::to_string(made);
        volume_.WriteFile(path, content);
        start_[content] = path;
        trace_.push_back("file " + Utf8(path) + " = " + content);
        ++made;
    }
}

std::vector<BatchFolder> SimWorld::DrawBatch() {
    // The user's own files: the list was read before other programs added
    // theirs.
    std::vector<std::u16string> names;
    for (const CensusEntry& entry : volume_.Census()) {
        const std::u16string name = NameInWork(entry.path);
        // Only files directly in the work folder with user content are candidates; other programs'
        // files, journals and anything in subfolders are skipped.
        if (!entry.folder && !name.empty() && IsUserContent(Text(entry.bytes))) {
            names.push_back(name);
        }
    }
    BatchFolder folder;
    for (const std::u16string& name : names) {
        // Each candidate joins the batch with probability 0.85.
        if (!Chance(random_, 0.85)) {
            continue;
        }
        std::u16string newName;
        const double draw = std::uniform_real_distribution<double>(0, 1)(random_);
        // The draw splits four ways: below 0.1 the name stays, up to 0.2 its ASCII case is
        // swapped, up to 0.6 it takes some user file's current name, giving swaps and chains, and
        // otherwise any pool name, which may hit a file outside the batch.
        if (draw < 0.1) {
            newName = name;
        } else if (draw < 0.2) {
            newName = name;
            for (char16_t& unit : newName) {
                // Swaps ASCII letter case only: "a.txt" becomes "A.TXT", and digits and dots are
                // untouched.
                unit = unit >= u'a' && unit <= u'z'   ? static_cast<char16_t>(unit - 32)
                       : unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32)
                                                      : unit;
            }
        } else if (draw < 0.6) {
            // names is not empty here, since this loop runs over it.
            newName = names[Below(random_, names.size())];
        } else {
            newName = DrawName();
        }
        folder.rows.push_back({name, newName});
    }
    std::vector<BatchFolder> folders;
    // Only exact matches are dropped; the comparison is case-sensitive, so a case-only change
    // stays a row. A batch with no rows returns no folder at all rather than an empty one.
    std::erase_if(folder.rows, [](const BatchRow& row) { return row.newName == row.oldName; });
    if (!folder.rows.empty()) {
        folders.push_back(std::move(folder));
    }
    return folders;
}

Trouble SimWorld::DrawTrouble(double failChance, double killChance, double powerChance,
                              double otherChance, double secondChance) {
    Trouble trouble;
    // Failures and other programs are each on in about half the runs. A kill or power cut comes at
    // a call numbered 1 to 150 with the given chance, zero meaning none. The draws always happen
    // in this order.
    trouble.failChance = Chance(random_, 0.5) ? failChance : 0;
    trouble.killAt = Chance(random_, killChance) ? 1 + Below(random_, 150) : 0;
    trouble.powerAt = Chance(random_, powerChance) ? 1 + Below(random_, 150) : 0;
    trouble.otherChance = Chance(random_, 0.5) ? otherChance : 0;
    trouble.secondChance = secondChance;
    return trouble;
}

void SimWorld::ReleaseHolds() {
    // Run calls this at its end, so no hold lasts beyond the run that took it.
    for (const std::u16string& path : holds_) {
        volume_.Release(path);
    }
    holds_.clear();
}

bool SimWorld::HoldsContent(const std::u16string& path, const std::string& content) const {
    // A missing or unreadable file gives false.
    const auto bytes = volume_.ReadFile(path);
    return bytes && Text(*bytes) == content;
}

void SimWorld::OtherProgramActs() {
    othersActed_ = true;
    // With others_ empty, choices 1 and 2 fall through to the final branch, so holding a file is
    // then the likeliest action.
    const std::size_t what = Below(random_, 4);
    if (what == 0) {
        // A new file, perhaps under a name the batch wants; a stranger may
        // even take a name where an older journal expects its file.
        const std::u16string path =
            std::u16string(kWorkFolder) +
            (strangers_ ? DrawName() : u"other" + Utf16(std::to_string(others_.size() + 1)));
        const std::string content = "other" + std::to_string(others_.size() + 1);
        // The file is recorded only when the name was free and the write succeeded.
        if (!volume_.Look(path) && volume_.WriteFile(path, content) == fs_error::kNone) {
            others_[content] = path;
            trace_.push_back("  another program makes " + Utf8(path));
        }
    } else if (what == 1 && !others_.empty()) {
        auto file = others_.begin();
        std::advance(file, static_cast<std::ptrdiff_t>(Below(random_, others_.size())));
        // A file that no longer holds its content at its recorded path, for instance after the
        // batch moved it, is left alone. others_ follows the file only if the rename succeeds.
        if (!HoldsContent(file->second, file->first)) {
            return;
        }
        const std::u16string to =
            std::u16string(kWorkFolder) +
            (strangers_ ? DrawName() : u"renamed" + Utf16(std::to_string(random_() % 1000)));
        if (volume_.Rename(file->second, to) == fs_error::kNone) {
            trace_.push_back("  another program renames " + Utf8(file->second) + " to " + Utf8(to));
            file->second = to;
        }
    } else if (what == 2 && !others_.empty()) {
        auto file = others_.begin();
        std::advance(file, static_cast<std::ptrdiff_t>(Below(random_, others_.size())));
        // The erase comes after the last use of the iterator, which it invalidates.
        if (HoldsContent(file->second, file->first) &&
            volume_.Remove(file->second) == fs_error::kNone) {
            trace_.push_back("  another program deletes " + Utf8(file->second));
            others_.erase(file);
        }
    } else {
        // Holds a file of the folder open for a while.
        const std::vector<CensusEntry> census = volume_.Census();
        std::vector<std::u16string> files;
        for (const CensusEntry& entry : census) {
            if (!entry.folder && entry.path.rfind(kWorkFolder, 0) == 0) {
                files.push_back(entry.path);
            }
        }
        if (!files.empty()) {
            const std::u16string path = files[Below(random_, files.size())];
            if (volume_.Hold(path) == fs_error::kNone) {
                holds_.push_back(path);
                trace_.push_back("  another program holds " + Utf8(path));
            }
        }
    }
}

// A second process of ours starts a run while the first runs: while the
// first holds the store, it must be refused and change nothing.
void SimWorld::SecondProcessTries() {
    // While inSecond_ is set, Run's hook lets every call proceed before its lock tracking, so this
    // nested process gets no injected faults and leaves storeLocked_ alone. It uses its own
    // MemoryFileSystem and dialogs over the same volume, generator and trace.
    inSecond_ = true;
    const std::vector<CensusEntry> before = volume_.Census();
    MemoryFileSystem fs(volume_, kProgramFolder);
    SimDialogs dialogs(random_, trace_);
    const std::size_t what = Below(random_, 3);
    trace_.push_back(std::string("  a second process tries ") + (what == 0 ? "Undo"
                                                                 : what == 1
                                                                     ? "a batch"
                                                                     : "the start-up offer"));
    if (what == 0) {
        UndoNewest(fs, dialogs, nullptr, false);
    } else if (what == 1) {
        // DrawBatch draws from the shared generator too, so this branch shifts the random sequence
        // of the first run.
        RunBatch(fs, dialogs, nullptr, kWorkFolder, DrawBatch());
    } else {
        OfferInterruptedUndo(fs, dialogs, nullptr);
    }
    // A change counts as a fault if the first run held the store or the second was shown
    // StoreBusy; an unrefused second process is allowed to change the volume when the store was
    // free.
    const bool refused = std::find(dialogs.seen.begin(), dialogs.seen.end(),
                                   RenameMessage::StoreBusy) != dialogs.seen.end();
    if ((storeLocked_ || refused) && volume_.Census() != before) {
        secondFaults_.push_back(refused ? "a refused second process changed the volume"
                                        : "a second process changed the volume while the first "
                                          "held the store");
    }
    inSecond_ = false;
}

RunEnd SimWorld::Run(const Trouble& trouble,
                     const std::function<void(FileSystem&, SimDialogs&)>& run, const char* what) {
    RunEnd end;
    trace_.push_back(std::string(what) + " (fail " + std::to_string(trouble.failChance) +
                     ", kill at " + std::to_string(trouble.killAt) + ", power at " +
                     std::to_string(trouble.powerAt) + ", others " +
                     std::to_string(trouble.otherChance) + ")");
    MemoryFileSystem fs(volume_, kProgramFolder);
    storeLocked_ = false;
    fs.SetHook([&](const FsCall& call) {
        if (inSecond_) {
            return FsAnswer::Proceed();
        }
        // The store is taken as held only from the call after LockStore, since LockStore itself
        // may be failed or cut.
        if (call.method == FsMethod::LockStore) {
            lockCall_ = call.sequence;
        } else if (lockCall_ != 0 && call.sequence == lockCall_ + 1) {
            storeLocked_ = true;
        }
        // The power cut is checked before the kill, so it wins when both land on the same call,
        // and neither is followed by other trouble on that call.
        if (trouble.powerAt != 0 && call.sequence == trouble.powerAt) {
            trace_.push_back("  the power goes at call " + std::to_string(call.sequence) + " (" +
                             MethodName(call.method) + " " + Utf8(call.path) + ")");
            return FsAnswer::PowerCut();
        }
        if (trouble.killAt != 0 && call.sequence == trouble.killAt) {
            trace_.push_back("  killed at call " + std::to_string(call.sequence) + " (" +
                             MethodName(call.method) + " " + Utf8(call.path) + ")");
            return FsAnswer::Kill();
        }
        // Other programs act before the call proceeds, so the call meets the changed volume.
        if (Chance(random_, trouble.otherChance)) {
            end.troubled = true;
            OtherProgramActs();
        }
        // A second process is tried only while the store is held, so the refusal check in
        // SecondProcessTries has something to test.
        if (storeLocked_ && Chance(random_, trouble.secondChance)) {
            SecondProcessTries();
        }
        if (Chance(random_, trouble.failChance)) {
            end.troubled = true;
            const std::uint32_t errors[] = {fs_error::kAccessDenied, fs_error::kSharingViolation,
                                            fs_error::kDiskFull};
            // The failed call returns one of three errors, picked evenly.
            const std::uint32_t error = errors[Below(random_, 3)];
            trace_.push_back("  call " + std::to_string(call.sequence) + " (" +
                             MethodName(call.method) + " " + Utf8(call.path) + ") fails with " +
                             std::to_string(error));
            return FsAnswer::Fail(error);
        }
        return FsAnswer::Proceed();
    });
    SimDialogs dialogs(random_, trace_);
    try {
        run(fs, dialogs);
    } catch (const ProcessStopped&) {
        end.stopped = true;
    }
    // Lock tracking restarts for the next run. incompleteShown_ is never cleared, so it stays true
    // once any run showed an incomplete or corrupt result.
    lockCall_ = 0;
    storeLocked_ = false;
    end.messages = dialogs.seen;
    for (const RenameMessage message : dialogs.seen) {
        incompleteShown_ = incompleteShown_ || message == RenameMessage::RollBackIncomplete ||
                           message == RenameMessage::UndoIncomplete ||
                           message == RenameMessage::UndoCorrupt;
    }
    ReleaseHolds();
    return end;
}

RunEnd SimWorld::Batch(const std::vector<BatchFolder>& folders, const Trouble& trouble) {
    for (const BatchFolder& folder : folders) {
        for (const BatchRow& row : folder.rows) {
            trace_.push_back("  row " + Utf8(folder.relative) + "\\" + Utf8(row.oldName) + " -> " +
                             Utf8(row.newName));
        }
    }
    // The lambda captures folders by reference, which is sound because Run calls it before
    // returning.
    return Run(
        trouble,
        [&](FileSystem& fs, SimDialogs& dialogs) {
            RunBatch(fs, dialogs, nullptr, kWorkFolder, folders);
        },
        "batch");
}

RunEnd SimWorld::Undo(const Trouble& trouble) {
    return Run(
        trouble,
        [](FileSystem& fs, SimDialogs& dialogs) { UndoNewest(fs, dialogs, nullptr, true); },
        "undo");
}

RunEnd SimWorld::Offer(const Trouble& trouble, bool answerNo) {
    return Run(
        trouble,
        [answerNo](FileSystem& fs, SimDialogs& dialogs) {
            dialogs.answerInterruptedNo = answerNo;
            OfferInterruptedUndo(fs, dialogs, nullptr);
        },
        answerNo ? "a new start, the offer declined" : "a new start");
}

std::map<std::string, std::u16string> SimWorld::Places() const {
    // emplace keeps the first path when two files share content, so duplicates are hidden here;
    // Check counts them separately.
    std::map<std::string, std::u16string> places;
    for (const CensusEntry& entry : volume_.Census()) {
        if (!entry.folder) {
            places.emplace(Text(entry.bytes), entry.path);
        }
    }
    return places;
}

std::string SimWorld::Check() const {
    std::ostringstream faults;
    // Collects faults: the second process's faults, each user file present exactly once, each
    // other program's file still at its recorded path, and no user file in a subfolder no stored
    // journal names.
    for (const std::string& fault : secondFaults_) {
        faults << fault << "\n";
    }
    // Every file once, with its content; the journals' names.
    std::map<std::string, int> seen;
    std::set<std::u16string> named;
    for (const CensusEntry& entry : volume_.Census()) {
        if (entry.folder) {
            continue;
        }
        const std::string content = Text(entry.bytes);
        ++seen[content];
        if (entry.path.rfind(std::u16string(kProgramFolder) + u"undo\\undo", 0) == 0) {
            std::vector<std::uint8_t> bytes = entry.bytes;
            UndoJournal journal;
            JournalContents contents;
            if (journal.Attach(u"j", false, std::make_unique<MemoryJournalStream>(&bytes), true)) {
                ReadJournalContents(journal, contents);
                for (const JournalMove& move : contents.moves) {
                    for (const std::u16string& name : {move.from, move.to}) {
                        for (const std::u16string& subfolder : SubfoldersOf(name)) {
                            named.insert(subfolder);
                        }
                    }
                }
            }
        }
    }
    for (const auto& [content, path] : start_) {
        // operator[] gives zero for content never seen, so a lost file is reported as there 0
        // times.
        if (seen[content] != 1) {
            faults << content << " (at first " << Utf8(path) << ") is there " << seen[content]
                   << " times\n";
        }
    }
    for (const auto& [content, path] : others_) {
        const auto place = volume_.ReadFile(path);
        if (!place || Text(*place) != content) {
            faults << "another program's " << content << " is no longer at " << Utf8(path) << "\n";
        }
    }
    // A file in a temporary subfolder only where a stored journal names it.
    for (const auto& [content, path] : Places()) {
        // Only user files under the work folder are checked, one path per content as Places gives
        // it.
        if (!IsUserContent(content) || path.rfind(kWorkFolder, 0) != 0) {
            continue;
        }
        for (const std::u16string& subfolder : SubfoldersOf(path)) {
            // A path with two subfolder components not named by any journal is reported once for
            // each.
            if (named.count(subfolder) == 0) {
                faults << content << " is hidden at " << Utf8(path)
                       << ", in a subfolder no stored journal names\n";
            }
        }
    }
    return faults.str();
}

std::string SimWorld::CheckAllHome() const {
    std::ostringstream faults;
    const std::map<std::string, std::u16string> places = Places();
    // The path must match exactly, case included, since the comparison is ==; a file with the
    // right content under a case-changed name is still a fault.
    for (const auto& [content, path] : start_) {
        const auto place = places.find(content);
        if (place == places.end() || place->second != path) {
            faults << content << " is at "
                   << (place == places.end() ? std::string("nowhere") : Utf8(place->second))
                   << ", not at " << Utf8(path) << "\n";
        }
    }
    return faults.str();
}

std::string SimWorld::CheckNoSubfolders() const {
    std::ostringstream faults;
    for (const CensusEntry& entry : volume_.Census()) {
        // Each folder below the work folder with a subfolder-named component is reported, so a
        // nested one shows up at each level.
        if (entry.folder && entry.path.rfind(kWorkFolder, 0) == 0 &&
            !SubfoldersOf(entry.path).empty()) {
            faults << "a temporary subfolder is left: " << Utf8(entry.path) << "\n";
        }
    }
    return faults.str();
}

int SimWorld::StoredJournals() {
    // A fresh MemoryFileSystem with no hook, so counting journals injects no trouble and leaves
    // storeLocked_ alone.
    MemoryFileSystem fs(volume_, kProgramFolder);
    return CountUndoJournals(fs);
}

std::string SimWorld::TraceText() const {
    std::string text;
    for (const std::string& line : trace_) {
        text += line + "\n";
    }
    text += "--- the volume ---\n";
    for (const CensusEntry& entry : volume_.Census()) {
        text += Utf8(entry.path) + (entry.folder ? "\\" : "");
        if (!entry.folder) {
            const std::string content = Text(entry.bytes);
            // User and other programs' files show their content; any other file, such as a
            // journal, shows only its size, and folders end with a backslash.
            text += content.rfind("user", 0) == 0 || content.rfind("other", 0) == 0
                        ? " = " + content
                        : " (" + std::to_string(content.size()) + " bytes)";
        }
        text += "\n";
    }
    return text;
}

}  // namespace norvalex::sim
