#include "file_name_check.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Every preview rebuild checks every new name: eight units at a time where
// the processor can. The reserved units pair up in values one bit apart
// ('"' '*', '\' '|', '>' '?', ':' '>', '<' '>'), so that a unit with that
// bit set equals the pair's higher value: seven comparisons cover them all.
bool HasReservedUnit(std::u16string_view name) {
#if defined(__SSE2__)
    if (name.size() >= 8) {
        const auto found = [](const char16_t* at) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const auto equal = [&](int bit, int value) {
                return _mm_cmpeq_epi16(_mm_or_si128(units, _mm_set1_epi16(static_cast<short>(bit))),
                                       _mm_set1_epi16(static_cast<short>(value)));
            };
            __m128i hit = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x1F)),
                                          _mm_setzero_si128());  // U+0000-U+001F
            hit = _mm_or_si128(hit, equal(0x08, 0x2A));
            hit = _mm_or_si128(hit, equal(0x20, 0x7C));
            hit = _mm_or_si128(hit, equal(0x01, 0x3F));
            hit = _mm_or_si128(hit, equal(0x04, 0x3E));
            hit = _mm_or_si128(hit, equal(0x02, 0x3E));
            hit = _mm_or_si128(hit, equal(0x00, 0x2F));
            return _mm_movemask_epi8(hit) != 0;
        };
        // The last eight units may overlap the units before: a unit looked
        // at twice does no harm.
        for (std::size_t at = 0; at + 8 < name.size(); at += 8) {
            if (found(name.data() + at)) return true;
        }
        return found(name.data() + name.size() - 8);
    }
#endif
    return std::any_of(name.begin(), name.end(), IsReservedUnit);
}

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
    // Every device name starts with one of these letters: most names are
    // ruled out by their first unit, before a search for the dot.
    switch (AsciiUpper(name.front())) {
        case u'A':
        case u'C':
        case u'L':
        case u'N':
        case u'P':
            break;
        default:
            return false;
    }
    std::u16string_view base = name.substr(0, name.find(u'.'));
    const std::size_t last = base.find_last_not_of(u' ');
    base = base.substr(0, last == std::u16string_view::npos ? 0 : last + 1);
    // The console's input and output buffers are opened by name like any device.
    static constexpr std::array<std::u16string_view, 6> kDevices = {u"CON", u"PRN",    u"AUX",
                                                                    u"NUL", u"CONIN$", u"CONOUT$"};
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
    return !HasReservedUnit(name) && !IsDeviceName(name);
}

}  // namespace norvalex
