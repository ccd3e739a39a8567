// A dialog that the user can resize: its controls follow their anchors, it
// cannot be dragged smaller than it was created, and a top-level one shows a
// size grip in the bottom-right corner of its client area (hidden while
// maximized).
#pragma once

#include "anchor_layout.h"
#include "dialog.h"

namespace norvalex {

class CResizableDialog : public CDialog {
public:
    using CDialog::CDialog;

    void AddAnchor(HWND control, Anchor topLeft, Anchor bottomRight) {
        m_layout.AddAnchor(control, topLeft, bottomRight);
    }
    void AddAnchor(int controlId, Anchor topLeft, Anchor bottomRight) {
        m_layout.AddAnchor(GetDlgItem(controlId), topLeft, bottomRight);
    }
    void RemoveAllAnchors() { m_layout.RemoveAllAnchors(); }
    // Places the anchored controls (and the grip) for the current size.
    void ArrangeLayout();
    HWND SizeGrip() const { return m_grip; }
    SIZE MinTrackSize() const { return m_minTrackSize; }

    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PlaceSizeGrip() const;

    CAnchorLayout m_layout;
    SIZE m_minTrackSize{};
    HWND m_grip = nullptr;
};

}  // namespace norvalex
