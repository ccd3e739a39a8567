/*
 * Turns the console program's argument list into an Options value. ParseCommandLine reads the
 * command word, then walks the remaining arguments, sorting them into operands, one --settings
 * path, and a list of rules and values looked up by name in the OptionRules table. Each rule
 * records whether it takes a value, which commands accept it, and a lambda that writes one field.
 * After the walk, the settings file is loaded first, then the collected rules are applied in the
 * order typed, and last the operand count is checked and relative paths are made full.
 */
#include "console_options.h"

#include <windows.h>

#include <cwchar>
#include <functional>
#include <limits>

#include "app_settings.h"
#include "item_order.h"
#include "program_paths.h"
#include "wide_path.h"

namespace norvalex::console {
namespace {

// Which commands take an option: bits of Command.
constexpr unsigned Bit(Command command) { return 1u << static_cast<unsigned>(command); }
// Rule, filter and sort options, and --settings, are accepted only by preview and rename. With
// Help as 0, Preview is bit 2 and Rename bit 4, so this mask is 6.
constexpr unsigned kRuleCommands = Bit(Command::Preview) | Bit(Command::Rename);

// A typed word and the integer it stands for. The tables below map option values and command words
// this way.
struct Named {
    const wchar_t* name;
    int value;
};

constexpr Named kFilenameModes[] = {{L"keep", FilenameModes::NoChange},
                                    {L"replace", FilenameModes::Replace},
                                    {L"before", FilenameModes::InsertBefore},
                                    {L"after", FilenameModes::InsertAfter}};
constexpr Named kExtensionModes[] = {{L"keep", ExtensionModes::NoChange},
                                     {L"lower", ExtensionModes::LowerCase},
                                     {L"upper", ExtensionModes::UpperCase},
                                     {L"replace", ExtensionModes::Replace}};
constexpr Named kCaseModes[] = {{L"keep", CaseModes::NoChange},
                                {L"lower", CaseModes::Lower},
                                {L"upper", CaseModes::Upper},
                                {L"first", CaseModes::First}};
constexpr Named kSortColumns[] = {{L"name", ListColumns::Name},
                                  {L"type", ListColumns::Type},
                                  {L"modified", ListColumns::Modified},
                                  {L"taken", ListColumns::Taken}};

// CommandName also reads this table in reverse, so each Command needs exactly one row here.
constexpr Named kCommands[] = {{L"preview", static_cast<int>(Command::Preview)},
                               {L"rename", static_cast<int>(Command::Rename)},
                               {L"undo", static_cast<int>(Command::Undo)},
                               {L"history", static_cast<int>(Command::History)},
                               {L"convert", static_cast<int>(Command::Convert)},
                               {L"help", static_cast<int>(Command::Help)}};

template <std::size_t N>
std::optional<int> Lookup(const Named (&table)[N], const std::wstring& text) {
    for (const Named& row : table) {
        if (text == row.name) {
            return row.value;
        }
    }
    return std::nullopt;
}

template <std::size_t N>
std::wstring Choices(const Named (&table)[N]) {
    std::wstring choices;
    for (const Named& row : table) {
        choices += (choices.empty() ? L"" : L"|") + std::wstring(row.name);
    }
    return choices;
}

// A whole decimal number within [low, high].
std::optional<int> ParseInteger(const std::wstring& text, int low, int high) {
    // Refused up front because wcstoll on an empty string returns 0 with end pointing at the
    // terminator, which the checks below would accept.
    if (text.empty()) {
        return std::nullopt;
    }
    wchar_t* end = nullptr;
    // Cleared first because wcstoll sets errno only on overflow and leaves any earlier value in
    // place otherwise.
    errno = 0;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    // This refuses trailing text ("12px" stops at 'p'), a leading space that wcstoll would skip,
    // and values outside the bounds. The range test is on the 64-bit value, so the cast below
    // keeps every accepted number intact.
    if (errno != 0 || end == nullptr || *end != L'\0' || text[0] == L' ' || value < low ||
        value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::u16string Utf16(const std::wstring& text) { return FromWide(text); }

// What the settings file names, read from a copy: loading a file without
// the UTF-16 mark would move it aside, and the settings object writes its
// file back when it goes.
std::wstring LoadSettingsFile(const std::wstring& path, Options& options) {
    // The file is opened only to read its first two bytes. Sharing reads and writes lets this
    // succeed while another process holds it open.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return L"cannot read the settings file " + path;
    }
    unsigned char mark[2] = {};
    DWORD read = 0;
    // 0xFF 0xFE is the UTF-16LE byte-order mark; a file shorter than two bytes is refused here
    // too.
    const bool unicode =
        ReadFile(file, mark, 2, &read, nullptr) && read == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
    CloseHandle(file);
    if (!unicode) {
        return L"not a settings file of Norvalex (it must be UTF-16LE with a byte-order mark): " +
               path;
    }
    // The buffers are zeroed and one wider than MAX_PATH. GetTempFileNameW with 0 creates an empty
    // file under a fresh name, which CopyFileW then overwrites because FALSE allows replacing it.
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t copy[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"nvx", 0, copy) == 0 ||
        !CopyFileW(path.c_str(), copy, FALSE)) {
        return L"cannot read the settings file " + path;
    }
    {
        CAppSettings settings;
        settings.SetFile(copy);
        settings.Load();
        // Only the rule set, the filter and the ordering are taken over; anything else the file
        // holds is dropped with the object.
        options.rules = settings.rules;
        options.filter = settings.filter;
        // Only --sub-folders lists a tree: a settings file of the window never
        // does, so that a command line means what it meant before the option.
        options.filter.subFolders = false;
        options.smartSort = settings.SmartSort;
        options.sortColumn = StoredSortColumn(settings.ExtSortColumn);
        options.sortAscending = settings.ExtSortAsc;
    }
    DeleteFileW(copy);
    return {};
}

// There is one entry per option name: whether it consumes a value, the mask of commands that
// accept it, and the action that writes it into Options.
struct OptionRule {
    const wchar_t* name;
    bool takesValue;
    unsigned commands;
    // Returns an error message, or nothing when the value was taken.
    std::function<std::wstring(Options&, const std::wstring&)> apply;
};

// For example, BadValue(L"case", L"title", L"one of keep|lower|upper|first") gives: --case:
// "title" is not one of keep|lower|upper|first.
std::wstring BadValue(const wchar_t* option, const std::wstring& value, const std::wstring& what) {
    return L"--" + std::wstring(option) + L": \"" + value + L"\" is not " + what;
}

template <std::size_t N>
OptionRule Choice(const wchar_t* name, const Named (&table)[N], int32_t RuleSet::*field) {
    return {name, true, kRuleCommands, [name, &table, field](Options& o, const std::wstring& v) {
                const std::optional<int> value = Lookup(table, v);
                if (!value) return BadValue(name, v, L"one of " + Choices(table));
                o.rules.*field = *value;
                return std::wstring();
            }};
}

// The value is stored as given, an empty string included. With enablesReplace, as for --find,
// giving a search string also turns replacement on.
OptionRule Text(const wchar_t* name, std::u16string RuleSet::*field, bool enablesReplace = false) {
    return {name, true, kRuleCommands, [field, enablesReplace](Options& o, const std::wstring& v) {
                o.rules.*field = Utf16(v);
                if (enablesReplace) o.rules.ReplaceEnable = true;
                return std::wstring();
            }};
}

// Everything is captured by value, so the name and bounds stay available for both the check and
// the error text.
OptionRule Number(const wchar_t* name, int32_t RuleSet::*field, int low, int high) {
    return {name, true, kRuleCommands, [=](Options& o, const std::wstring& v) {
                const std::optional<int> value = ParseInteger(v, low, high);
                if (!value) {
                    return BadValue(name, v,
                                    L"a whole number from " + std::to_wstring(low) + L" to " +
                                        std::to_wstring(high));
                }
                o.rules.*field = *value;
                return std::wstring();
            }};
}

// Paired options such as --number and --no-number write the same field, so whichever comes later
// on the command line wins. For example, "--no-replace --find x" ends with replacement on.
OptionRule Switch(const wchar_t* name, bool RuleSet::*field, bool value) {
    return {name, false, kRuleCommands, [=](Options& o, const std::wstring&) {
                o.rules.*field = value;
                return std::wstring();
            }};
}

// Scan kinds are paired the same way. --no-hidden passes true to SetExcluded for ATTR_HIDDEN, and
// --hidden passes false.
OptionRule Kind(const wchar_t* name, std::uint16_t kind, bool exclude) {
    return {name, false, kRuleCommands, [=](Options& o, const std::wstring&) {
                o.filter.SetExcluded(kind, exclude);
                return std::wstring();
            }};
}

// This only ever sets its field to true. The commands mask limits where it may appear, so --json
// with rename is refused before the lambda would run.
OptionRule Flag(const wchar_t* name, unsigned commands, bool Options::*field) {
    return {name, false, commands, [=](Options& o, const std::wstring&) {
                o.*field = true;
                return std::wstring();
            }};
}

const std::vector<OptionRule>& OptionRules() {
    // The vector is built once on first use and kept for the program's life, so FindOptionRule can
    // hand out pointers into it that stay valid.
    static const std::vector<OptionRule> rules = {
        Choice(L"name-mode", kFilenameModes, &RuleSet::FilenameMode),
        Text(L"name", &RuleSet::FilenameInput),
        Choice(L"ext-mode", kExtensionModes, &RuleSet::ExtensionMode),
        Text(L"ext", &RuleSet::ExtensionInput),
        Choice(L"case", kCaseModes, &RuleSet::CaseMode),
        Switch(L"number", &RuleSet::NumberEnable, true),
        Switch(L"no-number", &RuleSet::NumberEnable, false),
        Number(L"number-start", &RuleSet::NumberStart, NumberLimits::MinValue,
               NumberLimits::MaxValue),
        Number(L"number-step", &RuleSet::NumberDiff, NumberLimits::MinValue,
               NumberLimits::MaxValue),
        Number(L"number-width", &RuleSet::NumberWidth, NumberLimits::MinWidth,
               NumberLimits::MaxWidth),
        Switch(L"replace", &RuleSet::ReplaceEnable, true),
        Switch(L"no-replace", &RuleSet::ReplaceEnable, false),
        Text(L"find", &RuleSet::ReplaceFind, true),
        Text(L"replace-with", &RuleSet::ReplaceReplace),
        Switch(L"regex", &RuleSet::RXEnable, true),
        Switch(L"no-regex", &RuleSet::RXEnable, false),
        Switch(L"match-case", &RuleSet::ReplaceMatchCase, true),
        Switch(L"no-match-case", &RuleSet::ReplaceMatchCase, false),
        Switch(L"big5-fix", &RuleSet::Big5Fix, true),
        Switch(L"no-big5-fix", &RuleSet::Big5Fix, false),
        Switch(L"full2half", &RuleSet::Full2Half, true),
        Switch(L"no-full2half", &RuleSet::Full2Half, false),
        {L"mask", true, kRuleCommands,
         [](Options& o, const std::wstring& v) {
             o.filter.Mask = Utf16(v);
             return std::wstring();
         }},
        {L"sub-folders", false, kRuleCommands,
         [](Options& o, const std::wstring&) {
             // This is applied after any settings file, so it overrides the false that
             // LoadSettingsFile forces.
             o.filter.subFolders = true;
             return std::wstring();
         }},
        {L"no-sub-folders", false, kRuleCommands,
         [](Options& o, const std::wstring&) {
             o.filter.subFolders = false;
             return std::wstring();
         }},
        Kind(L"no-folders", ATTR_FOLDER, true),
        Kind(L"folders", ATTR_FOLDER, false),
        Kind(L"no-hidden", ATTR_HIDDEN, true),
        Kind(L"hidden", ATTR_HIDDEN, false),
        Kind(L"no-readonly", ATTR_READONLY, true),
        Kind(L"readonly", ATTR_READONLY, false),
        Kind(L"no-system", ATTR_SYSTEM, true),
        Kind(L"system", ATTR_SYSTEM, false),
        {L"sort", true, kRuleCommands,
         [](Options& o, const std::wstring& v) {
             const std::optional<int> column = Lookup(kSortColumns, v);
             if (!column) return BadValue(L"sort", v, L"one of " + Choices(kSortColumns));
             o.sortColumn = *column;
             return std::wstring();
         }},
        {L"descending", false, kRuleCommands,
         [](Options& o, const std::wstring&) {
             // It only turns descending order on. Ascending comes from the default or from what a
             // settings file stored.
             o.sortAscending = false;
             return std::wstring();
         }},
        {L"plain-sort", false, kRuleCommands,
         [](Options& o, const std::wstring&) {
             // Smart ordering can only be switched off here; a settings file may also have stored
             // it off.
             o.smartSort = false;
             return std::wstring();
         }},
        Flag(L"json", Bit(Command::Preview), &Options::json),
        Flag(L"yes", Bit(Command::Rename) | Bit(Command::Undo), &Options::yes),
        Flag(L"skip-conflicts", Bit(Command::Rename), &Options::skipConflicts),
        {L"on-error", true, Bit(Command::Rename),
         [](Options& o, const std::wstring& v) {
             // Only these two exact words are accepted; anything else, an empty value included, is
             // an error.
             if (v == L"rollback") {
                 o.onError = OnError::RollBack;
             } else if (v == L"skip") {
                 o.onError = OnError::Skip;
             } else {
                 return BadValue(L"on-error", v, L"rollback or skip");
             }
             return std::wstring();
         }},
        {L"from", true, Bit(Command::Convert),
         [](Options& o, const std::wstring& v) {
             // The encoding names are stored as typed, and ParseCommandLine later requires both to
             // be non-empty.
             o.from = v;
             return std::wstring();
         }},
        {L"to", true, Bit(Command::Convert),
         [](Options& o, const std::wstring& v) {
             o.to = v;
             return std::wstring();
         }},
    };
    return rules;
}

// A linear search by exact name, where the name has no leading dashes and no "=value" part.
const OptionRule* FindOptionRule(const std::wstring& name) {
    for (const OptionRule& option : OptionRules()) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// A lone "-" is not an option, so it reaches the operands as standard input or output.
bool IsOption(const std::wstring& argument) { return argument.size() > 1 && argument[0] == L'-'; }

// "--name=value" or "--name value": the name and, when given with "=", the value.
std::pair<std::wstring, std::optional<std::wstring>> SplitOption(const std::wstring& argument) {
    // rfind from position 1 looks only at the first two characters. "--sort=name" finds index 1
    // and keeps "sort=name", while "-h" finds index 0 and keeps "h".
    const std::wstring body = argument.substr(argument.rfind(L'-', 1) + 1);
    // Splits at the first '=', so "--find=a=b" gives the name "find" and the value "a=b". The
    // value after '=' may be empty.
    const std::size_t equals = body.find(L'=');
    if (equals == std::wstring::npos) {
        return {body, std::nullopt};
    }
    return {body.substr(0, equals), body.substr(equals + 1)};
}

ParseResult Failure(std::wstring error) { return {std::nullopt, std::move(error)}; }

}  // namespace

// A reverse lookup in kCommands. Each Command enumerator has a row, so the empty string is
// returned only for a value outside the enum.
const wchar_t* CommandName(Command command) {
    for (const Named& row : kCommands) {
        if (row.value == static_cast<int>(command)) {
            return row.name;
        }
    }
    return L"";
}

ParseResult ParseCommandLine(const std::vector<std::wstring>& arguments) {
    Options options;
    // No arguments at all yields Help with no topic, the default in Options.
    if (arguments.empty()) {
        return {options, {}};
    }
    const std::wstring& first = arguments[0];
    // Help words are checked before the command word, so "--help" alone gives the overview page.
    if (first == L"--help" || first == L"-h" || first == L"/?") {
        return {options, {}};
    }
    const std::optional<int> command = Lookup(kCommands, first);
    if (!command) {
        return Failure(L"unknown command \"" + first +
                       L"\" (one of preview, rename, undo, history, convert, help)");
    }
    options.command = static_cast<Command>(*command);
    if (options.command == Command::Help) {
        if (arguments.size() > 1) {
            // help accepts at most one more word, and that word must be a command; "help help" is
            // allowed.
            const std::optional<int> topic = Lookup(kCommands, arguments[1]);
            if (!topic || arguments.size() > 2) {
                return Failure(L"help takes one command name");
            }
            options.helpFor = static_cast<Command>(*topic);
        }
        return {options, {}};
    }
    // The settings file first, whatever its place: the other options change
    // what it sets.
    std::vector<std::pair<const OptionRule*, std::wstring>> given;
    std::optional<std::wstring> settingsFile;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        // A help word anywhere after the command turns the run into help for that command. The
        // arguments after it are not looked at.
        if (argument == L"--help" || argument == L"-h" || argument == L"/?") {
            options.helpFor = options.command;
            options.command = Command::Help;
            return {options, {}};
        }
        if (argument == L"--") {
            // Everything after "--" is an operand, even when it begins with a dash.
            for (++i; i < arguments.size(); ++i) options.operands.push_back(arguments[i]);
            break;
        }
        if (!IsOption(argument)) {
            options.operands.push_back(argument);
            continue;
        }
        auto [name, inlineValue] = SplitOption(argument);
        const bool isSettings = name == L"settings";
        // --settings has no OptionRule. It is handled apart from the table, takes a value, and is
        // allowed wherever rule options are.
        const OptionRule* option = isSettings ? nullptr : FindOptionRule(name);
        if (!isSettings && option == nullptr) {
            return Failure(L"unknown option " + argument);
        }
        const unsigned allowed = isSettings ? kRuleCommands : option->commands;
        // This check comes before the value is read, so "--json x" under rename fails for the
        // option rather than for its value.
        if ((allowed & Bit(options.command)) == 0) {
            return Failure(L"--" + name + L" is not an option of " + CommandName(options.command));
        }
        const bool takesValue = isSettings || option->takesValue;
        std::wstring value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // Without '=', the next argument is taken as the value whatever it looks like, so
                // "--name --x" sets the name to "--x".
                value = arguments[++i];
            } else {
                return Failure(L"--" + name + L" needs a value");
            }
        } else if (inlineValue) {
            return Failure(L"--" + name + L" takes no value");
        }
        if (isSettings) {
            // If --settings is given more than once, the last one wins. The path is made full now,
            // while the current directory is still the caller's.
            settingsFile = FullPath(value);
        } else {
            given.emplace_back(option, value);
        }
    }
    if (settingsFile) {
        // The file is loaded before any option is applied, so options typed on the command line
        // override what the file sets.
        if (std::wstring error = LoadSettingsFile(*settingsFile, options); !error.empty()) {
            return Failure(error);
        }
    }
    for (const auto& [option, value] : given) {
        // Options are applied in the order typed; the first value that fails stops the parse, and
        // its message is returned.
        if (std::wstring error = option->apply(options, value); !error.empty()) {
            return Failure(error);
        }
    }
    // Undo and History keep 0 here. Preview and Rename take one folder, and Convert takes an input
    // and an output.
    std::size_t wanted = 0;
    switch (options.command) {
        case Command::Preview:
        case Command::Rename:
            wanted = 1;
            break;
        case Command::Convert:
            wanted = 2;
            if (options.from.empty() || options.to.empty()) {
                return Failure(L"convert needs --from and --to");
            }
            break;
        default:
            break;
    }
    if (options.operands.size() != wanted) {
        // For example, "rename a b" fails with "rename takes 1 operand, not 2".
        return Failure(std::wstring(CommandName(options.command)) + L" takes " +
                       std::to_wstring(wanted) + (wanted == 1 ? L" operand" : L" operands") +
                       L", not " + std::to_wstring(options.operands.size()));
    }
    // Paths are resolved before the program makes its own folder current;
    // "-" (standard input or output) stays.
    for (std::wstring& operand : options.operands) {
        // Paths are made full here; "-" alone is kept as typed.
        if (operand != L"-") {
            operand = FullPath(operand);
        }
    }
    return {options, {}};
}

}  // namespace norvalex::console
