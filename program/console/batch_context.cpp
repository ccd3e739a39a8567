/*
 * Prepares a console run's settings, with no question and no deletion, and builds the list's
 * refresh inputs from them. ConsoleFileSet reads the settings by reference, so PrepareSettings
 * must run before Inputs and the settings must outlive the set.
 */
#include "batch_context.h"

#include "wide_path.h"

namespace norvalex::console {

RefreshInputs ConsoleFileSet::Inputs() {
    lastPath_ = FromWide(settings_.LastPath);
    return RefreshInputs{lastPath_,        settings_.AutoDeleteThumbsDB,
                         settings_.filter, ordering_,
                         settings_.rules,  numbering_};
}

void PrepareSettings(CAppSettings& settings, const std::wstring& programDir,
                     const std::u16string& folder) {
    settings.ProgramDir = programDir;
    settings.LastPath = ToWide(folder);
    settings.Confirm = false;
    settings.ConfirmUndo = false;
    settings.AutoDeleteThumbsDB = false;
    settings.ready = true;
}

}  // namespace norvalex::console
