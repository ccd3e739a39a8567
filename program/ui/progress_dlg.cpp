#include "progress_dlg.h"

#include <commctrl.h>

#include "language.h"

namespace norvalex {
namespace {

// `text` with its "%u" fields filled in order; a text whose fields do not
// fit (a faulty language module) loses nothing but the numbers.
std::wstring FillCounts(std::wstring text, std::size_t first, std::size_t second) {
    for (const std::size_t value : {first, second}) {
        const std::size_t at = text.find(L"%u");
        if (at == std::wstring::npos) {
            break;
        }
        text.replace(at, 2, std::to_wstring(value));
    }
    return text;
}

}  // namespace

bool CProgressDlg::OnInitDialog() {
    SetWindowText(LoadText(IDS_APP_NAME));
    SetDlgItemText(IDC_PROGRESS_STOP, LoadText(IDS_PROGRESS_STOP));
    OfferStop(false);
    return true;
}

void CProgressDlg::SetActivity(UINT textId, int stage) const {
    const auto value = static_cast<std::size_t>(stage);
    SetDlgItemText(IDC_PROGRESS_ACTIVITY, FillCounts(LoadText(textId), value, value));
}

void CProgressDlg::SetCount(std::size_t done, std::size_t total) const {
    HWND bar = GetDlgItem(IDC_PROGRESS_BAR);
    // The bar's range is an int: a stage of more than that many files
    // shows in proportion.
    const std::size_t scale = total / 0x7FFFFFFF + 1;
    ::SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(total / scale));
    ::SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(done / scale), 0);
    SetDlgItemText(IDC_PROGRESS_COUNT, FillCounts(LoadText(IDS_PROGRESS_COUNT), done, total));
}

void CProgressDlg::OfferStop(bool offered) {
    m_stopOffered = offered;
    ::EnableWindow(GetDlgItem(IDC_PROGRESS_STOP), offered && !m_stopAsked);
    // The close box follows the button.
    ::EnableMenuItem(GetSystemMenu(false), SC_CLOSE,
                     MF_BYCOMMAND | (offered && !m_stopAsked ? MF_ENABLED : MF_GRAYED));
}

void CProgressDlg::AskStop() {
    if (!m_stopOffered || m_stopAsked) {
        return;
    }
    m_stopAsked = true;
    OfferStop(false);
}

bool CProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PROGRESS_STOP && HIWORD(wParam) == BN_CLICKED) {
        AskStop();
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

}  // namespace norvalex
