// The console's answers to the questions of the batch and the undo, and its
// reports of them: no box ever opens. A failed move is skipped or stops the
// batch (the roll-back) by --on-error; Ctrl+C stops the batch the same way
// at its next move; the outcome decides the exit code.
#pragma once

#include <cstddef>
#include <string>

#include "console_io.h"
#include "console_options.h"
#include "rename_dialogs.h"

namespace norvalex::console {

// Exit codes of the console program.
inline constexpr int kExitDone = 0;
inline constexpr int kExitPartly = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 3;

// Ctrl+C and Ctrl+Break: while a batch or an undo runs, they are noted (a
// batch then stops and rolls back) instead of ending the process.
void InstallStopHandler();
class StopGuard {
public:
    StopGuard();
    ~StopGuard();
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;
};
bool StopRequested();

class ConsoleDialogs final : public RenameDialogs {
public:
    // `plannedMoves`: for the progress line (both stages of a batch).
    ConsoleDialogs(OnError onError, std::size_t plannedMoves)
        : onError_(onError), plannedMoves_(plannedMoves) {}

    int Show(RenameMessage what, const std::wstring& text, UINT type) override;
    bool BeforeMove(const std::wstring& from, const std::wstring& to) override;

    // The exit code for what happened.
    int ExitCode() const;
    void FinishProgress() { progress_.Finish(); }

private:
    void Report(const std::wstring& line);

    OnError onError_;
    std::size_t plannedMoves_;
    std::size_t moves_ = 0;
    std::wstring from_;
    std::wstring to_;
    ProgressLine progress_;
    bool stopReported_ = false;

    bool stoppedBefore_ = false;  // the batch or the undo did not begin
    bool skipped_ = false;        // a move failed and its file was left
    bool rolledBack_ = false;
    bool incomplete_ = false;  // some file did not get its old name back
    bool journalFailed_ = false;
    bool undone_ = false;
};

}  // namespace norvalex::console
