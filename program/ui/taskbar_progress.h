// The progress of a long run on the taskbar button of a window, where the
// system offers it (ITaskbarList3, Windows 7 and later); elsewhere, and when
// anything of it fails, it does nothing.
#pragma once

#include <windows.h>

#include <cstdint>

struct ITaskbarList3;

namespace norvalex {

class TaskbarProgress {
public:
    explicit TaskbarProgress(HWND window) : m_window(window) {}
    // Takes the progress off the button.
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void Set(std::uint64_t done, std::uint64_t total);

private:
    bool Connect();

    HWND m_window;
    ITaskbarList3* m_taskbar = nullptr;
    bool m_tried = false;
    bool m_comStarted = false;
};

}  // namespace norvalex
