// The real main window run modally with the application's message filter, as
// start-up runs it, driven by a script of steps: each step posts the input a
// user would give (key-down and mouse messages to the control that has the
// focus); the next step runs only once the main loop has processed what the
// previous one posted, and after the last one the window ends itself.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "main_window.h"

namespace shell_test {

class ModalMain : public norvalex::CMainDlg {
public:
    using Step = std::function<void(ModalMain&)>;
    // What Run returns when the script ran out (a key that closed the window
    // returns that key's code instead).
    static constexpr INT_PTR kScriptEnded = 77;

    // Runs the window until the script has ended or the window was closed.
    INT_PTR Run(std::vector<Step> steps);
    // Called by a step whose moment has not come yet (a menu that opens on a
    // timer, say): the step runs again a little later, once the queue was
    // empty, for `seconds` at most (a long batch runs for many).
    void Wait(int seconds = 5) {
        m_waiting = true;
        m_maxWaits = seconds * kWaitsPerSecond;
    }

    // The message another thread sends to see what the window does at that
    // moment: a sent message is handled wherever the thread takes its
    // messages (inside a run too), unlike a posted step. Each one runs
    // `onProbe` when set.
    static UINT ProbeMessage();
    std::function<void(ModalMain&)> onProbe;

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PostNextStep();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_roundsLeft = 0;
    bool m_waiting = false;
    int m_waits = 0;
    static constexpr int kWaitsPerSecond = 20;
    int m_maxWaits = 5 * kWaitsPerSecond;
};

// Posts a key-down (and its key-up) of `key` to `window`, as the keyboard does
// to the window with the focus.
void PostKey(HWND window, WPARAM key);

// Sets this thread's keyboard state: the modifier keys in `held` down, the
// other modifiers (Shift, Ctrl, Alt) up. Posted keys leave the state alone,
// so a key "pressed with Ctrl" is posted while Ctrl is held this way.
void HoldModifiers(std::initializer_list<int> held);

// The main window's tree and lists.
HWND CurrentList(ModalMain& main);
HWND PreviewList(ModalMain& main);
HWND Tree(ModalMain& main);
// The middle of a row's label, in the list's client coordinates.
POINT RowCentre(HWND list, int row);
// The first visible window of this thread, other than `main`, whose owner is
// `main` (a message box, a dialog) and that `is` accepts (when given), or
// nullptr.
HWND OwnedWindow(HWND main, const std::function<bool(HWND)>& is = {});
// The Unicode text on the clipboard (empty when there is none).
std::wstring ClipboardText(HWND owner);
// Every file below `folder` with its content, leaving out the undo store.
std::map<std::wstring, std::string> UserFiles(const std::wstring& folder);

}  // namespace shell_test
