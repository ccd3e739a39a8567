// Feeds arbitrary UTF-16 values to the readers of the settings file's text
// forms and checks that what they accept survives a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings_splitter_rule.h"
#include "settings_text_forms.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace norvalex;
    std::u16string text;
    // Pairs of bytes become units, low byte first, so 0x41 0x00 gives u'A'. An odd last byte is
    // dropped.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }

    const std::optional<bool> flag = ParseBool(text);
    const std::optional<std::uint32_t> number = ParseUInt(text);
    // Both readers must accept exactly the non-empty texts no longer than kMaxTypedValueLength.
    const bool usable = !text.empty() && text.size() <= kMaxTypedValueLength;
    Require(flag.has_value() == usable && number.has_value() == usable);
    if (flag) Require(ParseBool(FormatBool(*flag)) == flag);
    if (number) {
        Require(ParseUInt(FormatUInt(*number)) == number);
        // Values above 2147483647 wrap to negative numbers here. Written with FormatInt, each must
        // still read back as the same unsigned value, so 4294967295 goes through -1.
        const auto asInt = static_cast<std::int32_t>(*number);
        Require(ParseUInt(FormatInt(asInt)) == number);
    }
    // Returns a number for any text, and that number must survive FormatInt and a second read.
    const std::int32_t signedValue = ParseSignedDecimal(text);
    Require(ParseSignedDecimal(FormatInt(signedValue)) == signedValue);

    for (std::size_t count : {std::size_t{1}, std::size_t{16}}) {
        // The 0xA5 fill shows whether a refused parse wrote anything, since all or nothing is
        // required.
        std::vector<std::uint8_t> bytes(count, 0xA5);
        const std::size_t decoded = ParseBytes(text, bytes);
        Require(decoded == 0 || decoded == count);
        if (decoded == 0) {
            for (std::uint8_t byte : bytes) Require(byte == 0xA5);
        } else {
            std::vector<std::uint8_t> again(count);
            Require(ParseBytes(FormatBytes(bytes), again) == count && again == bytes);
        }
    }

    const std::vector<std::uint32_t> list = ParseUIntList(text);
    // Each number takes at least one unit, so the list is never longer than the text.
    Require(list.size() <= text.size());
    Require(ParseUIntList(FormatUIntList(list)) == list);

    const std::u16string quoted = QuoteStringValue(text);
    Require(quoted == text || quoted == u"\"" + text + u"\"");

    if (text.size() >= 4) {
        // Each position is built from two units, low unit first: units 0x0005 and 0x0001 give
        // 0x00010005.
        const SplitterPositions read = {static_cast<std::uint32_t>(text[0] | text[1] << 16),
                                        static_cast<std::uint32_t>(text[2] | text[3] << 16)};
        const SplitterPositions clamped = ClampSplitterPositions(read);
        Require(clamped.left >= 10);
        // A second pass over its own result changes nothing.
        Require(ClampSplitterPositions(clamped) == clamped);
    }
    return 0;
}
