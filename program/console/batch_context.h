// What the batch and the undo reach of the program around them, as the
// console program holds it: the settings of this run (none read from or
// written to a settings file), the two lists and the file pane's flags.
#pragma once

#include <string>

#include "app_settings.h"
#include "console_dialogs.h"
#include "rename_context.h"
#include "vector_file_list.h"

namespace norvalex::console {

class ConsoleFileSet final : public FileSetHost {
public:
    explicit ConsoleFileSet(const CAppSettings& settings, bool& refreshLocked,
                            OrderingOptions ordering)
        : settings_(settings), refreshLocked_(refreshLocked), ordering_(std::move(ordering)) {}
    bool IsRefreshLocked() const override { return refreshLocked_; }
    void ApplyPanelValues() override { numbering_ = StartNumbering(settings_.rules); }
    RefreshInputs Inputs() override;
    void SyncPartnerScroll() override {}

private:
    const CAppSettings& settings_;
    bool& refreshLocked_;
    OrderingOptions ordering_;
    std::u16string lastPath_;
    NumberingState numbering_;
};

// Settings that ask nothing (the console asked first) and delete nothing
// ("Thumbs.db" stays), for a batch in `folder` (empty for an undo: no list
// is refreshed then).
void PrepareSettings(CAppSettings& settings, const std::wstring& programDir,
                     const std::u16string& folder);

}  // namespace norvalex::console
