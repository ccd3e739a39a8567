#include "name_fix.h"

#include "vantoul/vantoul.h"

namespace vantoul_command {
namespace {

constexpr bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
// Trail bytes of the codes that have a character (7F-A0 lead to none).
constexpr bool IsMappedTrail(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

bool IsBig5Text(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x80) continue;
        if (!IsLead(byte) || i + 1 == name.size() ||
            !IsMappedTrail(static_cast<unsigned char>(name[i + 1]))) {
            return false;
        }
        ++i;
    }
    return true;
}

// The name converted from one encoding to UTF-8; false when it cannot be.
bool ToUtf8(std::string_view name, int from, std::string& out) {
    out.resize(vantoul_buffer_room(name.size(), from, VANTOUL_UTF8));
    size_t written = 0;
    if (vantoul_convert_buffer(name.data(), name.size(), from, VANTOUL_UTF8, 0, out.data(),
                               &written, nullptr) != VANTOUL_OK) {
        return false;
    }
    out.resize(written);
    return true;
}

}  // namespace

NameFix FixName(std::string_view name) {
    NameFix fix;
    // Well-formed UTF-8 is the one thing the repair's decoding refuses.
    if (ToUtf8(name, VANTOUL_BIG5_UTF8, fix.name)) {
        fix.kind = fix.name == name ? NameKind::Unchanged : NameKind::Repaired;
        return fix;
    }
    if (IsBig5Text(name) && ToUtf8(name, VANTOUL_BIG5, fix.name)) {
        fix.kind = NameKind::Big5;
        return fix;
    }
    return {NameKind::Unknown, {}};
}

}  // namespace vantoul_command
