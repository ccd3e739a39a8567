// The batch, the undo and the store, run by their own code against an
// in-memory volume: seeded scenarios with faults, kills, power cuts, other
// programs and a second process, each step checked against the invariants
// (every file there once, none hidden where no journal names it, other
// programs' files left alone, every file home after a clean undo).
//
// NORVALEX_SIM_SEEDS sets how many seeds the test runs (from
// NORVALEX_SIM_FIRST_SEED); NORVALEX_SIM_SECONDS makes it a soak that runs
// seed after seed for that long; NORVALEX_SIM_STRANGERS=1 lets other
// programs take the user's names.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim_world.h"

namespace norvalex::sim {
namespace {

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
}

// One scenario: batches with trouble, the new starts they lead to, undos
// with trouble, and at the end a clean recovery. Returns what went wrong,
// with the trace.
std::string RunScenario(std::uint64_t seed, bool strangers) {
    SimWorld world(seed, strangers);
    std::mt19937_64& random = world.Random();
    world.MakeFiles(3 + static_cast<int>(random() % 10));
    std::string faults;
    const auto check = [&](const char* after) {
        const std::string found = world.Check();
        if (!found.empty() && faults.empty()) {
            faults = std::string("after ") + after + ":\n" + found;
        }
        return found.empty();
    };
    const int batches = random() % 8 == 0 ? 11 : 1 + static_cast<int>(random() % 3);
    for (int batch = 0; batch < batches && faults.empty(); ++batch) {
        const std::vector<BatchFolder> rows = world.DrawBatch();
        RunEnd end = world.Batch(rows, world.DrawTrouble(0.03, 0.3, 0.15, 0.05, 0.05));
        if (!check("the batch")) break;
        if (end.stopped) {
            world.Offer(world.DrawTrouble(0.02, 0.2, 0.1, 0.02, 0.05), random() % 4 == 0);
            if (!check("the new start")) break;
        }
        if (random() % 2 == 0) {
            end = world.Undo(world.DrawTrouble(0.03, 0.3, 0.15, 0.05, 0.05));
            if (!check("the undo")) break;
            if (end.stopped) {
                world.Offer(world.DrawTrouble(0.02, 0.2, 0.1, 0.02, 0.05));
                if (!check("the new start after the undo")) break;
            }
        }
    }
    if (faults.empty()) {
        // A clean recovery: the offer, then Undo until the store is empty.
        world.ReleaseHolds();
        world.Trace().push_back("recovery");
        world.Offer({});
        for (int undo = 0; undo < 12 && world.StoredJournals() > 0; ++undo) {
            world.Undo({});
        }
        if (check("the recovery") && !world.MayBeAway()) {
            faults = world.CheckAllHome() + world.CheckNoSubfolders();
            if (!faults.empty()) {
                faults = "after the clean recovery:\n" + faults;
            }
        }
    }
    return faults.empty() ? std::string{} : faults + "--- trace ---\n" + world.TraceText();
}

TEST(Simulation, SeededScenariosKeepEveryFile) {
    const std::uint64_t first = Setting("NORVALEX_SIM_FIRST_SEED", 1);
    const std::uint64_t seconds = Setting("NORVALEX_SIM_SECONDS", 0);
    // Under Wine the same seeds run several times slower.
#ifdef _WIN32
    constexpr std::uint64_t kSeeds = 60;
#else
    constexpr std::uint64_t kSeeds = 300;
#endif
    const std::uint64_t seeds = Setting("NORVALEX_SIM_SEEDS", kSeeds);
    // Strangers that take the names of the user's files: without the
    // identity of each file in the journal, an undo of an older batch may
    // take a stranger's file that sits where its own file once was.
    const bool strangers = Setting("NORVALEX_SIM_STRANGERS", 0) != 0;
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    std::uint64_t seed = first;
    for (;; ++seed) {
        if (seconds == 0
                ? seed >= first + seeds
                : std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds)) {
            break;
        }
        const std::string faults = RunScenario(seed, strangers);
        if (!faults.empty()) {
            ADD_FAILURE() << "seed " << seed << ":\n" << faults;
            if (++failed >= 3) {
                break;
            }
        }
    }
    std::printf("%llu seeds from %llu\n", static_cast<unsigned long long>(seed - first),
                static_cast<unsigned long long>(first));
}

}  // namespace
}  // namespace norvalex::sim
