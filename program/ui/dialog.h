// CDialog: a dialog built from a dialog resource of the program, run modally
// (DoModal) or modeless (Create, e.g. as a child pane). The object subclasses
// its window when WM_INITDIALOG arrives, so from then on every message goes
// through WindowProc; the dialog manager's own processing is DefWindowProc.
#pragma once

#include "wnd.h"

namespace norvalex {

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId) : m_templateId(templateId) {}

    // Runs the dialog modally; returns the EndDialog result, or -1 when the
    // dialog could not be created.
    INT_PTR DoModal(HWND parent);
    // Creates the dialog modeless (a child pane when the template says so).
    bool Create(HWND parent);
    BOOL EndDialog(INT_PTR result) const { return ::EndDialog(m_hWnd, result); }
    UINT TemplateId() const { return m_templateId; }

    // Returns true to let the dialog manager set the focus.
    virtual bool OnInitDialog() { return true; }
    // Enter (IDOK) and Escape or the close box (IDCANCEL); a modal dialog ends.
    virtual void OnOK();
    virtual void OnCancel();
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    bool m_modal = false;
};

}  // namespace norvalex
