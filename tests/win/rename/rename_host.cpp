/*
 * Counts each refresh and restarts numbering from the settings' rules, then gives RefreshFileLists
 * the settings' folder, thumbs option, filter, rules, that numbering and default ordering.
 */
#include "rename_host.h"

#include "wide_path.h"

namespace norvalex::test {

void RenameHost::ApplyPanelValues() {
    ++refreshes;
    numbering_ = StartNumbering(settings_.rules);
}

RefreshInputs RenameHost::Inputs() {
    lastPath_ = FromWide(settings_.LastPath);
    return RefreshInputs{lastPath_,        settings_.AutoDeleteThumbsDB,
                         settings_.filter, OrderingOptions{},
                         settings_.rules,  numbering_};
}

}  // namespace norvalex::test
