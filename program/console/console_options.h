// The command line of the console program: a command, its operands, and
// options. The rule options set the fields of the rule set one each; the
// rules start from the program's defaults, or from a settings file named by
// --settings, and the options given change them from there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rule_set.h"
#include "scan_filter.h"

namespace norvalex::console {

enum class Command { Help, Preview, Rename, Undo, History, Convert };

enum class OnError { RollBack, Skip };

struct Options {
    Command command = Command::Help;
    // The command whose help page was asked for (Help: none, the overview).
    std::optional<Command> helpFor;
    std::vector<std::wstring> operands;

    RuleSet rules;
    ScanFilter filter;
    bool smartSort = true;
    int sortColumn = 0;  // a ListColumns column, as the current-names list stores it
    bool sortAscending = true;

    bool json = false;
    bool yes = false;
    bool skipConflicts = false;
    OnError onError = OnError::RollBack;
    std::wstring from;  // convert: encodings as typed
    std::wstring to;
};

struct ParseResult {
    std::optional<Options> options;
    std::wstring error;  // when options is empty: what was wrong
};

// Relative paths are resolved against the current directory, so parse
// before it changes. `arguments` excludes the program's own name.
ParseResult ParseCommandLine(const std::vector<std::wstring>& arguments);

// The name of a command as typed.
const wchar_t* CommandName(Command command);

}  // namespace norvalex::console
