// One record of an undo journal: the entry called `from` went to `to`, both
// relative to the journal's folder.
#pragma once

#include <string>

namespace norvalex {

struct JournalMove {
    std::u16string from;
    std::u16string to;
    bool operator==(const JournalMove&) const = default;
};

}  // namespace norvalex
