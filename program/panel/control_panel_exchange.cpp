// The panel's data exchange: its controls into the rule set and the scan mask
// and back, with the checks of the number fields.
#include <string>

#include "control_panel.h"
#include "integer_text.h"
#include "language.h"
#include "message_box.h"

namespace norvalex {
namespace {

// Ties a check box to the RuleSet flag it edits, through a member pointer.
struct CheckField {
    int controlId;
    bool RuleSet::*value;
};

// In the order of the exchange.
constexpr CheckField kCheckFields[] = {
    {IDC_NUMBER_ENABLE, &RuleSet::NumberEnable},
    {IDC_REPLACE_ENABLE, &RuleSet::ReplaceEnable},
    {IDC_RX_ENABLE, &RuleSet::RXEnable},
    {IDC_REPLACE_MATCH_CASE, &RuleSet::ReplaceMatchCase},
    {IDC_BIG5_FIX, &RuleSet::Big5Fix},
    {IDC_FULL2HALF, &RuleSet::Full2Half},
};

// Shown when a number field does not start with an integer.
constexpr wchar_t kNotAnInteger[] = L"Please enter an integer.";

std::wstring WindowText(HWND window) {
    // One more than the length leaves room for the terminator; the resize then drops it and
    // anything that was not copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// String 614 with its two "%d" replaced by min and max.
std::wstring RangeWarning(std::int32_t min, std::int32_t max) {
    std::wstring text = LoadText(IDS_RANGE_WARNING);
    // The search goes on after each inserted number, so the first %d gets min and the second gets
    // max; with fewer than two, the rest stays as it was. Example: "From %d to %d" with -5 and 10
    // gives "From -5 to 10".
    std::size_t at = 0;
    for (const std::int32_t bound : {min, max}) {
        at = text.find(L"%d", at);
        if (at == std::wstring::npos) {
            break;
        }
        const std::wstring number = std::to_wstring(bound);
        text.replace(at, 2, number);
        at += number.size();
    }
    return text;
}

}  // namespace

void CControlPanel::ApplyPanelValues() {
    // The mask is exchanged straight into the scan filter, whose excluded
    // kinds stay as they are; a stop at an invalid number leaves it unchanged.
    UpdateData(true);
    // Numbering restarts from the rules as they now stand, also when the take stopped early.
    m_numbering = StartNumbering(m_settings.rules);
}

bool CControlPanel::UpdateData(bool take) {
    if (m_hWnd == nullptr) {
        return false;
    }
    const bool wasShowing = m_showingValues;
    // The flag is set for a give and kept when a caller already set it; it is restored at the end,
    // so nested calls leave it as they found it.
    m_showingValues = wasShowing || !take;
    // Reset so that the hide at the end depends only on this pass's range checks.
    m_rangeWarned = false;

    RuleSet& rules = m_settings.rules;
    ExchangeText(take, IDC_FILENAME_INPUT, rules.FilenameInput);
    ExchangeText(take, IDC_EXTENSION_INPUT, rules.ExtensionInput);
    // The && stops at the first number field that fails to parse; the fields after it, and
    // everything below, are not exchanged. A give never fails.
    const bool complete = ExchangeNumber(take, IDC_NUMBER_START, rules.NumberStart,
                                         NumberLimits::MinValue, NumberLimits::MaxValue, 1) &&
                          ExchangeNumber(take, IDC_NUMBER_DIFF, rules.NumberDiff,
                                         NumberLimits::MinValue, NumberLimits::MaxValue, 1) &&
                          ExchangeNumber(take, IDC_NUMBER_WIDTH, rules.NumberWidth,
                                         NumberLimits::MinWidth, NumberLimits::MaxWidth, 2);
    if (complete) {
        ExchangeText(take, IDC_REPLACE_FIND, rules.ReplaceFind);
        ExchangeText(take, IDC_REPLACE_REPLACE, rules.ReplaceReplace);
        ExchangeText(take, IDC_MASK, m_settings.filter.Mask);
        for (const CheckField& field : kCheckFields) {
            ExchangeCheck(take, field.controlId, rules.*field.value);
        }
    }
    // The balloon stays only while a number is still out of range.
    if (take && !m_rangeWarned) {
        m_rangeTip.Hide();
    }
    m_showingValues = wasShowing;
    return complete;
}

void CControlPanel::ExchangeText(bool take, int controlId, std::u16string& value) const {
    if (take) {
        value = AsUtf16(WindowText(GetDlgItem(controlId)));
    } else {
        SetDlgItemText(controlId, std::wstring(AsWide(value)));
    }
}

void CControlPanel::ExchangeCheck(bool take, int controlId, bool& value) const {
    if (take) {
        value = IsDlgButtonChecked(m_hWnd, controlId) == BST_CHECKED;
    } else {
        CheckDlgButton(m_hWnd, controlId, value ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool CControlPanel::ExchangeNumber(bool take, int controlId, std::int32_t& value, std::int32_t min,
                                   std::int32_t max, std::int32_t fallback) {
    if (!take) {
        SetDlgItemText(controlId, std::to_wstring(value));
        // When giving, an out-of-range stored value is replaced by the in-range result without a
        // balloon.
        value = CheckRange(false, controlId, value, min, max, fallback);
        return true;
    }
    HWND field = GetDlgItem(controlId);
    // The value is parsed into 64 bits, so a number too large for the field is still compared with
    // the range before it is narrowed.
    const std::optional<std::int64_t> number = LeadingInteger(WindowText(field));
    if (!number) {
        // The field then gets the focus with all its text selected, so the user can type over it.
        AppMessageBox(m_hWnd, kNotAnInteger, MB_OK | MB_ICONEXCLAMATION);
        ::SetFocus(field);
        ::SendMessageW(field, EM_SETSEL, 0, -1);
        return false;
    }
    value = CheckRange(true, controlId, *number, min, max, fallback);
    return true;
}

std::int32_t CControlPanel::CheckRange(bool take, int controlId, std::int64_t value,
                                       std::int32_t min, std::int32_t max, std::int32_t fallback) {
    if (value >= min && value <= max) {
        return static_cast<std::int32_t>(value);
    }
    if (take) {
        m_rangeWarned = true;
        m_rangeTip.Show(GetDlgItem(controlId), LoadText(IDS_APP_NAME), RangeWarning(min, max),
                        TTI_ERROR);
    }
    // Example: with min 1 and max 10, 15 with fallback 2 gives 2; with fallback 0 it gives 1,
    // because a fallback not above min gives min.
    return fallback > min ? fallback : min;
}

}  // namespace norvalex
