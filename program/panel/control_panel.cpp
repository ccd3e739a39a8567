/*
 * Runs the option panel. It binds the edit controls, fills them from the rule set and sets their
 * limits and ranges. Each user edit or click then becomes a change of the rules followed by a
 * refresh of the file pane's lists. Each mode radio group stores the id of its checked button as
 * the mode, so TakeMode and CheckModeRadios keep rules and radios in step. Rename hands the pane's
 * current and preview names to PerformRename and saves the settings afterwards.
 */
#include "control_panel.h"

#include <utility>

#include "language.h"
#include "perform_rename.h"
#include "rename_context.h"
#include "window_progress.h"

namespace norvalex {
namespace {

// Pairs a control with the string id of its text, for SetPanelTexts.
struct ControlText {
    int controlId;
    UINT stringId;
};

// Every control of dialog 139 that shows a text.
constexpr ControlText kControlTexts[] = {
    {IDC_FILENAME_GROUP, IDS_PANEL_FILENAMES},
    {IDC_FILENAME_NO_CHANGE, IDS_PANEL_NO_CHANGE},
    {IDC_FILENAME_REPLACE, IDS_PANEL_REPLACE},
    {IDC_FILENAME_INSERT_BEFORE, IDS_PANEL_INSERT_BEFORE},
    {IDC_FILENAME_INSERT_AFTER, IDS_PANEL_INSERT_AFTER},
    {IDC_CASE_GROUP, IDS_PANEL_CASE},
    {IDC_CASE_NO_CHANGE, IDS_PANEL_NO_CHANGE},
    {IDC_CASE_LOWER, IDS_PANEL_LOWER},
    {IDC_CASE_UPPER, IDS_PANEL_UPPER},
    {IDC_CASE_FIRST, IDS_PANEL_FIRST},
    {IDC_EXTENSIONS_GROUP, IDS_PANEL_EXTENSIONS},
    {IDC_EXTENSION_NO_CHANGE, IDS_PANEL_NO_CHANGE},
    {IDC_EXTENSION_LOWER, IDS_PANEL_LOWER_CASE},
    {IDC_EXTENSION_UPPER, IDS_PANEL_UPPER_CASE},
    {IDC_EXTENSION_REPLACE, IDS_PANEL_REPLACE},
    {IDC_NUMBERS_GROUP, IDS_PANEL_NUMBERS},
    {IDC_NUMBER_ENABLE, IDS_PANEL_ENABLE},
    {IDC_LABEL_START_AT, IDS_PANEL_START_AT},
    {IDC_LABEL_DIFFERENCE, IDS_PANEL_DIFFERENCE},
    {IDC_LABEL_WIDTH, IDS_PANEL_WIDTH},
    {IDC_SUBSTITUTES_GROUP, IDS_PANEL_SUBSTITUTES},
    {IDC_REPLACE_ENABLE, IDS_PANEL_ENABLE},
    {IDC_REPLACE_MATCH_CASE, IDS_PANEL_MATCH_CASE},
    {IDC_RX_ENABLE, IDS_PANEL_REGEX},
    {IDC_LABEL_FIND, IDS_PANEL_FIND},
    {IDC_LABEL_REPLACE, IDS_PANEL_REPLACE},
    {IDC_LABEL_MASK, IDS_PANEL_MASK},
    {IDC_OTHER_GROUP, IDS_PANEL_OTHER},
    {IDC_BIG5_FIX, IDS_PANEL_BIG5_FIX},
    {IDC_FULL2HALF, IDS_PANEL_FULL2HALF},
    {IDC_RENAME, IDS_PANEL_RENAME},
};

// The command code of a keyboard shortcut, as Enter sends "Rename".
constexpr int kAcceleratorCode = 1;

// Style bits added to edits: the token drop-down button, and integer-only input with a range
// check.
constexpr std::uint32_t kTokenButton = CXEditCtrl::DropDownButton;
constexpr std::uint32_t kCheckedInteger = CXEditCtrl::RangeCheck | CXEditCtrl::IntegerOnly;
// Character limits: kPatternLimit for the filename and extension patterns, kTextLimit for find,
// replace and mask.
constexpr int kPatternLimit = 256;
constexpr int kTextLimit = 260;

}  // namespace

CControlPanel::CControlPanel(CAppSettings& settings)
    : CDialog(IDD_CONTROL_PANEL), m_settings(settings) {}

bool CControlPanel::OnInitDialog() {
    CDialog::OnInitDialog();
    // The edits are subclassed before UpdateData(false), so the values go into the bound controls;
    // UpdateData marks this as showing values, so the EN_UPDATE it causes starts no refresh.
    BindEdits();
    UpdateData(false);

    m_filenameInput.ModifyXStyle(kTokenButton, 0);
    m_extensionInput.ModifyXStyle(kTokenButton, 0);
    m_filenameInput.LimitText(kPatternLimit);
    m_extensionInput.LimitText(kPatternLimit);
    m_numberStart.LimitText(8);
    m_numberDiff.LimitText(8);
    m_numberWidth.LimitText(3);

    // The number fields also put their default text back themselves when
    // they are left holding no number or one out of range.
    m_numberStart.SetDefaultText(L"1");
    m_numberDiff.SetDefaultText(L"1");
    m_numberWidth.SetDefaultText(L"2");
    m_numberStart.ModifyXStyle(kCheckedInteger, 0);
    m_numberDiff.ModifyXStyle(kCheckedInteger, 0);
    m_numberWidth.ModifyXStyle(kCheckedInteger, 0);
    m_numberStart.SetRange(NumberLimits::MinValue, NumberLimits::MaxValue);
    m_numberDiff.SetRange(NumberLimits::MinValue, NumberLimits::MaxValue);
    m_numberWidth.SetRange(NumberLimits::MinWidth, NumberLimits::MaxWidth);

    // The radios and enabled states follow the values just shown.
    CheckModeRadios();
    EnableFilenameInput();
    EnableExtensionInput();

    m_replaceFind.ModifyXStyle(kTokenButton, 0);
    m_replaceReplace.ModifyXStyle(kTokenButton, 0);
    m_replaceFind.LimitText(kTextLimit);
    m_replaceReplace.LimitText(kTextLimit);
    EnableReplaceFields();
    m_mask.LimitText(kTextLimit);
    return true;
}

void CControlPanel::BindEdits() {
    const std::pair<CXEditCtrl*, int> edits[] = {
        {&m_filenameInput, IDC_FILENAME_INPUT},   {&m_extensionInput, IDC_EXTENSION_INPUT},
        {&m_numberStart, IDC_NUMBER_START},       {&m_numberDiff, IDC_NUMBER_DIFF},
        {&m_numberWidth, IDC_NUMBER_WIDTH},       {&m_replaceFind, IDC_REPLACE_FIND},
        {&m_replaceReplace, IDC_REPLACE_REPLACE}, {&m_mask, IDC_MASK},
    };
    for (const auto& [edit, controlId] : edits) {
        // Subclassing attaches each CXEditCtrl to its existing dialog control, so the style, limit
        // and range calls reach that control.
        edit->SubclassDlgItem(static_cast<UINT>(controlId), m_hWnd);
    }
}

CXEditCtrl* CControlPanel::TokenEditFor(int controlId) {
    switch (controlId) {
        case IDC_FILENAME_INPUT:
            return &m_filenameInput;
        case IDC_EXTENSION_INPUT:
            return &m_extensionInput;
        case IDC_REPLACE_FIND:
            return &m_replaceFind;
        case IDC_REPLACE_REPLACE:
            return &m_replaceReplace;
        default:
            return nullptr;
    }
}

void CControlPanel::SetPanelTexts() {
    for (const ControlText& entry : kControlTexts) {
        // LoadText takes the language module's text first, then the program's own.
        SetDlgItemText(entry.controlId, LoadText(entry.stringId));
    }
    CXEditCtrl::ReloadMenuTexts();
}

void CControlPanel::CheckModeRadios() const {
    const RuleSet& rules = m_settings.rules;
    // The modes hold control ids, as TakeMode stores them; CheckRadioButton checks that id and
    // unchecks the rest of the range, so the ids of each group must be consecutive.
    CheckRadioButton(m_hWnd, IDC_FILENAME_NO_CHANGE, IDC_FILENAME_INSERT_AFTER, rules.FilenameMode);
    CheckRadioButton(m_hWnd, IDC_EXTENSION_NO_CHANGE, IDC_EXTENSION_REPLACE, rules.ExtensionMode);
    CheckRadioButton(m_hWnd, IDC_CASE_NO_CHANGE, IDC_CASE_FIRST, rules.CaseMode);
}

void CControlPanel::EnableFilenameInput() const {
    // The pattern is needed in every filename mode but NoChange, and for extensions only in
    // Replace mode.
    m_filenameInput.EnableWindow(m_settings.rules.FilenameMode != FilenameModes::NoChange);
}

void CControlPanel::EnableExtensionInput() const {
    m_extensionInput.EnableWindow(m_settings.rules.ExtensionMode == ExtensionModes::Replace);
}

void CControlPanel::EnableReplaceFields() const {
    m_replaceFind.EnableWindow(m_settings.rules.ReplaceEnable);
    m_replaceReplace.EnableWindow(m_settings.rules.ReplaceEnable);
}

bool CControlPanel::TakeMode(int first, int last, std::int32_t& mode) const {
    // Walks one group's consecutive ids for the checked button. The result is false when none is
    // checked or the checked one already is the mode, as on a second click of the same radio, so
    // no refresh runs. Example: CaseMode holds IDC_CASE_LOWER and Upper is clicked, so Upper is
    // found checked, stored, and true is returned.
    for (int controlId = first; controlId <= last; ++controlId) {
        if (IsDlgButtonChecked(m_hWnd, controlId) == BST_CHECKED) {
            if (controlId == mode) {
                return false;
            }
            mode = controlId;
            return true;
        }
    }
    return false;
}

bool CControlPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int controlId = LOWORD(wParam);
    const int code = HIWORD(wParam);
    RuleSet& rules = m_settings.rules;
    switch (controlId) {
        case IDC_FILENAME_INPUT:
        case IDC_EXTENSION_INPUT:
        case IDC_REPLACE_FIND:
        case IDC_REPLACE_REPLACE:
            // Notification code 0 is the token button's click, which arrives with its edit's id;
            // any other code goes on to the EN_UPDATE test below.
            if (code == 0) {
                // The token button carries its edit's id; the edit opens the menu.
                TokenEditFor(controlId)->SendMessage(WM_COMMAND, wParam, lParam);
                return true;
            }
            [[fallthrough]];
        case IDC_NUMBER_START:
        case IDC_NUMBER_DIFF:
        case IDC_NUMBER_WIDTH:
        case IDC_MASK:
            if (code != EN_UPDATE) {
                break;
            }
            // While the panel writes values itself, the update is not a user edit. Only a mask
            // change asks for a rescan; the other fields only rebuild the preview.
            if (!m_showingValues) {
                Refresh(controlId == IDC_MASK);
            }
            return true;
        case IDC_FILENAME_NO_CHANGE:
        case IDC_FILENAME_REPLACE:
        case IDC_FILENAME_INSERT_BEFORE:
        case IDC_FILENAME_INSERT_AFTER:
            if (code != BN_CLICKED) {
                break;
            }
            if (TakeMode(IDC_FILENAME_NO_CHANGE, IDC_FILENAME_INSERT_AFTER, rules.FilenameMode)) {
                EnableFilenameInput();
                Refresh(false);
            }
            return true;
        case IDC_EXTENSION_NO_CHANGE:
        case IDC_EXTENSION_LOWER:
        case IDC_EXTENSION_UPPER:
        case IDC_EXTENSION_REPLACE:
            if (code != BN_CLICKED) {
                break;
            }
            if (TakeMode(IDC_EXTENSION_NO_CHANGE, IDC_EXTENSION_REPLACE, rules.ExtensionMode)) {
                EnableExtensionInput();
                Refresh(false);
            }
            return true;
        case IDC_CASE_NO_CHANGE:
        case IDC_CASE_LOWER:
        case IDC_CASE_UPPER:
        case IDC_CASE_FIRST:
            if (code != BN_CLICKED) {
                break;
            }
            if (TakeMode(IDC_CASE_NO_CHANGE, IDC_CASE_FIRST, rules.CaseMode)) {
                Refresh(false);
            }
            return true;
        case IDC_NUMBER_ENABLE:
        case IDC_BIG5_FIX:
        case IDC_FULL2HALF:
            if (code != BN_CLICKED) {
                break;
            }
            Refresh(false);
            return true;
        case IDC_REPLACE_ENABLE:
            if (code != BN_CLICKED) {
                break;
            }
            // ReplaceEnable must be in the rules before EnableReplaceFields reads it.
            UpdateData(true);
            EnableReplaceFields();
            Refresh(false);
            return true;
        case IDC_RX_ENABLE:
        case IDC_REPLACE_MATCH_CASE:
            if (code != BN_CLICKED) {
                break;
            }
            // Without substitutes these options change no preview name.
            UpdateData(true);
            // UpdateData above stores the clicked option even when no refresh follows.
            if (rules.ReplaceEnable) {
                Refresh(false);
            }
            return true;
        case IDC_RENAME:
            // Enter arrives through the accelerator with code 1 instead of BN_CLICKED.
            if (code != BN_CLICKED && code != kAcceleratorCode) {
                break;
            }
            OnRename();
            return true;
        default:
            break;
    }
    // Every unhandled id or notification goes to the base dialog.
    return CDialog::OnCommand(wParam, lParam);
}

void CControlPanel::OnRename() {
    if (m_pane != nullptr) {
        // The progress window belongs to the panel's top-level window. Without a pane nothing is
        // renamed, but the settings are still saved.
        WindowProgress progress(::GetAncestor(m_hWnd, GA_ROOT));
        PerformRename(RenameContext{m_hWnd, m_settings, m_pane->CurrentNames(),
                                    m_pane->PreviewNames(), m_pane->Host(), m_pane->RefreshLocked(),
                                    m_batchRenameRunning, nullptr, &progress});
    }
    // Saved whether or not any file got a new name (also after a cancel).
    m_settings.Save();
}

void CControlPanel::ShowRegexGaveUp(bool gaveUp) {
    if (!gaveUp) {
        // Hide does nothing when no tip is shown.
        m_regexTip.Hide();
    } else if (!m_regexTip.IsShown() && m_hWnd != nullptr) {
        // The balloon is shown only when it is not already up, so repeated failing refreshes leave
        // it as it is; without a dialog window there is no control to point at.
        m_regexTip.Show(GetDlgItem(IDC_REPLACE_FIND), LoadText(IDS_APP_NAME),
                        LoadText(IDS_REGEX_GAVE_UP), TTI_WARNING);
    }
}

void CControlPanel::Refresh(bool rescan) const {
    if (m_pane != nullptr) {
        // A rescan lists the folder again; false only rebuilds the preview from the present lists.
        m_pane->RefreshFileLists(rescan);
    }
}

}  // namespace norvalex
