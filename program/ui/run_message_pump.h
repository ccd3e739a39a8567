// Lets the windows of the thread paint and answer while a long run goes on
// inside a message handler, with no second thread: the messages that wait
// are handled, except the user's input (keys, mouse) to any window but the
// run's own window and its controls. That input is dropped, so that nothing
// the run depends on (the lists, the folder, the rules) changes under it and
// no second command starts. At the run's end, while the lists are made
// again, only painting and the messages sent to the windows are handled:
// the rest, the user's input above all, waits in order for the lists.
#pragma once

#include <windows.h>

namespace norvalex {

class RunMessagePump {
public:
    RunMessagePump() = default;
    // Puts back a WM_QUIT that was taken meanwhile, for the loop outside.
    ~RunMessagePump();
    RunMessagePump(const RunMessagePump&) = delete;
    RunMessagePump& operator=(const RunMessagePump&) = delete;

    // Handles what waits, for about `budget` milliseconds at most. `own`:
    // the run's window (may be null), whose keys work as in any dialog. True
    // when Escape was pressed in another window of the thread meanwhile.
    bool Pump(HWND own, DWORD budget);
    // Handles, for about `budget` milliseconds at most, only what cannot
    // wait: the messages sent to the thread's windows (another program's
    // included) and painting. Input, posted messages and timers stay queued.
    void Answer(DWORD budget);

private:
    bool m_quit = false;
    WPARAM m_quitCode = 0;
};

// Whether `message` is the user's input: a key or a mouse action, in the
// client area or on the frame.
bool IsUserInput(UINT message);

}  // namespace norvalex
