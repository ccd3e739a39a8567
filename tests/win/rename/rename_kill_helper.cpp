// A program that runs PerformRename, as Norvalex.exe's Rename button does, on
// the files of MakeBatchFiles in a work folder, with the undo store in a
// program folder, or UndoLastRename as Edit > Undo does; the kill test stops
// it with TerminateProcess at a chosen file operation, as the task manager
// or a crash would.
//
// rename_kill_helper <work folder\> <program folder\> <operation> <log file>
//                    [batch | undo | rollback <failing operation> [tree]]
// <operation>: 1-based number of the operation before which the process is
// terminated (exit code 9); 0 runs to the end. <log file> receives one
// letter per operation as it is about to run. "rollback" makes the
// operation numbered <failing operation> fail and cancels the batch on the
// box it brings up, so that the batch rolls back. "tree" lists the entries
// of MakeBig5Tree (the Big5 repair of a three-level tree) instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_settings.h"
#include "batch_census.h"
#include "file_ops.h"
#include "message_box.h"
#include "perform_rename.h"
#include "rename_host.h"
#include "tree_files.h"
#include "undo_last_rename.h"
#include "vector_file_list.h"
#include "wide_path.h"

int wmain(int argc, wchar_t** argv) {
    using namespace norvalex;
    if (argc < 5) {
        return 2;
    }
    const std::wstring mode = argc > 5 ? argv[5] : L"batch";
    const long failAt = argc > 6 ? std::wcstol(argv[6], nullptr, 10) : 0;
    const std::wstring work = argv[1];
    const std::wstring program = argv[2];
    const long killAt = std::wcstol(argv[3], nullptr, 10);
    std::FILE* log = _wfopen(argv[4], L"wb");
    if (log == nullptr || !SetCurrentDirectoryW(program.c_str())) {
        return 2;
    }
    long operations = 0;
    SetFileFaultHook([&](FileOp op) {
        std::fputc('A' + static_cast<int>(op), log);
        std::fflush(log);
        if (++operations == killAt) {
            TerminateProcess(GetCurrentProcess(), 9);
        }
        return operations == failAt;
    });
    // A batch expects no box: one that appears ends the run with exit code
    // 3. An undo reports its outcome; a roll-back begins with Cancel.
    SetMessageBoxHook([&mode](HWND, const std::wstring&, UINT type) -> int {
        if (mode == L"batch") {
            std::exit(3);
        }
        return (type & MB_TYPEMASK) == MB_CANCELTRYCONTINUE ? IDCANCEL : IDOK;
    });

    CAppSettings settings;
    settings.ProgramDir = program;
    settings.LastPath = work;
    settings.ready = true;
    settings.Confirm = false;
    settings.ConfirmUndo = false;
    VectorFileList current;
    VectorFileList preview;
    if (argc > 7 && std::wstring(argv[7]) == L"tree") {
        test::FillTreeLists(test::MakeBig5Tree(500), current, preview);
    } else {
        for (const test::BatchFile& file : test::MakeBatchFiles(500)) {
            current.Append(std::make_unique<CFileItem>(FromWide(file.oldName), 0, 0));
            preview.Append(std::make_unique<CFileItem>(FromWide(file.newName), 0, 0));
        }
    }
    bool refreshLocked = false;
    bool batchRenameRunning = false;
    test::RenameHost host(settings, refreshLocked);
    const RenameContext context{nullptr, settings,      current,           preview,
                                host,    refreshLocked, batchRenameRunning};
    if (mode == L"undo") {
        UndoLastRename(context);
    } else {
        PerformRename(context);
    }
    std::fclose(log);
    return 0;
}
