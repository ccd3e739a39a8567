// rename FOLDER [rules]: the window's batch (PerformRename) over the rows the
// preview shows, journalled in the same store as the window's batches.
#include <vector>

#include "batch_context.h"
#include "console_commands.h"
#include "console_dialogs.h"
#include "console_io.h"
#include "folder_preview.h"
#include "perform_rename.h"
#include "wide_path.h"

namespace norvalex::console {
namespace {

// RegexGaveUp does not count, so such a row is neither reported nor left out by the code below.
bool StandsInTheWay(NameConflict conflict) {
    return conflict != NameConflict::None && conflict != NameConflict::RegexGaveUp;
}

// The rows marked by the preview.
std::vector<int> ConflictingRows(const FolderPreview& rows) {
    std::vector<int> conflicting;
    // The indices are preview row numbers and are passed on to PrintConflicts as they are.
    for (int row = 0; row < rows.preview.RowCount(); ++row) {
        if (StandsInTheWay(rows.preview.Entry(row).conflict)) {
            conflicting.push_back(row);
        }
    }
    return conflicting;
}

// Leaves out every marked row, and then every row that the names kept by the
// rows left out put in the way, until none is marked; returns how many rows
// are still renamed.
int LeaveOutConflicts(FolderPreview& rows) {
    // Every row starts as renamed, and a flag only ever goes from true to false. The loop
    // therefore ends after at most count + 1 passes.
    const int count = rows.current.RowCount();
    std::vector<bool> renamed(static_cast<std::size_t>(count), true);
    for (bool changed = true; changed;) {
        // The names are rebuilt on each pass because a row left out keeps its current name, which
        // can clash with another row's new name. For example, if a.txt -> b.txt is left out, a row
        // renaming c.txt -> a.txt is marked on the next pass.
        std::vector<PreviewRowNames> names;
        names.reserve(renamed.size());
        for (int row = 0; row < count; ++row) {
            const CFileItem& current = rows.current.Entry(row);
            names.push_back({current.name, rows.preview.Entry(row).name,
                             renamed[static_cast<std::size_t>(row)], current.folder});
        }
        // As the preview marks them: per folder, and with the paths' lengths.
        const std::vector<NameConflict> marks = FindNameConflicts(names, rows.folder.size());
        changed = false;
        for (std::size_t row = 0; row < marks.size(); ++row) {
            if (renamed[row] && StandsInTheWay(marks[row])) {
                renamed[row] = false;
                changed = true;
            }
        }
    }
    int kept = 0;
    for (int row = 0; row < count; ++row) {
        // The outcome goes into the current list's selection: rows left out are deselected, and
        // the rest stay selected.
        rows.current.SetSelected(row, renamed[static_cast<std::size_t>(row)]);
        kept += renamed[static_cast<std::size_t>(row)] ? 1 : 0;
    }
    return kept;
}

}  // namespace

int RunRename(const Options& options, const std::wstring& programDir) {
    FolderPreview rows;
    if (!ListFolder(options.operands[0], options, rows)) {
        Err().Write(L"nvx: no such folder: " + options.operands[0] + L"\n");
        return kExitStopped;
    }
    // An empty listing is a success, not an error.
    if (rows.current.RowCount() == 0) {
        Err().Write(L"nvx: nothing to rename in " + ToWide(rows.folder) + L"\n");
        return kExitDone;
    }
    // This starts as every listed row and is lowered only when conflicts are left out.
    int renamed = rows.current.RowCount();
    const std::vector<int> conflicting = ConflictingRows(rows);
    if (!conflicting.empty()) {
        // Without --skip-conflicts, any marked row stops the whole batch before anything is
        // renamed.
        if (!options.skipConflicts) {
            Err().Write(L"nvx: " + std::to_wstring(conflicting.size()) +
                        L" new names cannot be carried out as they stand; nothing was renamed "
                        L"(--skip-conflicts renames the other rows):\n");
            PrintConflicts(rows, conflicting);
            return kExitStopped;
        }
        renamed = LeaveOutConflicts(rows);
        // RowCount minus the rows kept is the number left out.
        Err().Write(L"nvx: leaving out " + std::to_wstring(rows.current.RowCount() - renamed) +
                    L" rows whose new names cannot be carried out\n");
        if (renamed == 0) {
            Err().Write(L"nvx: nothing left to rename\n");
            return kExitStopped;
        }
    }
    if (!options.yes) {
        // The run stops here rather than wait on a pipe or file that cannot answer the question.
        if (!InputIsTerminal()) {
            Err().Write(L"nvx: not renaming without --yes: standard input is not a terminal\n");
            return kExitStopped;
        }
        // The preview is printed as text, not JSON, so the user sees which rows the question
        // covers.
        PrintPreview(rows, false);
        // AskYesNo answers no on Enter alone or on a failed read, so both stop the run here.
        if (!AskYesNo(L"Rename " + std::to_wstring(renamed) + L" entries in " +
                      ToWide(rows.folder) + L"?")) {
            return kExitStopped;
        }
    }

    CAppSettings settings;
    PrepareSettings(settings, programDir, rows.folder);
    // The command line's rules and filter replace what PrepareSettings set, so the batch uses the
    // same rules the preview was built with.
    settings.rules = options.rules;
    settings.filter = options.filter;
    bool refreshLocked = false;
    bool batchRenameRunning = false;
    ConsoleFileSet host(settings, refreshLocked, OrderingOptions{options.smartSort, u"Folder"});
    ConsoleDialogs dialogs(options.onError, 2 * static_cast<std::size_t>(renamed));
    {
        // The guard lives only for the PerformRename call, and its block ends before the progress
        // line is finished.
        StopGuard stop;
        PerformRename(RenameContext{nullptr, settings, rows.current, rows.preview, host,
                                    refreshLocked, batchRenameRunning, &dialogs});
    }
    dialogs.FinishProgress();
    // The exit code comes from the dialogs object, which handled the batch's errors, and the
    // success line is printed only for kExitDone.
    const int code = dialogs.ExitCode();
    if (code == kExitDone) {
        Out().Write(L"Renamed " + std::to_wstring(renamed) + L" entries in " + ToWide(rows.folder) +
                    L"\n");
    }
    return code;
}

int RunPreview(const Options& options) {
    FolderPreview rows;
    if (!ListFolder(options.operands[0], options, rows)) {
        Err().Write(L"nvx: no such folder: " + options.operands[0] + L"\n");
        return kExitStopped;
    }
    // Preview prints conflicting rows as well and still exits with kExitDone; only rename refuses
    // them.
    PrintPreview(rows, options.json);
    return kExitDone;
}

}  // namespace norvalex::console
