// CEdit: an edit control and the calls this program makes on it, each a
// one-line mapping onto the control's messages.
#pragma once

#include "wnd.h"

namespace norvalex {

class CEdit : public CWnd {
public:
    void LimitText(int maxChars) const { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
    void SetSel(int start, int end) const {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    }
    // Replaces the selection (the caret when nothing is selected) with `text`.
    void ReplaceSel(const wchar_t* text, bool canUndo) const {
        SendMessage(EM_REPLACESEL, canUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(text));
    }
};

}  // namespace norvalex
