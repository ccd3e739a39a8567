#include <string>
#include <vector>

#include "journal_paths.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "resource.h"
#include "undo_journal.h"
#include "undo_last_rename.h"
#include "unique_subfolder.h"
#include "wide_path.h"

namespace norvalex {
namespace {

enum class Outcome { Corrupt, Done, NoSubfolder };

struct Move {
    std::u16string from;
    std::u16string to;
};

// The folder and every record of the newest journal. A journal whose folder
// is not an absolute folder path, or with a string that does not end within
// the reader's capacity, is invalid as a whole: nothing of it is carried out.
bool ReadJournal(UndoJournal& journal, std::vector<Move>& moves) {
    if (!journal.Open(kNewestJournal, false) || !journal.ReadFolder() ||
        !IsJournalFolder(journal.folder())) {
        return false;
    }
    Move move;
    ReadMoveResult result;
    while ((result = journal.ReadMove(move.from, move.to)) == ReadMoveResult::Record) {
        moves.push_back(move);
    }
    return result == ReadMoveResult::End;
}

std::wstring CurrentDirectory() {
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
    return path;
}

// Text `id` with its "%s" replaced by `value`.
std::wstring FormatText(UINT id, const std::wstring& value) {
    std::wstring text = LoadText(id);
    const std::size_t at = text.find(L"%s");
    if (at != std::wstring::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// Moves each file now called `to` into the temporary subfolder under its old
// name `from`, then everything in the subfolder back into the folder. Paths
// are relative to the current directory, which is the journal's folder.
// Returns whether every move succeeded.
bool MoveBack(const std::vector<Move>& moves, const std::u16string& tempName) {
    bool allMoved = true;
    for (const Move& move : moves) {
        // A damaged or crafted record must not reach outside the folder.
        if (!IsSafeJournalName(move.from) || !IsSafeJournalName(move.to) ||
            !MoveFileW(WidePtr(move.to), WidePtr(tempName + u"\\" + move.from))) {
            allMoved = false;
        }
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePtr(tempName + u"\\*.*"), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::u16string name = FromWide(found.cFileName);
            if (name != u"." && name != u".." &&
                !MoveFileW(WidePtr(tempName + u"\\" + name), WidePtr(name))) {
                allMoved = false;
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(WidePtr(tempName));
    return allMoved;
}

// The end of every run that got past the question: refreshLocked is cleared
// once the main window has finished its start-up, also when an exception
// (out of memory) leaves the run.
class UnlockWhenReady {
public:
    explicit UnlockWhenReady(const RenameContext& context) : context_(context) {}
    ~UnlockWhenReady() {
        if (context_.settings.ready) {
            context_.refreshLocked = false;
        }
    }
    UnlockWhenReady(const UnlockWhenReady&) = delete;
    UnlockWhenReady& operator=(const UnlockWhenReady&) = delete;

private:
    const RenameContext& context_;
};

}  // namespace

void UndoLastRename(const RenameContext& context) {
    if (CountUndoJournals() == 0) {
        return;
    }
    CAppSettings& settings = context.settings;
    UndoJournal journal;
    std::vector<Move> moves;
    const bool readable = ReadJournal(journal, moves);
    const std::u16string folder = journal.folder();
    journal.Discard();  // everything is read; the store may move the file now
    if (readable && settings.ConfirmUndo &&
        AppMessageBox(context.owner, FormatText(IDS_CONFIRM_UNDO, ToWide(folder)),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return;  // the store and the files stay as they are
    }
    Outcome outcome = Outcome::Corrupt;
    bool allMoved = false;
    {
        UnlockWhenReady unlock(context);
        if (readable) {
            context.refreshLocked = true;
            outcome = Outcome::NoSubfolder;
            std::u16string tempName;
            if (CreateUniqueSubfolder(folder, tempName)) {
                const std::wstring previous = CurrentDirectory();
                if (SetCurrentDirectoryW(WidePtr(folder))) {
                    allMoved = MoveBack(moves, tempName);
                    outcome = Outcome::Done;
                } else {
                    RemoveDirectoryW(WidePtr(folder + tempName));
                }
                // The store's relative paths need the program's folder back.
                if (!SetCurrentDirectoryW(settings.ProgramDir.c_str())) {
                    SetCurrentDirectoryW(previous.c_str());
                }
            }
        }
    }
    if (outcome == Outcome::Corrupt) {
        ShiftAfterUndo();
        AppMessageBox(context.owner, IDS_UNDO_CORRUPT, MB_OK | MB_ICONERROR);
        return;
    }
    if (outcome == Outcome::Done) {
        ShiftAfterUndo();
    }
    AppMessageBox(context.owner, allMoved ? IDS_UNDO_SUCCESS : IDS_UNDO_INCOMPLETE,
                  MB_OK | (allMoved ? MB_ICONINFORMATION : MB_ICONWARNING));
    if (folder == FromWide(settings.LastPath)) {
        RefreshFileLists(context.currentNames, context.previewNames, context.host, true);
    }
}

}  // namespace norvalex
