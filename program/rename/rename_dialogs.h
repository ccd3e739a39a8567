// How the batch and the undo ask and tell whoever started them. The window
// shows a message box for each (the owner of the context); another front end
// (the console program) passes its own RenameDialogs and answers from its
// options instead. Either way the batch and the undo run the same code.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

struct RenameContext;

// What a box of the batch or the undo is about; its text and its type
// (buttons and icon, as MessageBoxW takes them) come with it.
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
    UndoDone,            // every file has its old name again
    UndoIncomplete,      // some file has not
    UndoStopped,         // the user stopped the undo; the next Undo finishes it
    InterruptedBatch,    // Yes / No: undo the batch that was stopped?
};

class RenameDialogs {
public:
    // Returns the button chosen, as MessageBoxW would.
    virtual int Show(RenameMessage what, const std::wstring& text, UINT type) = 0;
    // Called before each move of the batch (from, to: full paths). False
    // stops the batch as Cancel on a failed move does: the move is not made.
    virtual bool BeforeMove(const std::wstring& from, const std::wstring& to) = 0;

protected:
    ~RenameDialogs() = default;
};

// The context's dialogs, or a message box owned by the context's owner.
int ShowRenameMessage(const RenameContext& context, RenameMessage what, const std::wstring& text,
                      UINT type);
int ShowRenameMessage(const RenameContext& context, RenameMessage what, UINT textId, UINT type);

// True (go on) without dialogs of the context's own.
bool BeforeBatchMove(const RenameContext& context, const std::wstring& from,
                     const std::wstring& to);

}  // namespace norvalex
