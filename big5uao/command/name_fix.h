// What a file name becomes: a name made of Big5-UAO bytes is decoded to
// UTF-8, and a UTF-8 name that was decoded from Big5-UAO with the plain Big5
// code page is repaired, as Norvalex's "Correct big5-extension characters"
// repairs names.
#pragma once

#include <string>
#include <string_view>

namespace vantoul_command {

enum class NameKind {
    Unchanged,  // UTF-8 that the repair leaves as it is
    Big5,       // Big5-UAO bytes, now decoded
    Repaired,   // UTF-8 with characters the repair changes
    Unknown,    // neither UTF-8 nor Big5-UAO: left as it is
};

struct NameFix {
    NameKind kind = NameKind::Unchanged;
    std::string name;  // the new name (for Big5 and Repaired)
};

// A name is taken for Big5-UAO only when it is not UTF-8 and every byte
// 80-FF in it is the lead or the trail of a two-byte code that has a
// character: text in another code page rarely passes that.
NameFix FixName(std::string_view name);

}  // namespace vantoul_command
