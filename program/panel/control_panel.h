// CControlPanel: the option panel at the bottom of the main window (dialog
// 139). Its controls edit the rule set and the scan mask of the settings;
// every change rebuilds the preview through the file pane, a change of the
// mask lists the folder again, and "Rename" runs the batch rename. It holds
// no rename logic of its own, and no copy of the rules besides what its
// controls show.
#pragma once

#include <windows.h>

#include <cstdint>

#include "app_settings.h"
#include "balloon_tip.h"
#include "dialog.h"
#include "file_pane_link.h"
#include "resource.h"
#include "rule_set.h"
#include "xedit_ctrl.h"

namespace norvalex {

class CControlPanel : public CDialog {
public:
    // `settings` holds the rule set and the scan filter the panel edits, and
    // is saved after every press of "Rename".
    explicit CControlPanel(CAppSettings& settings);

    // The pane whose lists the panel refreshes; nullptr (the start) refreshes nothing.
    void SetFilePane(FilePaneLink* pane) { m_pane = pane; }

    // Before every rebuild of the preview: the controls into the rule set
    // (stopping at a field without a number, see UpdateData), the mask into
    // the scan filter, and the numbering state back to its start.
    void ApplyPanelValues();
    // Every control text from the string table (current language), and the
    // token menu's texts.
    void SetPanelTexts();

    // Held here, reset by ApplyPanelValues, advanced by the preview computation.
    NumberingState& Numbering() { return m_numbering; }
    // Set while the batch rename (or, set by the main window, an undo) runs;
    // a second start of either is refused meanwhile.
    bool IsBatchRenameRunning() const { return m_batchRenameRunning; }
    bool& BatchRenameRunning() { return m_batchRenameRunning; }
    // The balloon that warns of a number out of range.
    const CBalloonTip& RangeTip() const { return m_rangeTip; }
    // Shows (or hides) the balloon on the find field that says the regular
    // expression gave up on some names of the preview.
    void ShowRegexGaveUp(bool gaveUp);
    const CBalloonTip& RegexTip() const { return m_regexTip; }

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // The dialog data exchange, in one fixed order: the text fields, the three
    // number fields (each with its range check), the find and replace texts,
    // the mask, then the check boxes. `take`: controls into the settings,
    // else the settings into the controls. Taking stops at a number field that
    // does not start with a number, after telling the user and putting the
    // focus there; the fields after it keep their values. False then.
    bool UpdateData(bool take);
    // The range check of a number field: `value` when within [min, max], else
    // the fallback (or min when the fallback is not above it); while taking,
    // an out-of-range value also shows a balloon on the field.
    virtual std::int32_t CheckRange(bool take, int controlId, std::int64_t value, std::int32_t min,
                                    std::int32_t max, std::int32_t fallback);

private:
    // The edit with a token button that has this id, or nullptr.
    CXEditCtrl* TokenEditFor(int controlId);
    bool ExchangeNumber(bool take, int controlId, std::int32_t& value, std::int32_t min,
                        std::int32_t max, std::int32_t fallback);
    void ExchangeText(bool take, int controlId, std::u16string& value) const;
    void ExchangeCheck(bool take, int controlId, bool& value) const;

    void BindEdits();
    void CheckModeRadios() const;
    void EnableFilenameInput() const;
    void EnableExtensionInput() const;
    void EnableReplaceFields() const;

    // A click in one radio group: stores the newly chosen mode.
    bool TakeMode(int first, int last, std::int32_t& mode) const;
    void OnRename();
    void Refresh(bool rescan) const;

    CAppSettings& m_settings;
    FilePaneLink* m_pane = nullptr;

    CXEditCtrl m_filenameInput;   // 1021
    CXEditCtrl m_extensionInput;  // 1022
    CXEditCtrl m_numberStart;     // 1036
    CXEditCtrl m_numberDiff;      // 1037
    CXEditCtrl m_numberWidth;     // 1038
    CXEditCtrl m_replaceFind;     // 1046
    CXEditCtrl m_replaceReplace;  // 1047
    CXEditCtrl m_mask;            // 1027

    bool m_batchRenameRunning = false;
    NumberingState m_numbering;

    CBalloonTip m_rangeTip;
    CBalloonTip m_regexTip;
    // Set while a take of values found an out-of-range number.
    bool m_rangeWarned = false;
    // Set while the panel itself puts values into its controls: their change
    // notifications are not user edits.
    bool m_showingValues = false;
};

}  // namespace norvalex
