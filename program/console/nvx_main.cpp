// nvx.exe: Norvalex from the command line. The same rule engine, scan, name
// check, batch rename and undo as Norvalex.exe, with the undo store of the
// Norvalex.exe in the same folder.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "console_commands.h"
#include "console_dialogs.h"
#include "console_io.h"
#include "console_options.h"
#include "program_paths.h"

int wmain(int argc, wchar_t** argv) {
    using namespace norvalex;
    using namespace norvalex::console;
    try {
        const std::vector<std::wstring> arguments(argv + 1, argv + argc);
        // Paths on the command line are relative to where the user is.
        const ParseResult parsed = ParseCommandLine(arguments);
        if (!parsed.options) {
            Err().Write(L"nvx: " + parsed.error +
                        L"\n(\"nvx help\" lists the commands and options)\n");
            return kExitUsage;
        }
        const Options& options = *parsed.options;
        // The undo store is "undo\" in the program's folder, as for Norvalex.exe.
        const std::wstring modulePath = ModulePath();
        const std::wstring programDir = modulePath.substr(0, modulePath.rfind(L'\\') + 1);
        SetCurrentDirectoryW(programDir.c_str());
        InstallStopHandler();
        switch (options.command) {
            case Command::Preview:
                return RunPreview(options);
            case Command::Rename:
                return RunRename(options, programDir);
            case Command::Undo:
                return RunUndo(options, programDir);
            case Command::History:
                return RunHistory();
            case Command::Convert:
                return RunConvert(options);
            case Command::Help:
                return RunHelp(options);
        }
    } catch (const std::exception&) {
        Err().Write(L"nvx: out of memory\n");
    }
    return kExitStopped;
}
