// How the batch and the undo ask and tell whoever started them. The window
// shows a message box for each (the owner of the context); another front end
// (the console program) passes its own RenameDialogs and answers from its
// options instead. Either way the batch and the undo run the same code.
#pragma once

#include <windows.h>

#include <string>

#include "run_dialogs.h"

namespace norvalex {

struct RenameContext;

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

// The runs' questions and reports as the context shows them: each message
// with its text from the string table (or the system's text for an error)
// and its buttons and icon. The undo's moves set the file pane's
// refreshLocked, which is cleared again once the main window is ready.
class ContextDialogs final : public RunDialogs {
public:
    explicit ContextDialogs(const RenameContext& context) : context_(context) {}
    ~ContextDialogs();
    ContextDialogs(const ContextDialogs&) = delete;
    ContextDialogs& operator=(const ContextDialogs&) = delete;

    RunAnswer Ask(const RunMessage& message) override;
    bool BeforeMove(const std::u16string& from, const std::u16string& to) override;
    void MovesBegin() override;
    void MovesEnd() override;

private:
    const RenameContext& context_;
    bool locked_ = false;
};

}  // namespace norvalex
