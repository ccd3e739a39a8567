#include "xedit_ctrl.h"

#include <cwchar>

#include "integer_text.h"
#include "language.h"
#include "resource.h"

namespace norvalex {
namespace {

struct Token {
    UINT command;
    UINT textId;  // the menu item's text: the token and what it stands for
    const wchar_t* text;
};

constexpr Token kTokens[] = {
    {IDS_TOKEN_NAME, IDS_TOKEN_NAME, L":name"},
    {IDS_TOKEN_TITLE, IDS_TOKEN_TITLE, L":title"},
    {IDS_TOKEN_EXT, IDS_TOKEN_EXT, L":ext"},
    {IDS_TOKEN_NUM, IDS_TOKEN_NUM, L":num"},
    {ID_TOKEN_MODIFIED, IDS_TOKEN_MODIFIED, L":modified"},
    {ID_TOKEN_CREATED, IDS_TOKEN_CREATED, L":created"},
    {ID_TOKEN_TAKEN, IDS_TOKEN_TAKEN, L":taken"},
    {ID_TOKEN_FOLDER, IDS_TOKEN_FOLDER, L":folder"},
};

// The button sits at the edit's right end: the edit gives up this much width,
// of which the button takes the right part and the rest is a gap.
constexpr int kShrink = 25;
constexpr int kButtonWidth = 20;

// Shared by every token edit for the rest of the program's run.
HMENU g_tokenMenu = nullptr;
HFONT g_glyphFont = nullptr;

HMENU CreateTokenMenu() {
    HMENU menu = CreatePopupMenu();
    for (const Token& token : kTokens) {
        AppendMenuW(menu, MF_STRING, token.command, LoadText(token.textId).c_str());
    }
    return menu;
}

// "Marlett" at 11 points, or nullptr when the system does not have it (the
// font mapper hands out some other font for any name, which would show the
// glyph's letter instead of the arrow).
HFONT CreateGlyphFont() {
    HDC screen = GetDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -(GetDeviceCaps(screen, LOGPIXELSY) * 110 / 720);
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"Marlett");
    HFONT created = CreateFontIndirectW(&font);
    wchar_t face[LF_FACESIZE] = {};
    if (created != nullptr) {
        const HGDIOBJ previous = SelectObject(screen, created);
        GetTextFaceW(screen, LF_FACESIZE, face);
        SelectObject(screen, previous);
    }
    ReleaseDC(nullptr, screen);
    if (created != nullptr && _wcsicmp(face, L"Marlett") != 0) {
        DeleteObject(created);
        created = nullptr;
    }
    return created;
}

// The rectangle of `window` in its parent's client coordinates.
RECT RectInParent(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

CXEditCtrl::CXEditCtrl() {
    if (g_tokenMenu == nullptr) {
        g_tokenMenu = CreateTokenMenu();
        g_glyphFont = CreateGlyphFont();
    }
}

CXEditCtrl::~CXEditCtrl() {
    if (m_dropButton != nullptr && ::IsWindow(m_dropButton)) {
        ::DestroyWindow(m_dropButton);
    }
}

HMENU CXEditCtrl::TokenMenu() { return g_tokenMenu; }

void CXEditCtrl::ReloadMenuTexts() {
    if (g_tokenMenu == nullptr) {
        return;
    }
    for (const Token& token : kTokens) {
        ModifyMenuW(g_tokenMenu, token.command, MF_BYCOMMAND | MF_STRING, token.command,
                    LoadText(token.textId).c_str());
    }
}

void CXEditCtrl::ModifyXStyle(std::uint32_t add, std::uint32_t remove) {
    if ((remove & DropDownButton) != 0 && (m_xStyle & DropDownButton) != 0) {
        RemoveDropButton();
    }
    if ((add & DropDownButton) != 0 && (m_xStyle & DropDownButton) == 0) {
        AddDropButton();
        if (m_dropButton == nullptr) {
            add &= ~DropDownButton;
        }
    }
    m_xStyle = (m_xStyle | add) & ~remove;
}

void CXEditCtrl::AddDropButton() {
    HWND parent = GetParent();
    if (parent == nullptr) {
        return;
    }
    const RECT r = RectInParent(m_hWnd, parent);
    m_dropButton =
        CreateWindowExW(0, L"BUTTON", L"<",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER,
                        r.right - kButtonWidth, r.top, kButtonWidth, r.bottom - r.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID())),
                        GetModuleHandleW(nullptr), nullptr);
    if (m_dropButton == nullptr) {
        return;
    }
    MoveWindow(r.left, r.top, r.right - kShrink - r.left, r.bottom - r.top);
    ::EnableWindow(m_dropButton, IsWindowEnabled());
    if (g_glyphFont != nullptr) {
        ::SendMessageW(m_dropButton, WM_SETFONT, reinterpret_cast<WPARAM>(g_glyphFont), TRUE);
        ::SetWindowTextW(m_dropButton, L"w");  // Marlett's arrow
    } else {
        // Without the symbol font the "<" shows in the dialog's own font.
        ::SendMessageW(m_dropButton, WM_SETFONT, ::SendMessageW(parent, WM_GETFONT, 0, 0), TRUE);
    }
}

void CXEditCtrl::RemoveDropButton() {
    ::DestroyWindow(m_dropButton);
    m_dropButton = nullptr;
    HWND parent = GetParent();
    if (parent == nullptr) {
        return;
    }
    const RECT r = RectInParent(m_hWnd, parent);
    MoveWindow(r.left, r.top, r.right + kShrink - r.left, r.bottom - r.top);
}

bool CXEditCtrl::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    if (HIWORD(wParam) != 0) {
        return false;
    }
    for (const Token& token : kTokens) {
        if (LOWORD(wParam) == token.command) {
            ReplaceSel(token.text, true);
            return true;
        }
    }
    OpenTokenMenu();
    return true;
}

void CXEditCtrl::OpenTokenMenu() const {
    if (m_dropButton == nullptr || g_tokenMenu == nullptr) {
        return;
    }
    RECT button{};
    ::GetWindowRect(m_dropButton, &button);
    // The chosen item comes back to this edit as a command (OnCommand).
    TrackPopupMenu(g_tokenMenu, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_LEFTBUTTON | TPM_RIGHTBUTTON,
                   button.right, button.bottom, 0, m_hWnd, nullptr);
}

bool CXEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT* result) {
    if (message != WM_COMMAND) {
        return false;
    }
    switch (HIWORD(wParam)) {
        case EN_SETFOCUS:
            *result = 0;
            return true;
        case EN_KILLFOCUS:
            ValidateOnKillFocus();
            *result = 0;
            return true;
        default:
            return false;
    }
}

void CXEditCtrl::ValidateOnKillFocus() {
    const std::wstring text = GetWindowText();
    if (text.empty()) {
        RestoreDefaultText();
        return;
    }
    const bool integerOnly = (m_xStyle & IntegerOnly) != 0;
    if ((m_xStyle & RangeCheck) != 0) {
        if (!integerOnly) {
            return;
        }
        const std::int64_t value = LeadingInteger(text).value_or(0);
        if (value >= m_minValue && value <= m_maxValue && IsIntegerText(text)) {
            return;
        }
        if (m_defaultText.empty()) {
            m_defaultText = std::to_wstring(m_minValue);
        }
        RestoreDefaultText();
    } else if (integerOnly && !IsIntegerText(text)) {
        if (m_defaultText.empty()) {
            m_defaultText = L"0";
        }
        RestoreDefaultText();
    }
}

void CXEditCtrl::RestoreDefaultText() {
    // Setting the same text again would still notify the owner, which
    // rebuilds the preview (or rescans the folder) for nothing.
    if (GetWindowText() != m_defaultText) {
        SetWindowText(m_defaultText);
    }
}

LRESULT CXEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENABLE && m_dropButton != nullptr) {
        ::EnableWindow(m_dropButton, wParam != 0);
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex
