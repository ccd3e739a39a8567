// The help and version texts of the vantoul command (the manual page,
// vantoul.1, says the same at more length).
#include <cstdio>
#include <string>

#include "commands.h"
#include "vantoul/vantoul.h"

namespace vantoul_command {
namespace {

// Shown for any help topic other than "convert" or "names". Its exit-status paragraph restates
// kExitDone through kExitStopped (0 to 3), so a change to exit_codes.h needs the same change here.
constexpr char kOverview[] =
    "Usage: vantoul COMMAND [OPTION]... [ARGUMENT]...\n"
    "Converts text between Big5-UAO and Unicode, and repairs file names that are\n"
    "Big5-UAO bytes or were decoded from Big5-UAO with the plain Big5 code page.\n"
    "\n"
    "Commands:\n"
    "  convert -f FROM -t TO [-c] [--bom|--no-bom] [-o OUT] [IN]\n"
    "                  convert a whole text (standard input and output by default)\n"
    "  names [-r] [--apply] DIR\n"
    "                  list (and with --apply, make) the renames of the names in DIR\n"
    "  names --undo    take the last --apply back\n"
    "\n"
    "  -h, --help      this help (vantoul COMMAND --help: the command's)\n"
    "  -V, --version   the versions of the command and of libvantoul\n"
    "\n"
    "Exit status: 0 done; 1 done, but something was left out or skipped;\n"
    "2 a bad command line; 3 nothing done (unreadable or unconvertible input, a\n"
    "file that cannot be written, no journal to undo).\n"
    "See vantoul(1).\n";

// The options and rules stated here are the ones RunConvert and ConversionOf enforce: kOptions,
// one side big5-uao unless --repair, and --bom only for UTF-8 or UTF-16LE output. Edit them
// together.
constexpr char kConvert[] =
    "Usage: vantoul convert -f FROM -t TO [-c] [--bom|--no-bom] [--repair] [-o OUT] [IN]\n"
    "Converts the whole of IN (a file, or standard input when IN is - or missing)\n"
    "into OUT (standard output when OUT is - or missing) by the rules of Vantoul's\n"
    "whole-file conversion. A file OUT is replaced only when the whole text has\n"
    "converted: the new text is written beside it and then renamed over it.\n"
    "\n"
    "  -f, --from=ENC    big5-uao, utf-8 or utf-16le; auto: Big5-UAO unless a\n"
    "                    byte-order mark says UTF-8 or UTF-16LE\n"
    "  -t, --to=ENC      big5-uao, utf-8 or utf-16le\n"
    "                    (one side is big5-uao, except with --repair)\n"
    "  --repair          FROM (utf-8 or utf-16le) is text that was decoded from\n"
    "                    Big5-UAO with the plain Big5 code page: repair it into TO\n"
    "                    (utf-8 or utf-16le)\n"
    "  -c, --discard     leave out what cannot be converted (ill-formed input, a\n"
    "                    character without a Big5 code, a Big5 code without a\n"
    "                    character) instead of failing; exit status 1 then\n"
    "  --bom, --no-bom   start UTF-8 or UTF-16LE output with a byte-order mark, or\n"
    "                    not (the default)\n"
    "  -o, --output=OUT  the output file\n"
    "\n"
    "A byte-order mark at the start of IN is skipped; one that contradicts -f stops\n"
    "the conversion. Big5-UAO input never fails: a two-byte code without a character\n"
    "becomes U+FFFD. Inputs of 4 GiB or more are refused.\n";

// In the C++ source, "\\xHH" prints as the literal text \xHH, the form in which listed names show
// bytes that are not UTF-8.
constexpr char kNames[] =
    "Usage: vantoul names [-r] [--apply] [--journal FILE] DIR\n"
    "       vantoul names --undo [--journal FILE]\n"
    "Lists the entries of DIR whose names are Big5-UAO bytes (decoded to UTF-8), or\n"
    "UTF-8 that was decoded from Big5-UAO with the plain Big5 code page (repaired\n"
    "as Norvalex repairs names), as OLD \xE2\x86\x92 NEW. Bytes that are not UTF-8 show as \\xHH.\n"
    "Nothing changes without --apply.\n"
    "\n"
    "  -r, --recursive  the folders below DIR too (links are not followed)\n"
    "  --apply          rename: never over an existing name (a new name that is\n"
    "                   taken, or that two names would get, is marked and skipped),\n"
    "                   each entry only if it is still the one listed; the renames\n"
    "                   are written to the journal before the first one\n"
    "  --undo           take the renames of the last --apply back\n"
    "  --journal=FILE   the journal (default $XDG_STATE_HOME/vantoul/names.journal,\n"
    "                   or ~/.local/state/vantoul/names.journal)\n";

}  // namespace

// Every message goes to standard error with the "vantoul: " prefix and a newline. This keeps it
// apart from converted text that convert writes to standard output.
void Complain(const std::string& text) { std::fprintf(stderr, "vantoul: %s\n", text.c_str()); }

void PrintHelp(const std::string& topic) {
    // Any other topic, including an empty one, gets the overview. fputs adds no newline, so each
    // text ends with its own.
    std::fputs(topic == "convert" ? kConvert : topic == "names" ? kNames : kOverview, stdout);
}

void PrintVersion() {
    // The command's version is fixed when it is built, while vantoul_version() reports the library
    // loaded at run time. The two can differ when the loaded library is not the one the command
    // was built against.
    std::printf("vantoul %s (libvantoul %s)\n", VANTOUL_VERSION_STRING, vantoul_version());
}

}  // namespace vantoul_command
