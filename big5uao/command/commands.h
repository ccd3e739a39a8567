// The vantoul command's subcommands; each takes the arguments after its name
// and returns the exit code (exit_codes.h).
#pragma once

#include <string>
#include <vector>

namespace vantoul_command {

int RunConvert(const std::vector<std::string>& args);
int RunNames(const std::vector<std::string>& args);

// Messages for the user: "vantoul: " and the text on standard error.
void Complain(const std::string& text);
// The help of the whole command, or of one subcommand ("convert", "names").
void PrintHelp(const std::string& topic);
void PrintVersion();

}  // namespace vantoul_command
