/*
 * Places controls by anchors. AddAnchor records each control's corners as offsets from points at
 * given percentages of the parent's client area. ArrangeLayout recomputes those points for the
 * current size and adds the offsets back.
 */
#include "anchor_layout.h"

namespace norvalex {

POINT CAnchorLayout::AnchorPoint(const RECT& client, Anchor anchor) {
    // Example: client width 400 and x 100 give 400; a right edge at 380 keeps offset -20, so at
    // width 600 it lands at 580. Division truncates toward zero.
    return {client.left + (client.right - client.left) * anchor.x / 100,
            client.top + (client.bottom - client.top) * anchor.y / 100};
}

void CAnchorLayout::AddAnchor(HWND control, Anchor topLeft, Anchor bottomRight) {
    RECT client{};
    RECT rect{};
    if (m_parent == nullptr || control == nullptr || !::GetClientRect(m_parent, &client) ||
        !::GetWindowRect(control, &rect)) {
        return;
    }
    ::MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    const POINT tl = AnchorPoint(client, topLeft);
    const POINT br = AnchorPoint(client, bottomRight);
    m_items.push_back({control,
                       topLeft,
                       bottomRight,
                       {rect.left - tl.x, rect.top - tl.y},
                       {rect.right - br.x, rect.bottom - br.y}});
}

void CAnchorLayout::ArrangeLayout() const {
    RECT client{};
    if (m_items.empty() || !::GetClientRect(m_parent, &client)) {
        return;
    }
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_items.size()));
    for (const Item& item : m_items) {
        const POINT tl = AnchorPoint(client, item.topLeft);
        const POINT br = AnchorPoint(client, item.bottomRight);
        const int left = tl.x + item.topLeftOffset.x;
        const int top = tl.y + item.topLeftOffset.y;
        const int right = br.x + item.bottomRightOffset.x;
        const int bottom = br.y + item.bottomRightOffset.y;
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        // Once the batch could not be started or a deferral failed, the remaining controls are
        // moved one at a time.
        if (batch != nullptr) {
            batch = ::DeferWindowPos(batch, item.control, nullptr, left, top, right - left,
                                     bottom - top, flags);
        } else {
            ::SetWindowPos(item.control, nullptr, left, top, right - left, bottom - top, flags);
        }
    }
    if (batch != nullptr) {
        ::EndDeferWindowPos(batch);
    }
}

}  // namespace norvalex
