// What a long run of moves (a batch, an undo, the roll-back of a batch)
// tells the user about itself, and how the user stops it. The runs call it
// between their moves; the window that shows it lets the program's windows
// paint and answer meanwhile.
#pragma once

#include <cstddef>
#include <string_view>

#include "listing_pace.h"

namespace norvalex {

enum class RunActivity { Renaming, Undoing, MovingBack };

class RunProgress : public ListingPace {
public:
    virtual ~RunProgress() = default;
    // A stage of `total` moves begins, `stage` 1 or 2 of the run's two;
    // `stoppable`: whether the user may stop the run during it.
    virtual void Begin(RunActivity activity, int stage, std::size_t total, bool stoppable) = 0;
    // A run over a folder and its sub-folders begins: its folders' stages
    // follow, each begun as above, and they count together as one run of
    // `files` files of two moves each. Without it each stage counts alone.
    virtual void BeginTree(RunActivity activity, std::size_t files) = 0;
    // After a move of the stage (made or not): `done` of its moves are
    // behind, `name` is the entry just handled. True once the user has asked
    // to stop during a stoppable stage; the run then stops at once.
    virtual bool Step(std::size_t done, std::u16string_view name) = 0;
    // The moves and the messages of the run are over: what it showed goes
    // before the rescan that ends it.
    virtual void Close() {}
    // Between the entries of that rescan (and of the run's own listings):
    // the windows answer meanwhile, while everything the user does waits
    // for the new lists (nothing shown of the listing itself).
    void Between() override {}
};

// The run's progress, when it has one: nothing is shown and nothing stops.
inline void BeginStage(RunProgress* progress, RunActivity activity, int stage, std::size_t total,
                       bool stoppable) {
    if (progress != nullptr) {
        progress->Begin(activity, stage, total, stoppable);
    }
}

inline void BeginTreeRun(RunProgress* progress, RunActivity activity, std::size_t files) {
    if (progress != nullptr) {
        progress->BeginTree(activity, files);
    }
}

inline void CloseProgress(RunProgress* progress) {
    if (progress != nullptr) {
        progress->Close();
    }
}

inline bool StopAsked(RunProgress* progress, std::size_t done, std::u16string_view name) {
    return progress != nullptr && progress->Step(done, name);
}

}  // namespace norvalex
