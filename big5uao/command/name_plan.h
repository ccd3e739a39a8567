// Which names change and which of them cannot: the plan that a dry run shows
// and --apply carries out.
#pragma once

#include <vector>

#include "name_fix.h"
#include "name_scan.h"

namespace vantoul_command {

enum class Mark {
    None,         // to be renamed
    Exists,       // the new name is already taken in its folder
    SameNewName,  // another entry of the folder would get the same new name
    TooLong,      // the new name is longer than a name may be (255 bytes)
    Unknown,      // neither UTF-8 nor Big5-UAO: left as it is
};

struct PlannedRename {
    NameEntry entry;
    NameFix fix;
    Mark mark = Mark::None;
};

// Every entry whose name would change or that is left alone as Unknown, the
// deepest first (an entry before the folder that holds it, so that its
// folder's path stays valid until the folder itself is renamed), else in
// the scan's order.
std::vector<PlannedRename> PlanRenames(const std::vector<NameEntry>& entries);

}  // namespace vantoul_command
