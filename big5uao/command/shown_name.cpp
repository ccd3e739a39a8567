#include "shown_name.h"

namespace vantoul_command {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[i], 0 when there is
// none (the ranges of the Unicode standard's table of well-formed sequences).
size_t CharacterLength(std::string_view text, size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto at = [&](size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return IsContinuation(at(1)) ? 2 : 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        return at(1) >= low && at(1) <= high && IsContinuation(at(2)) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        return at(1) >= low && at(1) <= high && IsContinuation(at(2)) && IsContinuation(at(3)) ? 4
                                                                                               : 0;
    }
    return 0;
}

}  // namespace

std::string ShownName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const size_t length = CharacterLength(name, i);
        // C1 controls (C2 80 - C2 9F) may steer a terminal as much as C0 ones.
        const bool c1 =
            byte == 0xC2 && length == 2 && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (length == 0 || byte < 0x20 || byte == 0x7F || byte == '\\' || c1) {
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            ++i;
        } else {
            shown += name.substr(i, length);
            i += length;
        }
    }
    return shown;
}

}  // namespace vantoul_command
