// What a long run of moves (a batch, an undo, the roll-back of a batch)
// tells the user about itself, and how the user stops it. The runs call it
// between their moves; the window that shows it lets the program's windows
// paint and answer meanwhile.
#pragma once

#include <cstddef>
#include <string_view>

namespace norvalex {

enum class RunActivity { Renaming, Undoing, MovingBack };

class RunProgress {
public:
    virtual ~RunProgress() = default;
    // A stage of `total` moves begins, `stage` 1 or 2 of the run's two;
    // `stoppable`: whether the user may stop the run during it.
    virtual void Begin(RunActivity activity, int stage, std::size_t total, bool stoppable) = 0;
    // After a move of the stage (made or not): `done` of its moves are
    // behind, `name` is the entry just handled. True once the user has asked
    // to stop during a stoppable stage; the run then stops at once.
    virtual bool Step(std::size_t done, std::u16string_view name) = 0;
};

// The run's progress, when it has one: nothing is shown and nothing stops.
inline void BeginStage(RunProgress* progress, RunActivity activity, int stage, std::size_t total,
                       bool stoppable) {
    if (progress != nullptr) {
        progress->Begin(activity, stage, total, stoppable);
    }
}

inline bool StopAsked(RunProgress* progress, std::size_t done, std::u16string_view name) {
    return progress != nullptr && progress->Step(done, name);
}

}  // namespace norvalex
