/*
 * Turns scanned entries into a rename plan. A first pass runs FixName on each entry, records every
 * existing (folder, name) and counts how many entries would get each (folder, new name). A second
 * pass marks conflicts, and the plan is then ordered deepest folder first.
 */
#include "name_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace vantoul_command {
namespace {

constexpr size_t kNameMax = 255;

size_t Depth(const std::string& folder) {
    // The root has depth 0, "a" has 1 and "a/b" has 2, one more than its slashes.
    return folder == "." ? 0
                         : 1 + static_cast<size_t>(std::count(folder.begin(), folder.end(), '/'));
}

}  // namespace

std::vector<PlannedRename> PlanRenames(const std::vector<NameEntry>& entries) {
    std::set<std::pair<std::string, std::string>> taken;         // (folder, name)
    std::map<std::pair<std::string, std::string>, int> targets;  // (folder, new name) -> count
    std::vector<PlannedRename> plan;
    for (const NameEntry& entry : entries) {
        // Filled before any check, so a new name matching any entry of the folder, scanned earlier
        // or later, is caught.
        taken.insert({entry.folder, entry.name});
        NameFix fix = FixName(entry.name);
        if (fix.kind == NameKind::Unchanged) continue;
        if (fix.kind != NameKind::Unknown) ++targets[{entry.folder, fix.name}];
        plan.push_back({entry, std::move(fix), Mark::None});
    }
    for (PlannedRename& rename : plan) {
        const std::pair<std::string, std::string> target = {rename.entry.folder, rename.fix.name};
        // The first check that applies sets the mark: a name that is both taken and too long shows
        // Exists.
        if (rename.fix.kind == NameKind::Unknown) {
            rename.mark = Mark::Unknown;
        } else if (taken.count(target) != 0) {
            rename.mark = Mark::Exists;
        } else if (targets[target] > 1) {
            rename.mark = Mark::SameNewName;
        } else if (rename.fix.name.size() > kNameMax) {
            rename.mark = Mark::TooLong;
        }
    }
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedRename& a, const PlannedRename& b) {
        return Depth(a.entry.folder) > Depth(b.entry.folder);
    });
    return plan;
}

}  // namespace vantoul_command
