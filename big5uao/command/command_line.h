// The options and operands of one vantoul command, in the usual forms:
// -f VALUE, -fVALUE, --from VALUE, --from=VALUE, flags -c and --bom, and "--"
// before operands that start with "-" ("-" alone is an operand: standard
// input or output).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantoul_command {

struct OptionForm {
    std::string_view longName;  // without "--"
    char shortName;             // 0 for none
    bool takesValue;
};

class ParsedArgs {
public:
    bool Has(std::string_view longName) const;
    // The value of the option's last occurrence.
    std::optional<std::string> Value(std::string_view longName) const;
    // Of the given flags, the one given last; empty when none was.
    std::string_view LastOf(std::initializer_list<std::string_view> longNames) const;

    std::vector<std::pair<std::string, std::string>> given;  // (long name, value) in order
    std::vector<std::string> operands;
};

// Nothing on a bad command line, with the reason in error.
std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    std::span<const OptionForm> options, std::string& error);

}  // namespace vantoul_command
