// One simulated world: a volume with the program's folder and a folder of
// the user's files, the processes of the program that run batches and undos
// on it, and the other programs that act between any two of their calls.
// Everything is drawn from one seed, and every step is written to a trace,
// so that a failing seed can be read and run again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "batch_run.h"
#include "fs_call.h"
#include "memory_file_system.h"
#include "memory_volume.h"
#include "run_dialogs.h"

namespace norvalex::sim {

inline constexpr char16_t kProgramFolder[] = u"C:\\prog\\";
inline constexpr char16_t kWorkFolder[] = u"C:\\work\\";

// What can happen to one run of the program, drawn per run.
struct Trouble {
    double failChance = 0;      // each call of the run fails with this chance
    std::uint64_t killAt = 0;   // the process stops at this call (0: never)
    std::uint64_t powerAt = 0;  // the power goes at this call (0: never)
    double otherChance = 0;     // another program acts before a call
    double secondChance = 0;    // a second process of ours starts a run
};

// Answers as a user would: every question yes, a failed move answered as
// drawn. Remembers the reports.
class SimDialogs final : public RunDialogs {
public:
    explicit SimDialogs(std::mt19937_64& random, std::vector<std::string>& trace)
        : random_(random), trace_(trace) {}
    RunAnswer Ask(const RunMessage& message) override;
    bool BeforeMove(const std::u16string&, const std::u16string&) override { return true; }

    std::vector<RenameMessage> seen;
    bool answerInterruptedNo = false;

private:
    std::mt19937_64& random_;
    std::vector<std::string>& trace_;
};

// How one run ended.
struct RunEnd {
    bool stopped = false;   // killed or the power went
    bool troubled = false;  // a fault was injected or another program acted
    std::vector<RenameMessage> messages;
};

class SimWorld {
public:
    // `strangers`: other programs may give their files the names the user's
    // files have or had.
    SimWorld(std::uint64_t seed, bool strangers);

    // The user's files: `count` files named from a small pool, so that
    // batches meet chains, exchanges and names taken.
    void MakeFiles(int count);
    // The files and folders of a tree below the work folder.
    void MakeTree(int folders, int filesPerFolder);
    // A batch over what the folder holds now, new names drawn.
    std::vector<BatchFolder> DrawBatch();
    std::vector<BatchFolder> DrawTreeBatch();

    RunEnd Batch(const std::vector<BatchFolder>& folders, const Trouble& trouble);
    RunEnd Undo(const Trouble& trouble);
    RunEnd Offer(const Trouble& trouble, bool answerNo = false);

    // The invariants that hold after every step; an empty text when they do.
    std::string Check() const;
    // Every user file under the path it had at the start.
    std::string CheckAllHome() const;
    // No temporary subfolder left below the work folder.
    std::string CheckNoSubfolders() const;
    // The store's journals, level 1 first, each readable or not.
    int StoredJournals();

    Trouble DrawTrouble(double failChance, double killChance, double powerChance,
                        double otherChance, double secondChance);

    std::mt19937_64& Random() { return random_; }
    MemoryVolume& Volume() { return volume_; }
    std::vector<std::string>& Trace() { return trace_; }
    std::string TraceText() const;
    // The paths of the user's files now, by content.
    std::map<std::string, std::u16string> Places() const;
    const std::map<std::string, std::u16string>& StartPlaces() const { return start_; }
    // Whether another program acted in the work folder so far, or the
    // program said that some file did not get its old name back (612,
    // 613): after either, not every file need be home.
    bool MayBeAway() const { return othersActed_ || incompleteShown_; }
    void ReleaseHolds();

private:
    RunEnd Run(const Trouble& trouble, const std::function<void(FileSystem&, SimDialogs&)>& run,
               const char* what);
    void OtherProgramActs();
    bool HoldsContent(const std::u16string& path, const std::string& content) const;
    void SecondProcessTries();
    std::u16string DrawName();

    std::uint64_t seed_;
    std::mt19937_64 random_;
    MemoryVolume volume_;
    std::vector<std::string> trace_;
    std::map<std::string, std::u16string> start_;   // user file content -> path
    std::map<std::string, std::u16string> others_;  // other programs' files
    std::vector<std::u16string> holds_;
    int nextFile_ = 0;
    bool othersActed_ = false;
    bool incompleteShown_ = false;
    bool inSecond_ = false;
    bool strangers_;
    // The running process holds the store (its lock call is behind it).
    std::uint64_t lockCall_ = 0;
    bool storeLocked_ = false;
    std::vector<std::string> secondFaults_;
};

std::string Utf8(std::u16string_view text);
std::u16string Utf16(const std::string& ascii);

}  // namespace norvalex::sim
