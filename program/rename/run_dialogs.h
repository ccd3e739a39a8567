// How the batch and the undo ask and tell whoever started them, in words
// of their own: the window turns each message into a message box (its text
// and buttons), the console program answers from its options, and the
// simulation answers from its script. Either way the runs are the same code.
#pragma once

#include <cstdint>
#include <string>

namespace norvalex {

// What a question or a report of the batch or the undo is about.
enum class RenameMessage {
    ConfirmRename,       // OK / Cancel: start the batch?
    FolderNotUndoable,   // the batch is not begun
    NoSubfolder,         // the system's text: the batch stops before any move
    JournalOpenFailed,   // OK goes on without complete journals, Cancel stops
    JournalWriteFailed,  // a record or the store could not be written
    MoveFailed,          // the system's text: Cancel, Try Again, Continue
    RollBackDone,        // every file of a cancelled batch has its old name
    RollBackIncomplete,  // some file of a cancelled batch has not
    ConfirmUndo,         // OK / Cancel: undo the newest batch?
    UndoCorrupt,         // the newest journal cannot be read; it was dropped
    UndoUnreadable,      // the newest journal cannot be opened or read now; it stays
    UndoDone,            // every file has its old name again
    UndoIncomplete,      // some file has not
    UndoStopped,         // the user stopped the undo; the next Undo finishes it
    InterruptedBatch,    // Yes / No: undo the batch that was stopped?
    StoreBusy,           // another process runs a batch or an undo: nothing done
    NothingToRename,     // no chosen row gets another name: nothing done
};

enum class RunAnswer { Ok, Cancel, Yes, No, TryAgain, Continue };

struct RunMessage {
    RenameMessage what;
    // ConfirmUndo, InterruptedBatch: the journal's folder.
    std::u16string folder = {};
    // NoSubfolder, MoveFailed: the system's error number.
    std::uint32_t systemError = 0;
    // InterruptedBatch: an undo of that batch was begun and stopped.
    bool undoBegun = false;
};

class RunDialogs {
public:
    virtual RunAnswer Ask(const RunMessage& message) = 0;
    // Before each move of the batch (full paths). False stops the batch as
    // Cancel on a failed move does: the move is not made.
    virtual bool BeforeMove(const std::u16string& from, const std::u16string& to) = 0;
    // The undo has been agreed to and its moves begin; they have ended.
    virtual void MovesBegin() {}
    virtual void MovesEnd() {}

protected:
    ~RunDialogs() = default;
};

}  // namespace norvalex
