/*
 * Parses a subcommand's arguments against a table of option forms into an ordered list of (long
 * name, value) pairs and a list of operands, then answers questions about that list. ParseArgs
 * walks the arguments once and records each option under its long name, whether it was typed short
 * or long. Has, Value and LastOf therefore compare long names only. Repeated options are all kept,
 * and the queries settle them by position, so the last occurrence wins.
 */
#include "command_line.h"

namespace vantoul_command {
namespace {

const OptionForm* FindLong(std::span<const OptionForm> options, std::string_view name) {
    for (const OptionForm& option : options) {
        if (option.longName == name) return &option;
    }
    return nullptr;
}

// The zero test keeps an option that has no short form from matching a "-" followed by a zero
// character.
const OptionForm* FindShort(std::span<const OptionForm> options, char name) {
    for (const OptionForm& option : options) {
        if (option.shortName != 0 && option.shortName == name) return &option;
    }
    return nullptr;
}

}  // namespace

bool ParsedArgs::Has(std::string_view longName) const {
    for (const auto& [name, value] : given) {
        if (name == longName) return true;
    }
    return false;
}

// The whole list is scanned so that the last occurrence wins: "-f big5 -f utf-8" gives "utf-8". A
// flag is stored with an empty value, so Value of a given flag returns an empty string rather than
// nothing.
std::optional<std::string> ParsedArgs::Value(std::string_view longName) const {
    std::optional<std::string> last;
    for (const auto& [name, value] : given) {
        if (name == longName) last = value;
    }
    return last;
}

// The result views the caller's longNames, not the stored strings. For "--bom --no-bom --bom" it
// is "bom".
std::string_view ParsedArgs::LastOf(std::initializer_list<std::string_view> longNames) const {
    std::string_view last;
    for (const auto& [name, value] : given) {
        for (const std::string_view wanted : longNames) {
            if (name == wanted) last = wanted;
        }
    }
    return last;
}

std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    std::span<const OptionForm> options, std::string& error) {
    ParsedArgs parsed;
    bool onlyOperands = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument, "-" alone, or anything not starting with '-' is an operand. After
        // "--", every argument is one.
        if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyOperands = true;
            continue;
        }
        const bool isLong = arg[1] == '-';
        // Only long forms split at '=': for "--from=big5", equals is 6, the name is "from" and the
        // value is "big5". Without '=', equals is npos and the name runs to the end.
        const size_t equals = isLong ? arg.find('=') : std::string::npos;
        const std::string_view name = isLong ? std::string_view(arg).substr(2, equals - 2)
                                             : std::string_view(arg).substr(1, 1);
        const OptionForm* option = isLong ? FindLong(options, name) : FindShort(options, arg[1]);
        if (option == nullptr) {
            // The message quotes only what was typed up to '=' or the first letter, so "-xyz"
            // gives "unknown option -x".
            error = "unknown option " + (isLong ? arg.substr(0, equals) : arg.substr(0, 2));
            return std::nullopt;
        }
        const std::string shown = isLong ? "--" + std::string(option->longName) : arg.substr(0, 2);
        std::string value;
        // Short flags are not clustered: "-cx" and "--bom=1" are both refused.
        if (!option->takesValue) {
            if (equals != std::string::npos || (!isLong && arg.size() > 2)) {
                error = shown + " takes no value";
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (!isLong && arg.size() > 2) {
            value = arg.substr(2);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = shown + " needs a value";
            return std::nullopt;
        }
        // Storing the long name makes -f and --from the same option for every query.
        parsed.given.emplace_back(option->longName, value);
    }
    return parsed;
}

}  // namespace vantoul_command
