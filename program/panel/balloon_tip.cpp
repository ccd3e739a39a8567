/*
 * Shows a tracking balloon tooltip under a control and takes it away again. Show hides any current
 * tip, creates the tooltip window on first use, adds the control as the one tool and starts
 * tracking at a fixed screen point. Hide stops tracking, removes that tool and clears m_tool,
 * whose nonzero uId is what marks the tip as shown. The tooltip window is kept for later tips
 * until destruction.
 */
#include "balloon_tip.h"

namespace norvalex {
namespace {

// Wide enough for the range warning on one or two lines.
constexpr int kMaxTipWidth = 320;

}  // namespace

CBalloonTip::~CBalloonTip() {
    // The window may already be gone together with its owner, hence the IsWindow check.
    if (m_tip != nullptr && IsWindow(m_tip)) {
        DestroyWindow(m_tip);
    }
}

bool CBalloonTip::CreateTip(HWND owner) {
    if (m_tip != nullptr && IsWindow(m_tip)) {
        return true;
    }
    // A popup owned by the owner's top-level window, destroyed with it.
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (m_tip != nullptr) {
        // A maximum width makes long texts wrap onto more lines instead of growing into one wide
        // line.
        SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    }
    return m_tip != nullptr;
}

void CBalloonTip::Show(HWND control, const std::wstring& title, const std::wstring& text,
                       int icon) {
    if (IsShown() && m_tool.uId == reinterpret_cast<UINT_PTR>(control) && m_title == title &&
        m_text == text && m_icon == icon && IsWindow(m_tip)) {
        return;  // already showing just this
    }
    Hide();
    if (control == nullptr || !CreateTip(GetParent(control))) {
        return;
    }
    m_title = title;
    m_text = text;
    m_icon = icon;
    m_tool = TOOLINFOW{};
    m_tool.cbSize = sizeof(m_tool);
    m_tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    m_tool.hwnd = GetParent(control);
    m_tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The tool points into m_text, so the text is stored in the member before the tool is added.
    m_tool.lpszText = m_text.data();
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool));
    SendMessageW(m_tip, TTM_SETTITLEW, static_cast<WPARAM>(icon),
                 reinterpret_cast<LPARAM>(title.c_str()));
    RECT rect{};
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates, which TTF_ABSOLUTE uses as they are; a control
    // spanning x 100 to 300 with its bottom at 50 puts the tip's point at (200, 50).
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
    SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_tool));
}

void CBalloonTip::Hide() {
    if (m_tool.uId == 0) {
        return;
    }
    if (IsWindow(m_tip)) {
        SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_tool));
        SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool));
    }
    m_tool = TOOLINFOW{};
}

}  // namespace norvalex
