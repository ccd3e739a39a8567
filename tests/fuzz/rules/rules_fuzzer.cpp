// Fuzzes the regular-expression replace and the whole preview computation with
// arbitrary names and rule texts. Besides the sanitizers it checks that a
// failed replace leaves the subject alone, that machine-code and interpreted
// matching agree, and that a rule set prepared once for many entries gives
// what computing each entry on its own gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "find_replace.h"
#include "preview_name.h"
#include "regex_replace.h"

namespace {

using namespace norvalex;

// Mostly units that mean something to the rules (tokens, dots, pattern and
// replacement syntax, normalised characters, surrogates), sometimes any unit.
std::u16string TakeText(FuzzedDataProvider& data) {
    // 45 units, indexed directly by picks 0 to 44. 0xD83D and 0xDE00 can land next to each other
    // and form a surrogate pair, or stand alone.
    static constexpr char16_t kAlphabet[] = {
        u'a',   u'A',   u'b',   u'x',   u'.',   u':',   u'n',   u'm',   u'e',
        u't',   u'i',   u'l',   u'u',   u'0',   u'9',   u'$',   u'&',   u'\\',
        u'(',   u')',   u'*',   u'+',   u'?',   u'|',   u'[',   u']',   u'{',
        u'}',   u'^',   u' ',   u'-',   0x00E9, 0x00C9, 0xFF21, 0xFF0E, 0x3000,
        0x301C, 0xE024, 0xF6F8, 0x4E2D, 0xD83D, 0xDE00, 0x0000, 0x0139, 0x03A9};
    // Up to 24 picks. The loop also stops when the data runs out, so a text may come out shorter.
    const size_t length = data.ConsumeIntegralInRange<size_t>(0, 24);
    std::u16string text;
    for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
        const uint8_t pick = data.ConsumeIntegral<uint8_t>();
        // Picks 0 to 44 take an alphabet unit, 250 to 255 take a token, and the rest take a raw
        // unit consumed from further bytes.
        if (pick < sizeof(kAlphabet) / sizeof(kAlphabet[0])) {
            text.push_back(kAlphabet[pick]);
        } else if (pick >= 250) {
            static constexpr std::u16string_view kTokens[] = {u":name", u":title", u":ext",
                                                              u":num"};
            // (pick - 250) % 4 wraps the six picks onto four tokens: 250 and 254 give :name, while
            // 251 and 255 give :title.
            text.append(kTokens[(pick - 250) % 4]);
        } else {
            text.push_back(data.ConsumeIntegral<char16_t>());
        }
    }
    return text;
}

// Runs the same replace through the interpreted RegexReplace and through a compiled RegexReplacer.
// Each must leave the subject as it was when it fails, and both must agree on the result code and
// the text.
void FuzzRegexReplace(FuzzedDataProvider& data) {
    const std::u16string subject = TakeText(data);
    const std::u16string pattern = TakeText(data);
    const std::u16string replacement = TakeText(data);
    const bool caseless = data.ConsumeBool();

    std::u16string interpreted = subject;
    const int result = RegexReplace(interpreted, pattern, replacement, caseless);
    if (result != kRegexOk && interpreted != subject) std::abort();

    RegexReplacer machine;
    machine.SetPattern(pattern, caseless, true);
    machine.SetReplacement(replacement);
    std::u16string compiled = subject;
    const int compiledResult = machine.Replace(compiled);
    if (compiledResult != kRegexOk && compiled != subject) std::abort();
    // One limit for both paths: even a search that gives up does so on both.
    if (result != compiledResult || interpreted != compiled) std::abort();
}

// Mode fields take one of six consecutive values above fixed bases. NumberStart and NumberDiff
// take any 32-bit value, so numbering can wrap.
RuleSet TakeRules(FuzzedDataProvider& data) {
    RuleSet rules;
    rules.FilenameMode = 1012 + data.ConsumeIntegralInRange<int32_t>(0, 5);
    rules.FilenameInput = TakeText(data);
    rules.ExtensionMode = 1022 + data.ConsumeIntegralInRange<int32_t>(0, 5);
    rules.ExtensionInput = TakeText(data);
    rules.CaseMode = 1029 + data.ConsumeIntegralInRange<int32_t>(0, 5);
    rules.NumberEnable = data.ConsumeBool();
    rules.NumberStart = data.ConsumeIntegral<int32_t>();
    rules.NumberDiff = data.ConsumeIntegral<int32_t>();
    // Widths range from -2 to 300, so negative and zero widths are tried too.
    rules.NumberWidth = data.ConsumeIntegralInRange<int32_t>(-2, 300);
    rules.ReplaceEnable = data.ConsumeBool();
    rules.RXEnable = data.ConsumeBool();
    rules.ReplaceMatchCase = data.ConsumeBool();
    rules.ReplaceFind = TakeText(data);
    rules.ReplaceReplace = TakeText(data);
    rules.Big5Fix = data.ConsumeBool();
    rules.Full2Half = data.ConsumeBool();
    return rules;
}

// Computes three entries twice: once through a PreviewRules built once, and once with
// ComputePreviewName per entry. Each path keeps its own numbering state, and the names must be
// equal.
void FuzzPreview(FuzzedDataProvider& data) {
    const RuleSet rules = TakeRules(data);
    PreviewRules prepared(rules);
    NumberingState preparedNumbering = StartNumbering(rules);
    NumberingState aloneNumbering = StartNumbering(rules);
    for (int entry = 0; entry < 3; ++entry) {
        const std::u16string name = TakeText(data);
        const bool isFolder = data.ConsumeBool();
        const int32_t before = aloneNumbering.numberNext;
        const std::u16string alone = ComputePreviewName(name, isFolder, rules, aloneNumbering);
        // numberNext must advance by NumberDiff with 32-bit wrap: from 2147483647 with a diff of 1
        // it becomes -2147483648.
        if (aloneNumbering.numberNext !=
            static_cast<int32_t>(static_cast<uint32_t>(before) +
                                 static_cast<uint32_t>(rules.NumberDiff))) {
            std::abort();
        }
        if (prepared.Compute(name, isFolder, preparedNumbering) != alone) std::abort();
    }
}

// Removing every caseless match must shrink the text by exactly count times the find length. For
// example, "aXa" with find "x" gives count 1 and length 2. With no match, the text stays as it
// was.
void FuzzReplaceNoCase(FuzzedDataProvider& data) {
    const std::u16string subject = TakeText(data);
    const std::u16string find = TakeText(data);
    std::u16string replaced = subject;
    const size_t count = ReplaceNoCase(replaced, find, u"");
    if (count == 0 && replaced != subject) std::abort();
    if (replaced.size() != subject.size() - count * find.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The first consumed value picks one of the three checks, and 2 runs ReplaceNoCase.
    switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            FuzzRegexReplace(data);
            break;
        case 1:
            FuzzPreview(data);
            break;
        default:
            FuzzReplaceNoCase(data);
            break;
    }
    return 0;
}
