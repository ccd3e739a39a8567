// The help pages of the console program: one overview, one page per command.
#include "console_commands.h"
#include "console_dialogs.h"
#include "console_io.h"

namespace norvalex::console {
namespace {

// This page is printed by "nvx help" with no command (followed by the rules) and alone by "nvx
// help help". The exit codes it lists are the values of kExitDone, kExitPartly, kExitUsage and
// kExitStopped in order 0 to 3.
constexpr wchar_t kOverview[] =
    L"nvx - Norvalex from the command line: the same rules, the same batch rename and the\n"
    L"same undo store as Norvalex.exe beside it (Edit > Undo undoes a batch made here, and\n"
    L"\"nvx undo\" one made there).\n"
    L"\n"
    L"  nvx preview FOLDER [rules] [--json]\n"
    L"  nvx rename FOLDER [rules] [--yes] [--skip-conflicts] [--on-error rollback|skip]\n"
    L"  nvx undo [--yes]\n"
    L"  nvx history\n"
    L"  nvx convert IN OUT --from ENCODING --to ENCODING\n"
    L"  nvx help [COMMAND]      (or COMMAND --help)\n"
    L"\n"
    L"Exit codes: 0 done; 1 partly done (some file was left as it was, or did not get its\n"
    L"old name back); 2 usage (a bad command line); 3 stopped before anything was renamed\n"
    L"(a missing folder, conflicts, a refused or missing answer, no journal to undo, a\n"
    L"journal that cannot be written), or rolled back so that every file has its old name.\n";

// The options of preview and rename, appended to their pages and to the general page. The ranges
// and defaults here are plain text, and nothing in this file checks them against the option
// parser, so any change there must be copied here by hand.
constexpr wchar_t kRules[] =
    L"Rules (defaults are the program's defaults; --settings FILE starts from the rules,\n"
    L"filters and sort order of a Norvalex.ini, and the other options change them):\n"
    L"  --name-mode keep|replace|before|after   filenames: no change, replace, insert\n"
    L"                                          before, insert after\n"
    L"  --name TEXT                 the filename pattern (tokens :name :title :ext :num)\n"
    L"  --ext-mode keep|lower|upper|replace     the extension\n"
    L"  --ext TEXT                  the new extension (with --ext-mode replace)\n"
    L"  --case keep|lower|upper|first           letter case of the name\n"
    L"  --number, --no-number       append (or prepend, with --name-mode before) numbers\n"
    L"  --number-start N            -9999999 ... 99999999 (default 1)\n"
    L"  --number-step N             -9999999 ... 99999999 (default 1)\n"
    L"  --number-width N            1 ... 256 (default 2)\n"
    L"  --find TEXT                 find text (turns find and replace on)\n"
    L"  --replace-with TEXT         its replacement ($1 ... $9 and $& with --regex)\n"
    L"  --replace, --no-replace     find and replace on or off\n"
    L"  --regex, --no-regex         the find text is a regular expression\n"
    L"  --match-case, --no-match-case\n"
    L"  --big5-fix, --no-big5-fix   correct Big5-extension characters (default on)\n"
    L"  --full2half, --no-full2half map full-width characters to ASCII (default on)\n"
    L"  --mask PATTERN              wildcard mask of the listed entries (default *.*)\n"
    L"  --sub-folders               the entries of every sub-folder too, as Include\n"
    L"                              Sub-folders lists them; names are then shown as paths\n"
    L"                              from FOLDER (\"2019\\a.jpg\")\n"
    L"  --no-sub-folders            FOLDER's own entries only (the default; a settings\n"
    L"                              file never turns sub-folders on)\n"
    L"  --no-folders, --no-hidden, --no-readonly, --no-system   leave such entries out\n"
    L"  --folders, --hidden, --readonly, --system               list them again\n"
    L"  --sort name|type|modified|taken, --descending, --plain-sort   the list's order\n"
    L"                              (taken: the capture time each file records, as for\n"
    L"                              :taken; a file without one takes its modified time)\n"
    L"  --settings FILE             a Norvalex.ini (read only, never changed)\n"
    L"An option may also be written --option=VALUE.\n";

// Describes what the preview command prints. The mark names and the JSON field names are text only
// and must match that command's output word for word.
constexpr wchar_t kPreview[] =
    L"nvx preview FOLDER [rules] [--json]\n"
    L"\n"
    L"Prints every entry of FOLDER (and of its sub-folders, with --sub-folders) in the\n"
    L"list's order as Norvalex shows it: its current name, its new name and its mark,\n"
    L"separated by tabs. Marks: invalid-name (the system refuses the name), same-new-name\n"
    L"(another entry of its folder gets it too), existing-name (an entry of its folder that\n"
    L"keeps its name has it), regex-gave-up (the regular expression took too long; the\n"
    L"name is left); empty when the name can be carried out.\n"
    L"--json prints one JSON object per line instead, in UTF-8:\n"
    L"  {\"current\":\"a.txt\",\"new\":\"b.txt\",\"mark\":\"none\",\"folder\":false}\n"
    L"Nothing is changed.\n";

// The --on-error behaviour described here is carried out by ConsoleDialogs::Show: skip answers
// IDCONTINUE and rollback answers IDCANCEL. Exit codes 1 and 3 come from ConsoleDialogs::ExitCode.
constexpr wchar_t kRename[] =
    L"nvx rename FOLDER [rules] [--yes] [--skip-conflicts] [--on-error rollback|skip]\n"
    L"\n"
    L"Renames every entry of FOLDER to the name \"nvx preview\" shows, as the Rename button\n"
    L"does: in two stages through a temporary subfolder, never over an existing file, with\n"
    L"an undo journal in the store of Norvalex.exe beside nvx.exe.\n"
    L"  --yes             do not ask. Without it the preview is shown and the question asked\n"
    L"                    once on a terminal; when standard input is not a terminal nothing\n"
    L"                    is renamed (exit code 3).\n"
    L"  --skip-conflicts  rename the other entries when some are marked; without it a mark\n"
    L"                    stops the run before anything moves (exit code 3).\n"
    L"  --on-error rollback  (default) a move that fails stops the batch and every file\n"
    L"                    moved so far gets its old name back, as Cancel does in Norvalex.\n"
    L"  --on-error skip   a move that fails leaves that file as it is (exit code 1).\n"
    L"Ctrl+C during the batch rolls it back in the same way. A progress line is shown on a\n"
    L"terminal for batches that take more than a second.\n";

// Printed without the rules, since undo takes only --yes. The refusals described here yield
// kExitStopped, the value 3.
constexpr wchar_t kUndo[] =
    L"nvx undo [--yes]\n"
    L"\n"
    L"Undoes the newest batch of the store (made by nvx or by Norvalex.exe), as Edit > Undo\n"
    L"does, also one that was interrupted. Asks first on a terminal unless --yes; refuses\n"
    L"(exit code 3) without --yes when standard input is not a terminal, and when the store\n"
    L"holds no batch.\n";

// Describes the history listing. The state words and the column order must match that command's
// output.
constexpr wchar_t kHistory[] =
    L"nvx history\n"
    L"\n"
    L"Lists the batches of the undo store, newest first, one per line, separated by tabs:\n"
    L"level (01 is the one \"nvx undo\" undoes), folder, number of files, date of the\n"
    L"journal (local time) and its state (finished, interrupted or corrupt).\n";

// Matches RunConvert: one side must be big5-uao, "-" stands for a standard stream, and OUT is
// replaced only after a successful conversion; every failure there returns kExitStopped.
constexpr wchar_t kConvert[] =
    L"nvx convert IN OUT --from ENCODING --to ENCODING\n"
    L"\n"
    L"Converts the whole file IN into OUT with Vantoul.dll, between Big5-UAO and Unicode.\n"
    L"ENCODING is big5-uao, utf-8, utf-16le or utf-16be; one side must be big5-uao. A\n"
    L"byte-order mark of IN is accepted when it matches --from; OUT gets none. \"-\" as IN\n"
    L"reads standard input, as OUT writes standard output. OUT is replaced only when the\n"
    L"whole conversion succeeded (exit code 3 otherwise).\n";

}  // namespace

// With no command, the overview is followed by the rules. The preview and rename pages also get
// the rules after a blank line, so "nvx help rename" prints kRename, an empty line, then kRules.
// The other pages stand alone.
int RunHelp(const Options& options) {
    if (!options.helpFor) {
        Out().Write(std::wstring(kOverview) + L"\n" + kRules);
        return kExitDone;
    }
    switch (*options.helpFor) {
        case Command::Preview:
            Out().Write(std::wstring(kPreview) + L"\n" + kRules);
            break;
        case Command::Rename:
            Out().Write(std::wstring(kRename) + L"\n" + kRules);
            break;
        case Command::Undo:
            Out().Write(kUndo);
            break;
        case Command::History:
            Out().Write(kHistory);
            break;
        case Command::Convert:
            Out().Write(kConvert);
            break;
        // "nvx help help" shows the overview without the rules, unlike "nvx help" with no command.
        case Command::Help:
            Out().Write(kOverview);
            break;
    }
    // Every page returns kExitDone, and the result of writing to standard output does not change
    // it.
    return kExitDone;
}

}  // namespace norvalex::console
