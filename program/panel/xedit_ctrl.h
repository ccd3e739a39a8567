// CXEditCtrl: the single-line edit of every text and number field of the
// option panel. Optionally a small button at its right end opens a menu of
// rename tokens (":name", ":title", ":ext", ":num") that inserts the chosen
// token at the caret; optionally the field checks its integer (and range)
// when it loses the focus and puts its default text back when the check fails.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "edit.h"

namespace norvalex {

class CXEditCtrl : public CEdit {
public:
    // xStyle bits.
    static constexpr std::uint32_t RangeCheck = 0x1;  // with IntegerOnly: min <= value <= max
    static constexpr std::uint32_t IntegerOnly = 0x2;
    static constexpr std::uint32_t DropDownButton = 0x100;

    // The first construction creates the shared token menu and glyph font.
    CXEditCtrl();
    ~CXEditCtrl() override;

    // xStyle = (xStyle | add) & ~remove. Adding DropDownButton makes the
    // button (left out when the edit has no parent); removing it destroys it.
    void ModifyXStyle(std::uint32_t add, std::uint32_t remove);
    std::uint32_t GetXStyle() const { return m_xStyle; }
    void SetRange(std::int32_t minValue, std::int32_t maxValue) {
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    // A null text leaves the default text as it is.
    void SetDefaultText(const wchar_t* text) {
        if (text != nullptr) {
            m_defaultText = text;
        }
    }
    const std::wstring& GetDefaultText() const { return m_defaultText; }
    // The token button, or nullptr.
    HWND GetDropButton() const { return m_dropButton; }

    // The token menu's item texts from the current string table (after a
    // change of language). Does nothing before the menu exists.
    static void ReloadMenuTexts();
    // The menu that every token edit opens (items 250 ... 253).
    static HMENU TokenMenu();

    // The forwarded button click opens the token menu; a chosen token
    // (command 250 ... 253) replaces the selection.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // EN_SETFOCUS (nothing) and EN_KILLFOCUS (validation) are the control's
    // own; its owner does not see them.
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddDropButton();
    void RemoveDropButton();
    void OpenTokenMenu() const;
    void ValidateOnKillFocus();
    // Replaces the text, when it differs, by the default text.
    void RestoreDefaultText();

    HWND m_dropButton = nullptr;
    std::wstring m_defaultText;
    std::uint32_t m_xStyle = 0;
    std::int32_t m_minValue = 0;
    std::int32_t m_maxValue = 0;
};

}  // namespace norvalex
