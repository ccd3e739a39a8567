#include <windows.h>

#include <vector>

#include "char_class.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace norvalex {

bool IsPlatformUpperCase(char16_t unit) { return IsCharUpperW(static_cast<wchar_t>(unit)) != 0; }

bool IsPlatformDecimalDigit(char16_t unit) {
    const wchar_t text = static_cast<wchar_t>(unit);
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, &text, 1, &type) && (type & C1_DIGIT) != 0;
}

namespace {

// Maps units [first, end) through the system's file-system casing (the
// default of LCMapStringEx without linguistic casing), in one call where
// the system maps the whole run unit for unit.
void MapUpperCase(std::vector<char16_t>& table, unsigned first, unsigned end) {
    const int count = static_cast<int>(end - first);
    std::vector<wchar_t> in(static_cast<std::size_t>(count));
    std::vector<wchar_t> out(in.size());
    for (int i = 0; i < count; ++i)
        in[static_cast<std::size_t>(i)] = static_cast<wchar_t>(first + i);
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, in.data(), count, out.data(), count,
                      nullptr, nullptr, 0) == count) {
        for (int i = 0; i < count; ++i)
            table[first + i] = static_cast<char16_t>(out[static_cast<std::size_t>(i)]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        wchar_t upper = 0;
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &in[static_cast<std::size_t>(i)],
                          1, &upper, 1, nullptr, nullptr, 0) == 1) {
            table[first + i] = static_cast<char16_t>(upper);
        }
    }
}

}  // namespace

char16_t FileSystemUpperCase(char16_t unit) {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> built(0x10000);
        for (unsigned i = 0; i < built.size(); ++i) built[i] = static_cast<char16_t>(i);
        MapUpperCase(built, 0x0001, 0xD800);  // surrogates stay as they are
        MapUpperCase(built, 0xE000, 0x10000);
        return built;
    }();
    return table[unit];
}

}  // namespace norvalex
