// CProgressDlg: the progress window of a long run (dialog 1200), modeless and
// owned by the main window: what runs, a bar and "n of m files" for the
// current stage, the name just handled, and Stop. Escape and the close box
// do what Stop does; while stopping is not offered, all three do nothing.
#pragma once

#include <windows.h>

#include <string>

#include "dialog.h"
#include "resource.h"

namespace norvalex {

class CProgressDlg : public CDialog {
public:
    CProgressDlg() : CDialog(IDD_PROGRESS) {}

    // What runs: text `textId` with its "%u" filled with `stage`.
    void SetActivity(UINT textId, int stage) const;
    // The bar and the count of the current stage.
    void SetCount(std::size_t done, std::size_t total) const;
    void SetName(const std::wstring& name) const { SetDlgItemText(IDC_PROGRESS_NAME, name); }
    // Offers Stop, or withdraws it.
    void OfferStop(bool offered);
    // The user asked to stop while it was offered.
    bool StopAsked() const { return m_stopAsked; }

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override { AskStop(); }

private:
    void AskStop();

    bool m_stopOffered = false;
    bool m_stopAsked = false;
};

}  // namespace norvalex
