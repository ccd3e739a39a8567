// Answers the popup menus and the dialog boxes of the main window's thread
// as a user would, for the tests that click their way through menus.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "modal_main.h"

namespace shell_test {

// While it lives, answers the popup menus of this thread as a user would:
// counts each menu, runs `whileOpen` (if any) with the menu on screen, and
// closes it, with the choice of `command` when that is an enabled item of it
// (which sends the owner the item's command as a chosen item does), else with
// nothing chosen; and answers a dialog box that opens over `owner` (the
// shell's question before deleting) with Enter, its default button.
class MenuAndBoxAnswers {
public:
    explicit MenuAndBoxAnswers(UINT command, std::function<void()> whileOpen = nullptr) {
        s_menu = nullptr;
        s_command = command;
        s_whileOpen = std::move(whileOpen);
        s_owner = nullptr;
        s_menusShown = 0;
        s_commandOffered = false;
        s_boxesAnswered = 0;
        s_inMenu = false;
        m_timer = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~MenuAndBoxAnswers() {
        KillTimer(nullptr, m_timer);
        s_whileOpen = nullptr;
    }
    MenuAndBoxAnswers(const MenuAndBoxAnswers&) = delete;
    MenuAndBoxAnswers& operator=(const MenuAndBoxAnswers&) = delete;

    // The menu to pick from, the window that opens it, and the window whose
    // boxes to answer, once they exist.
    static void Aim(HMENU menu, HWND menuOwner, HWND owner) {
        s_menu = menu;
        s_menuOwner = menuOwner;
        s_owner = owner;
    }
    static int MenusShown() { return s_menusShown; }
    static bool CommandOffered() { return s_commandOffered; }
    static int BoxesAnswered() { return s_boxesAnswered; }

private:
    static bool IsEnabledItem(HMENU menu, UINT command) {
        const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }

    static HWND OpenBox() {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                if (window != s_owner && GetWindow(window, GW_OWNER) == s_owner &&
                    IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(data) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const bool inMenu =
            GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
        if (s_menu == nullptr) {
            return;
        }
        if (inMenu && !s_inMenu) {
            ++s_menusShown;
            if (s_whileOpen) {
                s_whileOpen();
            }
            s_commandOffered = s_command != 0 && IsEnabledItem(s_menu, s_command);
            EndMenu();
            if (s_commandOffered) {
                PostMessageW(s_menuOwner, WM_COMMAND, MAKEWPARAM(s_command, 0), 0);
            }
        } else if (!inMenu) {
            if (HWND box = OpenBox()) {
                ++s_boxesAnswered;
                PostKey(box, VK_RETURN);  // its default button
            }
        }
        s_inMenu = inMenu;
    }

    static inline HMENU s_menu = nullptr;
    static inline HWND s_menuOwner = nullptr;
    static inline UINT s_command = 0;
    static inline std::function<void()> s_whileOpen;
    static inline HWND s_owner = nullptr;
    static inline int s_menusShown = 0;
    static inline bool s_commandOffered = false;
    static inline int s_boxesAnswered = 0;
    static inline bool s_inMenu = false;
    UINT_PTR m_timer;
};

}  // namespace shell_test
