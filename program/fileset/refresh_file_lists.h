// The one refresh sequence of the file set: after anything changed, rescan the
// current folder if asked and rebuild the preview list.
#pragma once

#include <string>

#include "file_list.h"
#include "item_order.h"
#include "listing_pace.h"
#include "preview_rebuild.h"
#include "rule_set.h"
#include "scan_filter.h"

namespace norvalex {

// What a refresh reads, as it stands once the panel's values are applied.
struct RefreshInputs {
    // The current folder, a full path ending with "\".
    const std::u16string& lastPath;
    bool autoDeleteThumbsDB;
    const ScanFilter& filter;
    OrderingOptions ordering;
    const RuleSet& rules;
    NumberingState& numbering;
};

// The side of the program that owns the lists: the file pane and, through
// it, the option panel and the settings.
class FileSetHost {
public:
    // Set while the program itself changes files or starts up.
    virtual bool IsRefreshLocked() const = 0;
    // The rule fields into the rule set, the mask into the filter, and the
    // numbering state back to its start.
    virtual void ApplyPanelValues() = 0;
    virtual RefreshInputs Inputs() = 0;
    // Lines the preview list up with the current-names list's top row.
    virtual void SyncPartnerScroll() = 0;
    // The host's stepwise rebuild of the preview: the refresh only starts it,
    // and the host completes it between messages (OnPreviewStarted). Without
    // one the refresh computes the whole preview at once.
    virtual PreviewRebuild* StepwisePreview() { return nullptr; }
    virtual void OnPreviewStarted() {}
    // Told when a refresh given a pace begins (true) and ends (false): it
    // answers other windows' messages while it lists the folder, and a
    // refresh they ask for meanwhile must wait for it, not run inside it.
    virtual void OnPacedRefresh(bool /*running*/) {}

protected:
    ~FileSetHost() = default;
};

// Does nothing (and queues nothing) while the host is locked; returns whether
// the refresh ran. With `rescan`, "Thumbs.db" is deleted first when so set
// (failures ignored), then the folder is listed again, with `pace` called
// between its entries (ScanDirectory).
bool RefreshFileLists(FileList& current, FileList& preview, FileSetHost& host, bool rescan,
                      ListingPace* pace = nullptr);

}  // namespace norvalex
