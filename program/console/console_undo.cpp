// undo: Edit > Undo of the window (UndoLastRename) on the same store;
// history: what the store holds.
#include <algorithm>
#include <cstdio>

#include "batch_context.h"
#include "console_commands.h"
#include "console_dialogs.h"
#include "console_io.h"
#include "journal_contents.h"
#include "journal_notes.h"
#include "journal_store.h"
#include "undo_last_rename.h"
#include "wide_path.h"

namespace norvalex::console {
namespace {

// The files a journal names: its moves up to an undo that was begun, with
// the two records of each file of a stopped batch taken as one.
std::size_t FilesOf(const JournalContents& contents) {
    std::vector<JournalMove> moves;
    for (const JournalMove& record : contents.moves) {
        const NoteKind kind = ReadNote(record).kind;
        // The loop breaks rather than skips, so no Move record after the first Undo note is
        // counted; records of other kinds are left out.
        if (kind == NoteKind::Undo) {
            break;
        }
        if (kind == NoteKind::Move) {
            moves.push_back(record);
        }
    }
    return ComposeMoves(moves).size();
}

// The journal's last change, local time, "YYYY-MM-DD hh:mm:ss".
std::wstring DateOf(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    SYSTEMTIME time{};
    if (!GetFileAttributesExW(WidePtr(path), GetFileExInfoStandard, &data) ||
        !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
        !FileTimeToSystemTime(&local, &time)) {
        // If any of the three calls fails, the date column shows "?" rather than a time.
        return L"?";
    }
    // Room for the 19 characters of the date and its terminator; swprintf truncates to 32 units.
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                  time.wHour, time.wMinute, time.wSecond);
    return text;
}

const wchar_t* StateName(JournalState state) {
    switch (state) {
        case JournalState::Finished:
            return L"finished";
        case JournalState::Interrupted:
            return L"interrupted";
        case JournalState::Corrupt:
            // Corrupt, and any value outside the three named states, ends up as "corrupt".
            break;
    }
    return L"corrupt";
}

}  // namespace

int RunUndo(const Options& options, const std::wstring& programDir) {
    // The store is repaired before the count, so the count and the read below see it as it is
    // afterwards.
    RepairStore();
    if (CountUndoJournals() == 0) {
        Err().Write(L"nvx: no batch to undo\n");
        // With no journal, the command stops before anything is read.
        return kExitStopped;
    }
    JournalContents contents;
    // A Corrupt journal skips both the folder check and the question and goes straight to
    // UndoLastRename.
    const JournalState state = ReadNewestJournal(contents);
    const DWORD attributes = GetFileAttributesW(WidePtr(contents.folder));
    if (state != JournalState::Corrupt &&
        (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)) {
        // The journal stays in the store for a later try.
        Err().Write(L"nvx: the folder of the newest batch is not there: " +
                    ToWide(contents.folder) + L"\n");
        return kExitStopped;
    }
    if (state != JournalState::Corrupt && !options.yes) {
        // Without --yes, a terminal is required; with redirected input the command stops instead
        // of waiting for an answer.
        if (!InputIsTerminal()) {
            Err().Write(L"nvx: not undoing without --yes: standard input is not a terminal\n");
            return kExitStopped;
        }
        const std::wstring what = state == JournalState::Interrupted
                                      ? L"Undo the interrupted batch in "
                                      : L"Undo the newest batch in ";
        // The count comes from FilesOf; for example, a journal with moves for three files asks
        // about "(3 files)".
        if (!AskYesNo(what + ToWide(contents.folder) + L" (" + std::to_wstring(FilesOf(contents)) +
                      L" files)?")) {
            return kExitStopped;
        }
    }
    CAppSettings settings;
    PrepareSettings(settings, programDir, u"");
    VectorFileList current;
    VectorFileList preview;
    bool refreshLocked = false;
    bool batchRenameRunning = false;
    ConsoleFileSet host(settings, refreshLocked, OrderingOptions{});
    // The dialogs collect the outcome of the undo; their ExitCode becomes the result of the
    // command.
    ConsoleDialogs dialogs(OnError::RollBack, 0);
    {
        // The braces end the StopGuard as soon as UndoLastRename returns.
        StopGuard stop;  // an undo runs to its end
        UndoLastRename(RenameContext{nullptr, settings, current, preview, host, refreshLocked,
                                     batchRenameRunning, &dialogs});
    }
    const int code = dialogs.ExitCode();
    // The confirmation is printed only for kExitDone; any other code is returned without it.
    if (code == kExitDone) {
        Out().Write(L"Undone: the batch in " + ToWide(contents.folder) + L"\n");
    }
    return code;
}

int RunHistory() {
    RepairStore();
    std::wstring text;
    // Levels are checked from 1 up to kJournalLevels, and missing ones are skipped, so the printed
    // numbers can have gaps.
    for (int level = 1; level <= kJournalLevels; ++level) {
        const std::u16string path = UndoJournalPath(level);
        if (!JournalExists(path)) {
            continue;
        }
        JournalContents contents;
        UndoJournal journal;
        // A journal that fails to open counts as Corrupt; its contents stay empty, so its folder
        // column is empty.
        const JournalState state = journal.Open(path.c_str(), false, true)
                                       ? ReadJournalContents(journal, contents)
                                       : JournalState::Corrupt;
        wchar_t number[8] = {};
        // The level is padded to two digits; for example, 3 prints as "03".
        std::swprintf(number, 8, L"%02d", level);
        text += std::wstring(number) + L"\t" + ToWide(contents.folder) + L"\t" +
                std::to_wstring(state == JournalState::Corrupt ? 0 : FilesOf(contents)) + L"\t" +
                DateOf(path) + L"\t" + StateName(state) + L"\n";
    }
    // With no journal, nothing is printed, yet the command still returns kExitDone.
    Out().Write(text);
    return kExitDone;
}

}  // namespace norvalex::console
