/*
 * Turns the questions of the batch and the undo into fixed answers and reports on standard error,
 * and notes Ctrl+C instead of ending the process while a StopGuard lives. The control handler and
 * BeforeMove share only the atomic stop flag: the handler sets it, and the next BeforeMove refuses
 * its move, which stops the batch. Show records each outcome in flags, which ExitCode then ranks
 * into one exit code.
 */
#include "console_dialogs.h"

#include <atomic>

namespace norvalex::console {
namespace {

// The flag is set on the control handler's thread and read on the batch's thread. Nothing here
// clears it, so once set, every later BeforeMove refuses.
std::atomic<bool> stopRequested{false};
// This is a count rather than a flag, so nested guards keep Ctrl+C noted until the outermost guard
// ends.
std::atomic<int> guarded{0};

BOOL WINAPI OnControl(DWORD event) {
    if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && guarded.load() > 0) {
        stopRequested = true;
        return TRUE;
    }
    return FALSE;  // the system's handler ends the process
}

// The system's text ends with a line break.
std::wstring Trimmed(std::wstring text) {
    // Only trailing CR, LF and spaces are removed: "Access is denied.\r\n" becomes "Access is
    // denied.".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

void InstallStopHandler() {
    // A parent that ignored Ctrl+C passed that on; a batch here wants it.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(OnControl, TRUE);
}

StopGuard::StopGuard() { ++guarded; }
StopGuard::~StopGuard() { --guarded; }

bool StopRequested() { return stopRequested.load(); }

void ConsoleDialogs::Report(const std::wstring& line) {
    progress_.Finish();
    Err().Write(L"nvx: " + line + L"\n");
}

bool ConsoleDialogs::BeforeMove(const std::wstring& from, const std::wstring& to) {
    if (StopRequested()) {
        // The stop is reported once, however many moves are refused after it.
        if (!stopReported_) {
            stopReported_ = true;
            Report(L"stopped (Ctrl+C): every file moved so far gets its old name back");
        }
        return false;
    }
    from_ = from;
    to_ = to;
    // moves_ counts the moves begun before this one, so with 10 planned moves the first one shows
    // 0 of 10.
    progress_.Update(moves_++, plannedMoves_);
    return true;
}

int ConsoleDialogs::Show(RenameMessage what, const std::wstring& text, UINT /*type*/) {
    switch (what) {
        case RenameMessage::ConfirmRename:
        case RenameMessage::ConfirmUndo:
        case RenameMessage::InterruptedBatch:
            // The console asked (or was told --yes) before it began.
            return what == RenameMessage::InterruptedBatch ? IDYES : IDOK;
        case RenameMessage::FolderNotUndoable:
            stoppedBefore_ = true;
            Report(
                L"a batch in this folder could not be undone (its path is too long or not "
                L"absolute); nothing was renamed");
            return IDOK;
        case RenameMessage::NoSubfolder:
            stoppedBefore_ = true;
            Report(L"cannot create a temporary subfolder in the folder: " + Trimmed(text) +
                   L"; nothing was renamed");
            return IDOK;
        case RenameMessage::JournalOpenFailed:
            // A script never renames what it could not undo.
            stoppedBefore_ = true;
            Report(L"cannot write the undo journal; nothing was renamed");
            return IDCANCEL;
        case RenameMessage::JournalWriteFailed:
            journalFailed_ = true;
            // Counts as a stop before the start only when no file has moved yet and no undo has
            // run.
            if (moves_ == 0 && !undone_) {
                stoppedBefore_ = true;
            }
            Report(L"an error occurred when writing to the undo store");
            return IDOK;
        case RenameMessage::MoveFailed:
            Report(L"cannot move \"" + from_ + L"\" to \"" + to_ + L"\": " + Trimmed(text));
            if (onError_ == OnError::Skip) {
                skipped_ = true;
                return IDCONTINUE;
            }
            Report(L"rolling back (--on-error rollback)");
            return IDCANCEL;
        case RenameMessage::RollBackDone:
        case RenameMessage::RollBackIncomplete:
            rolledBack_ = true;
            // The latest roll-back message decides incomplete_, overwriting any earlier value.
            incomplete_ = what == RenameMessage::RollBackIncomplete;
            Report(incomplete_ ? L"rolled back, but not every file has its old name again: "
                                 L"run \"nvx undo\" to bring back the rest"
                               : L"rolled back: every file has its old name again");
            return IDOK;
        case RenameMessage::UndoCorrupt:
            stoppedBefore_ = true;
            Report(L"the newest undo journal cannot be read; it was removed from the store");
            return IDOK;
        case RenameMessage::UndoDone:
        case RenameMessage::UndoIncomplete:
            undone_ = true;
            incomplete_ = what == RenameMessage::UndoIncomplete;
            if (incomplete_) {
                Report(
                    L"the undo operation is not successful completely: some files could not "
                    L"get their old names back");
            }
            return IDOK;
        case RenameMessage::UndoStopped:
            undone_ = true;
            incomplete_ = true;
            Report(L"the undo was stopped; run \"nvx undo\" to finish it");
            return IDOK;
    }
    // A message that matches no case above is refused.
    return IDCANCEL;
}

// The flags are checked in rank order. A stop before the start wins unless an undo ran; then any
// partial outcome; then a full roll-back. For example, a roll-back that left some files renamed
// gives 1, not 3, because incomplete_ is checked before rolledBack_.
int ConsoleDialogs::ExitCode() const {
    if (stoppedBefore_ && !undone_) {
        return kExitStopped;
    }
    if (incomplete_ || skipped_ || journalFailed_) {
        return kExitPartly;
    }
    if (rolledBack_) {
        return kExitStopped;
    }
    return kExitDone;
}

}  // namespace norvalex::console
