// The file pane's side of RefreshFileLists for the batch and the undo run
// outside the windows: the settings' folder, filter and rules, and a count
// of the refreshes that ran.
#pragma once

#include <string>

#include "app_settings.h"
#include "refresh_file_lists.h"

namespace norvalex::test {

class RenameHost final : public FileSetHost {
public:
    RenameHost(CAppSettings& settings, bool& refreshLocked)
        : settings_(settings), refreshLocked_(refreshLocked) {}
    bool IsRefreshLocked() const override { return refreshLocked_; }
    void ApplyPanelValues() override;
    RefreshInputs Inputs() override;
    void SyncPartnerScroll() override {}

    int refreshes = 0;  // refreshes that ran (ApplyPanelValues is their first step)

private:
    CAppSettings& settings_;
    bool& refreshLocked_;
    std::u16string lastPath_;
    NumberingState numbering_;
};

}  // namespace norvalex::test
