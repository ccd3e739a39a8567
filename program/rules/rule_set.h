// The rename options that decide every preview name, and the numbering state
// that hands out ":num" values. Field names are the keys of the settings file.
#pragma once

#include <cstdint>
#include <string>

namespace norvalex {

// The three mode fields hold the control ids of the option panel's radio
// buttons; those numbers are also what the settings file stores. Any other
// value behaves as NoChange.
struct FilenameModes {
    static constexpr int32_t NoChange = 1013;
    static constexpr int32_t Replace = 1014;
    static constexpr int32_t InsertBefore = 1015;
    static constexpr int32_t InsertAfter = 1016;
};

struct ExtensionModes {
    static constexpr int32_t NoChange = 1023;
    static constexpr int32_t LowerCase = 1024;
    static constexpr int32_t UpperCase = 1025;
    static constexpr int32_t Replace = 1026;
};

struct CaseModes {
    static constexpr int32_t NoChange = 1030;
    static constexpr int32_t Lower = 1031;
    static constexpr int32_t Upper = 1032;
    static constexpr int32_t First = 1033;
};

// Ranges of the numbering options (seven nines below zero, eight above).
struct NumberLimits {
    static constexpr int32_t MinValue = -9999999;
    static constexpr int32_t MaxValue = 99999999;
    static constexpr int32_t MinWidth = 1;
    static constexpr int32_t MaxWidth = 256;
};

struct RuleSet {
    int32_t FilenameMode = FilenameModes::NoChange;
    std::u16string FilenameInput;
    int32_t ExtensionMode = ExtensionModes::NoChange;
    std::u16string ExtensionInput;
    int32_t CaseMode = CaseModes::NoChange;
    bool NumberEnable = false;
    int32_t NumberStart = 1;
    int32_t NumberDiff = 1;
    int32_t NumberWidth = 2;
    bool ReplaceEnable = false;
    bool RXEnable = false;
    bool ReplaceMatchCase = false;
    std::u16string ReplaceFind;
    std::u16string ReplaceReplace;
    bool Big5Fix = true;
    bool Full2Half = true;

    bool operator==(const RuleSet&) const = default;
};

// Reset from the rule set before every rebuild of the preview list; every
// computed preview name takes numberNext and advances it by numberStep.
struct NumberingState {
    int32_t numberNext = 1;
    int32_t numberStep = 1;
    int32_t numberWidth = 2;
};

inline NumberingState StartNumbering(const RuleSet& rules) {
    return {rules.NumberStart, rules.NumberDiff, rules.NumberWidth};
}

}  // namespace norvalex
