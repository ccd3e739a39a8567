#include "file_name_check.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"

namespace norvalex {
namespace {

// Control characters and \ / : * ? " < > |, by unit below U+0080.
constexpr std::array<bool, 0x80> kReserved = [] {
    std::array<bool, 0x80> reserved{};
    for (char16_t unit = 0; unit < 0x20; ++unit) reserved[unit] = true;
    for (char16_t unit : std::u16string_view(u"\\/:*?\"<>|")) reserved[unit] = true;
    return reserved;
}();

bool IsReservedUnit(char16_t unit) { return unit < 0x80 && kReserved[unit]; }

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view upper) {
    return text.size() == upper.size() &&
           std::equal(text.begin(), text.end(), upper.begin(),
                      [](char16_t a, char16_t b) { return AsciiUpper(a) == b; });
}

bool IsPortDigit(char16_t unit) {
    // The system also reads the superscripts one, two and three as port numbers.
    return (unit >= u'1' && unit <= u'9') || unit == u'\u00B9' || unit == u'\u00B2' ||
           unit == u'\u00B3';
}

// The part before the first dot names a device when it is one of the device
// names; the system ignores spaces after it ("NUL .txt" is NUL too).
bool IsDeviceName(std::u16string_view name) {
    std::u16string_view base = name.substr(0, name.find(u'.'));
    const std::size_t last = base.find_last_not_of(u' ');
    base = base.substr(0, last == std::u16string_view::npos ? 0 : last + 1);
    static constexpr std::array<std::u16string_view, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
    if (std::any_of(kDevices.begin(), kDevices.end(), [&](std::u16string_view device) {
            return EqualsIgnoringAsciiCase(base, device);
        })) {
        return true;
    }
    return base.size() == 4 && IsPortDigit(base[3]) &&
           (EqualsIgnoringAsciiCase(base.substr(0, 3), u"COM") ||
            EqualsIgnoringAsciiCase(base.substr(0, 3), u"LPT"));
}

}  // namespace

bool IsValidFileName(std::u16string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength || name.back() == u'.' ||
        name.back() == u' ') {
        return false;  // "." and ".." end with a dot
    }
    return std::none_of(name.begin(), name.end(), IsReservedUnit) && !IsDeviceName(name);
}

}  // namespace norvalex
