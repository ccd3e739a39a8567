// The progress of a batch, an undo or a roll-back as the user sees it: a
// window over the main window (what runs, how far, the name just handled,
// Stop) and the taskbar button's bar, once the run has taken about half a
// second; a quick run shows nothing. Between the moves the windows of the
// program paint and answer, while the user's input to them is refused until
// the run ends.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "run_message_pump.h"
#include "run_progress.h"

namespace norvalex {

class CProgressDlg;
class TaskbarProgress;

class WindowProgress final : public RunProgress {
public:
    // `main`: the main window, which owns the progress window and is
    // disabled while it is shown.
    explicit WindowProgress(HWND main);
    // Closes the window, gives the main window back its input and focus.
    ~WindowProgress() override;
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void Begin(RunActivity activity, int stage, std::size_t total, bool stoppable) override;
    // The window then shows one bar and one count for the whole run.
    void BeginTree(RunActivity activity, std::size_t files) override;
    bool Step(std::size_t done, std::u16string_view name) override;
    void Close() override;
    void Between() override;

private:
    void Start();
    void Tick(bool now);
    void Create();
    void Show();
    void Update();

    HWND m_main;
    bool m_started = false;
    DWORD m_startTime = 0;
    DWORD m_lastPump = 0;
    DWORD m_lastUpdate = 0;
    RunMessagePump m_pump;
    std::unique_ptr<CProgressDlg> m_dialog;
    std::unique_ptr<TaskbarProgress> m_taskbar;
    bool m_shown = false;
    bool m_showFailed = false;
    bool m_mainDisabled = false;
    HWND m_focus = nullptr;

    RunActivity m_activity = RunActivity::Renaming;
    int m_stage = 1;
    std::size_t m_total = 0;
    std::size_t m_done = 0;
    std::u16string m_name;
    bool m_stoppable = false;
    bool m_stageShown = false;
    // A run over a tree: its activity, its files, and the moves of its
    // stages before the current one.
    bool m_tree = false;
    RunActivity m_treeActivity = RunActivity::Renaming;
    std::size_t m_treeFiles = 0;
    std::size_t m_treeBefore = 0;
    // Escape pressed while the window was not there to take it.
    bool m_escaped = false;
};

}  // namespace norvalex
