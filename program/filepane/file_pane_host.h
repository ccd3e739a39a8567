// What the file pane asks of the main window that holds it: the option
// panel's values and numbering, the caption, the panel's Rename command and
// two values of the application.
#pragma once

#include <windows.h>

#include <string>

#include "rule_set.h"

namespace norvalex {

class FilePaneHost {
public:
    // The option panel's ApplyPanelValues: its fields into the rule set, the
    // mask into the scan filter, the numbering state back to its start.
    virtual void ApplyPanelValues() = 0;
    // The numbering state the preview advances (held by the option panel).
    virtual NumberingState& Numbering() = 0;
    // Shows `folder` (the current folder) in the main window's caption.
    virtual void SetMainCaption(const std::wstring& folder) = 0;
    // Enter in the tree: the option panel's Rename button (command 1048, code 1).
    virtual void StartBatchRename() = 0;
    // The application's enterRenames: false while an in-place label edit is
    // open, so that Enter ends the edit instead of starting the batch.
    virtual void SetEnterRenames(bool enterRenames) = 0;
    // The application's ComctlVersion (major * 65536 + minor).
    virtual DWORD ComctlVersion() const = 0;
    // Whether the regular expression of the preview being built gave up on
    // some names (they are marked and keep their names): the option panel
    // says so on its find field.
    virtual void ShowRegexGaveUp(bool gaveUp) = 0;
    // Whether a batch or an undo runs, from its first question to the rescan
    // that ends it.
    virtual bool IsRunning() const = 0;

protected:
    ~FilePaneHost() = default;
};

}  // namespace norvalex
