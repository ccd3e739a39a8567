#include "dialog.h"

namespace norvalex {

INT_PTR CDialog::DoModal(HWND parent) {
    m_modal = true;
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), parent,
                             &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CDialog::Create(HWND parent) {
    m_modal = false;
    return ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), parent,
                                &CDialog::DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CDialog::OnOK() {
    if (m_modal) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    if (m_modal) {
        EndDialog(IDCANCEL);
    }
}

bool CDialog::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return false;
    }
    if (LOWORD(wParam) == IDOK) {
        OnOK();
        return true;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    // Only WM_INITDIALOG is ours here: it attaches the object, after which
    // CWnd's window procedure sees every message first and the dialog
    // manager (reached through DefWindowProc) gets FALSE for "not handled".
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* self = reinterpret_cast<CDialog*>(lParam);
    self->Attach(hwnd, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
    return self->OnInitDialog() ? TRUE : FALSE;
}

}  // namespace norvalex
