/*
 * Sends each question and notice of the batch and the undo to the context's RenameDialogs when it
 * has one, and otherwise to a message box owned by the context's owner window.
 */
#include "language.h"
#include "message_box.h"
#include "rename_context.h"

namespace norvalex {

int ShowRenameMessage(const RenameContext& context, RenameMessage what, const std::wstring& text,
                      UINT type) {
    if (context.dialogs != nullptr) {
        return context.dialogs->Show(what, text, type);
    }
    return AppMessageBox(context.owner, text, type);
}

int ShowRenameMessage(const RenameContext& context, RenameMessage what, UINT textId, UINT type) {
    return ShowRenameMessage(context, what, LoadText(textId), type);
}

bool BeforeBatchMove(const RenameContext& context, const std::wstring& from,
                     const std::wstring& to) {
    // Without dialogs every move goes ahead. With them, a false answer from BeforeMove stops the
    // batch before this move is made.
    return context.dialogs == nullptr || context.dialogs->BeforeMove(from, to);
}

}  // namespace norvalex
