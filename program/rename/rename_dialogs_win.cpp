#include "file_ops.h"
#include "format_text.h"
#include "language.h"
#include "message_box.h"
#include "rename_context.h"
#include "resource.h"
#include "system_error_text.h"
#include "wide_path.h"

namespace norvalex {
namespace {

struct Shown {
    std::wstring text;
    UINT type;
};

Shown Box(UINT textId, UINT type) { return {LoadText(textId), type}; }

// Each message's text, buttons and icon.
Shown ShownFor(const RunMessage& message) {
    const std::wstring folder = ToWide(message.folder);
    switch (message.what) {
        case RenameMessage::ConfirmRename:
            return Box(IDS_CONFIRM_RENAME, MB_OKCANCEL | MB_ICONQUESTION);
        case RenameMessage::FolderNotUndoable:
            return {FormatText(IDS_FOLDER_NOT_UNDOABLE, folder), MB_OK | MB_ICONWARNING};
        case RenameMessage::NoSubfolder:
            return {SystemErrorText(message.systemError), MB_OK | MB_ICONERROR};
        case RenameMessage::JournalOpenFailed:
            return Box(IDS_UNDO_WRITE_FAILED, MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2);
        case RenameMessage::JournalWriteFailed:
            return Box(IDS_UNDO_WRITE_FAILED, MB_OK | MB_ICONERROR);
        case RenameMessage::MoveFailed:
            return {SystemErrorText(message.systemError), MB_CANCELTRYCONTINUE | MB_ICONERROR};
        case RenameMessage::RollBackDone:
        case RenameMessage::UndoDone:
            return Box(IDS_UNDO_SUCCESS, MB_OK | MB_ICONINFORMATION);
        case RenameMessage::RollBackIncomplete:
        case RenameMessage::UndoIncomplete:
            return Box(IDS_UNDO_INCOMPLETE, MB_OK | MB_ICONWARNING);
        case RenameMessage::ConfirmUndo:
            return {FormatText(IDS_CONFIRM_UNDO, folder), MB_OKCANCEL | MB_ICONQUESTION};
        case RenameMessage::UndoCorrupt:
            return Box(IDS_UNDO_CORRUPT, MB_OK | MB_ICONERROR);
        case RenameMessage::UndoUnreadable:
            return Box(IDS_UNDO_UNREADABLE, MB_OK | MB_ICONERROR);
        case RenameMessage::UndoStopped:
            return Box(IDS_UNDO_STOPPED, MB_OK | MB_ICONINFORMATION);
        case RenameMessage::InterruptedBatch:
            return {FormatText(message.undoBegun ? IDS_INTERRUPTED_UNDO : IDS_INTERRUPTED_BATCH,
                               folder),
                    MB_YESNO | MB_ICONQUESTION};
        case RenameMessage::StoreBusy:
            return Box(IDS_STORE_BUSY, MB_OK | MB_ICONWARNING);
        case RenameMessage::NothingToRename:
            return Box(IDS_NOTHING_TO_RENAME, MB_OK | MB_ICONINFORMATION);
    }
    return {};
}

RunAnswer AnswerOf(int button) {
    switch (button) {
        case IDOK:
            return RunAnswer::Ok;
        case IDYES:
            return RunAnswer::Yes;
        case IDNO:
            return RunAnswer::No;
        case IDTRYAGAIN:
            return RunAnswer::TryAgain;
        case IDCONTINUE:
            return RunAnswer::Continue;
        default:
            return RunAnswer::Cancel;
    }
}

}  // namespace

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
    return context.dialogs == nullptr || context.dialogs->BeforeMove(from, to);
}

ContextDialogs::~ContextDialogs() { MovesEnd(); }

RunAnswer ContextDialogs::Ask(const RunMessage& message) {
    const Shown shown = ShownFor(message);
    return AnswerOf(ShowRenameMessage(context_, message.what, shown.text, shown.type));
}

bool ContextDialogs::BeforeMove(const std::u16string& from, const std::u16string& to) {
    return BeforeBatchMove(context_, SystemPath(from), SystemPath(to));
}

void ContextDialogs::MovesBegin() {
    context_.refreshLocked = true;
    locked_ = true;
}

void ContextDialogs::MovesEnd() {
    if (locked_ && context_.settings.ready) {
        context_.refreshLocked = false;
    }
    locked_ = false;
}

}  // namespace norvalex
