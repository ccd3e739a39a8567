// Anchor layout for resizable windows: each control's top-left and
// bottom-right corners follow given percentages of the parent's change in
// client size, keeping the distances they had when they were anchored.
#pragma once

#include <windows.h>

#include <vector>

namespace norvalex {

// A corner's share of the change in client width (x) and height (y), in percent.
struct Anchor {
    int x;
    int y;
};

inline constexpr Anchor kTopLeft{0, 0};
inline constexpr Anchor kTopRight{100, 0};
inline constexpr Anchor kBottomLeft{0, 100};
inline constexpr Anchor kBottomRight{100, 100};

class CAnchorLayout {
public:
    // `parent` is the window whose client area the controls live in.
    void SetParent(HWND parent) { m_parent = parent; }
    // Anchors `control` as it is placed now.
    void AddAnchor(HWND control, Anchor topLeft, Anchor bottomRight);
    void RemoveAllAnchors() { m_items.clear(); }
    // Moves every anchored control to its place for the current client size.
    void ArrangeLayout() const;

private:
    struct Item {
        HWND control;
        Anchor topLeft;
        Anchor bottomRight;
        POINT topLeftOffset;  // corner minus its anchor point
        POINT bottomRightOffset;
    };
    static POINT AnchorPoint(const RECT& client, Anchor anchor);

    HWND m_parent = nullptr;
    std::vector<Item> m_items;
};

}  // namespace norvalex
