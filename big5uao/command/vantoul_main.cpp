// vantoul: Big5-UAO conversions and file-name repair on Linux, over
// libvantoul.
#include <string>
#include <vector>

#include "commands.h"
#include "exit_codes.h"

int main(int argc, char** argv) {
    using namespace vantoul_command;
    // argv[0] names the program and is skipped; when argc is 0 the range is empty and help is
    // printed with the usage exit code.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        PrintHelp("");
        return kExitUsage;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "convert") return RunConvert(rest);
    if (command == "names") return RunNames(rest);
    // "help convert" passes its topic on to PrintHelp; a bare help prints the same text as no
    // command at all, but exits with kExitDone.
    if (command == "-h" || command == "--help" || command == "help") {
        PrintHelp(rest.empty() ? "" : rest[0]);
        return kExitDone;
    }
    if (command == "-V" || command == "--version") {
        PrintVersion();
        return kExitDone;
    }
    Complain("unknown command " + command + " (vantoul --help)");
    return kExitUsage;
}
