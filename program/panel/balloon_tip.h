// A balloon tip with a title and an icon that points at a control and stays
// until it is hidden or shown elsewhere. Made from a tracking tooltip of the
// common controls, because the edit control's own balloon message is not
// there in every version of the platform.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <string>

namespace norvalex {

class CBalloonTip {
public:
    CBalloonTip() = default;
    ~CBalloonTip();
    CBalloonTip(const CBalloonTip&) = delete;
    CBalloonTip& operator=(const CBalloonTip&) = delete;

    // Shows the tip under the middle of `control`; `icon` is a TTI_ value.
    void Show(HWND control, const std::wstring& title, const std::wstring& text, int icon);
    void Hide();
    bool IsShown() const { return m_tool.uId != 0; }
    // The tooltip window, once the tip was first shown.
    HWND GetSafeHwnd() const { return m_tip; }
    // What the tip shows (or showed last).
    const std::wstring& Title() const { return m_title; }
    const std::wstring& Text() const { return m_text; }
    int Icon() const { return m_icon; }

private:
    bool CreateTip(HWND owner);

    HWND m_tip = nullptr;
    std::wstring m_title;
    std::wstring m_text;
    int m_icon = TTI_NONE;
    // The tool the tip stands for while it is shown (its uId is the control).
    TOOLINFOW m_tool{};
};

}  // namespace norvalex
